// Shared set-up for headless screen tests of the toolkit and the dialogs.
#include "support/UiFixture.h"
#include "platform/dos/Dos.h"
#include "puzzle/SetupBlock.h"
#include "ui/FieldEditors.h"
#include "ui/Keyboard.h"
#include "ui/Screen.h"
#include "ui/Windows.h"
#include <cstdlib>
#include <filesystem>

void UiReset(const std::string& script) {
    while (OpenWindowCount() > 0)
        CloseTopWindow();
    HeadlessStart(script);
    DosReset();
    LoadWorkingSettings();
    EditClearFirst = true;
    EditTrimBlanks = true;
    EditFieldWidth = 0;
    ReadChoiceEcho = false;
    TextAttr = 0x07;
    SetWorkArea(1, 1, ScreenCols, ScreenRows);
    SetSingleFrame();
    // Reading here can use up keys of the script as well as leftovers, which is why the script is
    // started a second time below.
    while (KeyWaiting())
        ReadKeyCode(); // a scan code left over from ReadKeyChar
    HeadlessStart(script);
}

bool RunUntilKeysEnd(const std::function<void()>& call) {
    // Only the end of the keys is caught; another exception passes on to the test.
    try {
        call();
    } catch (const KeyScriptEnded&) {
        return true;
    }
    return false;
}

void FillPattern() {
    // Neighbouring cells differ in both parts: the letter moves by 1 per column and 7 per row, the
    // attribute by 3 and 13. Attributes run from 1 to 127, so 0 does not occur. Cell 1,1 gets 'I'
    // (65 + 8) and 17.
    for (int r = 1; r <= ScreenRows; r++)
        for (int c = 1; c <= ScreenCols; c++)
            VideoPut(r, c, static_cast<uint8_t>('A' + (r * 7 + c) % 26),
                     static_cast<uint8_t>((r * 13 + c * 3) % 127 + 1));
}

ScreenCopy TakeScreen() {
    ScreenCopy copy;
    // Screen positions count from 1, the array from 0.
    for (int r = 1; r <= ScreenRows; r++)
        for (int c = 1; c <= ScreenCols; c++)
            copy.Cells[r - 1][c - 1] = VideoGet(r, c);
    return copy;
}

std::string ScreenDiff(const ScreenCopy& before) {
    // Goes row by row, so the cell reported is the leftmost one in the topmost row that differs.
    for (int r = 1; r <= ScreenRows; r++)
        for (int c = 1; c <= ScreenCols; c++) {
            VideoCell a = before.Cells[r - 1][c - 1], b = VideoGet(r, c);
            if (a.Ch != b.Ch || a.Attr != b.Attr)
                return std::to_string(r) + "," + std::to_string(c);
        }
    return "";
}

std::string MountScratchDrive(char letter) {
    static std::string last;
    // A path kept from an earlier call is gone after this. On the first call there is nothing to
    // remove.
    if (!last.empty()) std::filesystem::remove_all(last);
    char tmpl[] = "/tmp/skuiXXXXXX";
    last = mkdtemp(tmpl);
    DosMount(letter, last);
    return last;
}
