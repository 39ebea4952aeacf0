// The shell's reports of the component's results (set-up, load, save) and
// the error box they are shown in. A new file is told apart from an existing
// one that cannot be read before the name test creates anything, so the name
// test never overwrites or erases a file that is there.
#include "dialogs/Dialogs.h"
#include "editor/EditorShell.h"
#include "platform/dos/Dos.h"
#include "ui/Screen.h"
#include "ui/Windows.h"

// Characters of the text on one line of a box as wide as the screen.
constexpr int WideLine = 76;

void EditorErrorBox(int row, const std::string& text, uint8_t bodyAttr, uint8_t frameAttr) {
    CursorState cursor = SaveCursor();
    HideCursor();
    int w = static_cast<int>(text.size());
    if (w < 10) w = 10;
    int width = w + 6;
    int x = (80 - width) / 2;
    std::string first = text, second;
    if (x < 1) {
        // Too wide for the screen: the whole width, the text on two lines; a
        // text too long even for that keeps its start and its end.
        x = 1;
        width = 79;
        first = text.substr(0, WideLine);
        second = text.size() > WideLine ? text.substr(WideLine) : std::string();
        if (static_cast<int>(second.size()) > WideLine)
            second = "..." + second.substr(second.size() - (WideLine - 3));
    }
    bool opened = OpenWindow(x, row, x + width, row + 3, bodyAttr, frameAttr, frameAttr, " ERROR ");
    WriteAt(first, row + 1, x + 2, bodyAttr);
    if (!second.empty()) WriteAt(second, row + 2, x + 2, bodyAttr);
    WaitForKey();
    if (opened) CloseTopWindow();
    RestoreCursor(cursor);
}

void ReportInitResult(int result) {
    if (result == EditorInitOk) return;
    if (result == EditorInitNoMemory)
        EditorErrorBox(10, " Insufficient heap space for text buffer ", ErrorBodyColor,
                       ErrorPlainColor);
    else
        EditorErrorBox(10, "Unknown load error", ErrorBodyColor, ErrorPlainColor);
}

// Result 1: a name of no file yet is tested by creating the file and erasing
// it again. Something that is there but cannot be read is left untouched.
static void TestNewName(const std::string& fullName) {
    DosDirEntry entry;
    if (DosGetEntry(fullName, entry) == DosOk) {
        EditorErrorBox(10, "Unable to open " + fullName, ErrorPlainColor, ErrorPlainColor);
        return;
    }
    DosFile file = -1;
    if (DosCreate(fullName, file) != DosOk) {
        EditorErrorBox(10, "Illegal file name " + fullName, ErrorPlainColor, ErrorPlainColor);
        return;
    }
    DosClose(file);
    DosErase(fullName);
    WriteAt(std::string(80, ' '), 1, 1, EditorWindowColor);
}

void ReportLoadResult(int result, const std::string& fullName) {
    switch (result) {
    case EditorLoadOk: break;
    case EditorLoadCannotOpen: TestNewName(fullName); break;
    case EditorLoadTooLarge:
        EditorErrorBox(10, "Insufficient text buffer size", ErrorBodyColor, ErrorPlainColor);
        break;
    default: EditorErrorBox(10, "Unknown read error", ErrorPlainColor, ErrorPlainColor); break;
    }
}

void ReportSaveResult(int result, const std::string& fullName) {
    switch (result) {
    case EditorSaveOk: break;
    case EditorSaveCannotCreate:
        EditorErrorBox(10, "Unable to create output file " + fullName, ErrorPlainColor,
                       ErrorPlainColor);
        break;
    case EditorSaveWriteError:
        EditorErrorBox(10, "Error while writing output to " + fullName, ErrorPlainColor,
                       ErrorPlainColor);
        break;
    case EditorSaveCannotClose:
        EditorErrorBox(10, "Unable to close output file " + fullName, ErrorPlainColor,
                       ErrorPlainColor);
        break;
    default: EditorErrorBox(10, "Unknown write error", ErrorBodyColor, ErrorPlainColor); break;
    }
}

static std::string CharactersText(int n) {
    return n == 1 ? std::string("1 character") : std::to_string(n) + " characters";
}

void ReportFileCoding() {
    int n = Editor.Coding.Unmappable;
    if (!Editor.Coding.Utf8 || n == 0) return;
    ShowEditorMessage("UTF-8 file: " + CharactersText(n) +
                      (n == 1 ? " has no CP437 form, shown as \"?\" or its plain form"
                              : " have no CP437 form, shown as \"?\" or plain forms"));
}

bool ConfirmReplacingSave() {
    int n = EditorReplacedOnSave(Editor);
    if (n == 0) return true;
    HideCursor();
    bool yes = AskNoByDefaultLine(CharactersText(n) + " without a CP437 form will be saved as " +
                                  "shown. Save? (Y/N) [N] ");
    ClearEditorLine();
    NormalCursor();
    return yes;
}
