// The File command: the puzzle file's name, append or overwrite, the key
// question, then the puzzle written with WritePuzzle. Every step that touches
// the disk is checked: a failure is shown with the file's name and the DOS
// error, what was written stays in the file, and the command ends. An
// existing file that is overwritten is replaced through the DOS layer's
// replace routine only once the new text is wholly written, so a failure
// leaves its old text, and it keeps its mode, owner and link.
#include "commands/OutputCommands.h"
#include "commands/QuitWriting.h"
#include "dialogs/AppState.h"
#include "dialogs/AskFileName.h"
#include "dialogs/Dialogs.h"
#include "editor/EditorShell.h"
#include "output/DosErrorText.h"
#include "output/PuzzleText.h"
#include "platform/dos/Dos.h"
#include "puzzle/SetupBlock.h"
#include "ui/Screen.h"
#include "ui/TextUtil.h"

char LastOutputChoice = 0;

// Names the file in full, or by its last part when the full name would not
// leave the message on one line.
static void ReportFileError(const std::string& what, const std::string& name, int error) {
    std::string reason = ": " + DosErrorText(error) + " (DOS error " + NumberText(error) + ") ";
    std::string shown = FullPathName(name);
    if (what.size() + shown.size() + reason.size() + 2 > 76) shown = FileNamePart(shown);
    MessageBox(11, " " + what + " " + shown + reason);
}

// The user sees the puzzle just written, in the editor; the name the editor
// gives back is not used.
static void ShowWrittenPuzzle() {
    ClearTopLine();
    NormalCursor();
    WorkFileName = PuzzleFileName;
    EditFile(WorkFileName);
    HideCursor();
}

void FileCommand() {
    if (!OutputCommandStart()) return;
    ClearStatusLine(BrightColor);

    WorkFileName = UpperCase(Trim(PuzzleFileName));
    WriteAt(CenterText("Enter name of Puzzle file to create", ' ', 80), 25, 1, PromptsColor);
    if (!AskFileName("Puzzle file : ", WorkFileName)) return;
    std::string name = Trim(WorkFileName);
    if (name.empty()) return;
    PuzzleFileName = name;

    if (DosFileExists(name)) {
        ClearStatusLine(StatusColor);
        AskLetter(15, "<A>ppend or <O>verwrite ? ", AppendMode ? 'A' : 'O', LastOutputChoice);
        if (LastOutputChoice != 'O') LastOutputChoice = 'A';
        AppendMode = LastOutputChoice == 'A';
    } else {
        AppendMode = false;
    }

    bool escaped = false;
    WriteKey = AskYesNo(14, "Write KEY with puzzle? ", WriteKey ? 'Y' : 'N', escaped);
    if (escaped) return;

    DosFile file = -1;
    DosReplacement replacement;
    bool replacing = !AppendMode && DosFileExists(name);
    int error = AppendMode  ? DosAppend(name, file)
                : replacing ? DosReplaceBegin(name, replacement)
                            : DosCreate(name, file);
    if (error != DosOk) {
        ReportFileError(AppendMode ? "Cannot open" : "Cannot create", name, error);
        return;
    }
    if (replacing) file = replacement.File;
    TextOutput output = FileOutput(file);
    if (AppendMode) {
        OutputEndLine(output);
        OutputEndLine(output);
    }
    WritePuzzle(output, WriteKey);
    if (replacing) {
        // The old text goes only now, when the new one is whole on the disk.
        OutputFlush(output);
        error = output.Error;
        if (error != DosOk) {
            DosReplaceCancel(replacement);
        } else {
            error = DosReplaceFinish(replacement);
            if (error != DosOk && error != DosWriteFault) {
                ReportFileError("Cannot create", name, error);
                return;
            }
        }
    } else {
        error = OutputClose(output);
    }
    if (error != DosOk) {
        ReportFileError("Error writing", name, error);
        return;
    }
    ShowWrittenPuzzle();
}
