// Save Setup and its two writes into the program file. Both writes are made
// whatever the first gave; the pending copy of the program file replaces the
// original only after both succeeded, so a failure leaves the file as it was.
#include "settings/SaveSetup.h"
#include "dialogs/Dialogs.h"
#include "platform/dos/Dos.h"
#include "platform/program/ProgramFile.h"
#include "puzzle/SetupBlock.h"
#include "ui/TextUtil.h"

std::string ProgramPath;

std::string FindOwnPath() {
    return DosProgramPath();
}

uint16_t PatchProgramFile(const void* block, uint16_t count) {
    if (!ProgramRewriteOpen()) {
        int error = ProgramRewriteBegin(FindOwnPath());
        if (error != DosOk) return static_cast<uint16_t>(error);
    }
    return static_cast<uint16_t>(ProgramRewriteBlock(block, count));
}

void SaveSetup() {
    if (DosVersion() < 0x300) {
        PressAnyKeyLine();
        ShowNotice(9, "Sorry, works only with DOS 3.0 or higher! ", ReverseColor, BrightColor, 0);
        return;
    }
    ProgramPath = FindOwnPath();
    uint16_t first = PatchProgramFile(&SetupBlock, sizeof SetupBlock);
    uint16_t second = PatchProgramFile(&CopyrightNotice, sizeof CopyrightNotice);
    // Putting the copy in place is the last step of the second write.
    uint16_t finish = static_cast<uint16_t>(ProgramRewriteFinish(first == 0 && second == 0));
    if (first == 0 && second == 0) second = finish;

    PressAnyKeyLine();
    if (first == 0 && second == 0)
        ShowNotice(9, "Changes written to " + ProgramPath + " ", ReverseColor, BrightColor, 0);
    else
        ShowNotice(
            9,
            "I/O Error writing executable file : " + NumberText(first != 0 ? first : second) + "  ",
            ReverseColor, BrightColor, 0);
}
