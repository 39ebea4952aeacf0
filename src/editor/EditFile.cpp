// EditFile: one visit to the editor, from saving the whole screen to putting
// it back. The visit ends only through the exit question or a failed set-up or
// load; every way out passes the same closing step, so the caller's screen,
// cursor, text attribute, work area and frame characters always come back.
#include "editor/EditorShell.h"
#include "editor/ShellCommands.h"
#include "platform/program/RecoveryFile.h"
#include "ui/Screen.h"
#include "ui/Windows.h"

std::string EditFileName;
std::string StartKeys;
bool InitFailed = false;
bool LoadFailed = false;
TextEditor Editor;

// The whole screen as the visit found it. Held here rather than on the stack
// so that a visit cut short (a test's key script running out) leaves nothing
// unreachable; the next visit frees what such a visit left.
static SavedRect SavedScreen = {0, 0, -1, -1, nullptr};

// clang-format off
const uint8_t EditorExitKeys[] = {
    2, 0x0B, 0x11, // 0  Ctrl-K Ctrl-Q
    2, 0, 0x44,    // 1  F10
    2, 0, 0x3F,    // 2  F5
    2, 0, 0x3B,    // 3  F1
    2, 0, 0x3C,    // 4  F2
    2, 0, 0x69,    // 5  Alt-F2
    2, 0, 0x40,    // 6  F6
    2, 0, 0x43,    // 7  F9
    2, 0, 0x3E,    // 8  F4
    2, 0, 0x6B,    // 9  Alt-F4
    2, 0, 0x6A,    // 10 Alt-F3
    2, 0, 0x3D,    // 11 F3
    2, 0, 0x21,    // 12 Alt-F
    2, 0, 0x30,    // 13 Alt-B
    2, 0, 0x2E,    // 14 Alt-C
    2, 0, 0x14,    // 15 Alt-T
    2, 0, 0x20,    // 16 Alt-D
    2, 0x0B, 0x13, // 17 Ctrl-K Ctrl-S (Ctrl-K S): saves as F2 does
    0};
// clang-format on

// Sets up the component as every visit and file switch does.
int InitEditor() {
    return EditorInit(Editor, EditorBufferSize, 1, 1, 80, 24, true,
                      EditorOptInsert | EditorOptIndent, "", EditorExitKeys);
}

// Runs the component until a command leaves the editor or a file switch
// fails; gives the name EditFile hands back.
static std::string RunVisit() {
    for (;;) {
        int code = EditorRun(Editor, StartKeys);
        StartKeys.clear();
        bool leave = EditorCommand(code);
        if (InitFailed) return "";
        if (LoadFailed) {
            EditorRelease(Editor);
            return "";
        }
        if (leave) {
            EditorRelease(Editor);
            return EditFileName;
        }
    }
}

void EditFile(std::string& name) {
    FreeRect(SavedScreen);
    if (!SaveRect(1, 1, ScreenCols, ScreenRows, SavedScreen)) {
        EditorErrorBox(10, "Insufficient memory", ErrorBodyColor, ErrorPlainColor);
        return;
    }
    CursorState cursor = SaveCursor();
    uint8_t attr = TextAttr;
    int workLeft = WorkLeft, workTop = WorkTop, workRight = WorkRight, workBottom = WorkBottom;
    FrameChars frame = CurrentFrame;
    ByteNumber = 0;
    BuildDriveMenu();

    bool opened = OpenWindow(1, 1, 80, 24, EditorWindowColor, EditorWindowColor, EditorWindowColor,
                             "", false);
    if (!opened) FillRect(1, 1, 80, 24, EditorWindowColor);
    SetSingleFrame();

    if (!name.empty()) {
        EditFileName = name;
    } else {
        EditFileName = PickFileToEdit();
        if (EditFileName.empty()) EditFileName = "NONAME";
    }
    InitFailed = false;
    LoadFailed = false;

    int result = InitEditor();
    ReportInitResult(result);
    if (result != EditorInitOk) {
        name.clear();
    } else {
        result = LoadEditFile();
        ReportLoadResult(result, EditorFullName(Editor));
        if (result >= EditorLoadTooLarge) {
            name.clear();
            EditorRelease(Editor);
        } else {
            EditorStart(Editor);
            StartKeys.clear();
            ArmRecoveryFile();
            KeyLineState = 1;
            ShowKeyLine();
            ReportFileCoding();
            name = RunVisit();
        }
    }

    RecoveryDisarm();
    if (opened) CloseTopWindow();
    DisposeMenu(DriveMenu);
    RestoreRect(SavedScreen);
    RestoreCursor(cursor);
    TextAttr = attr;
    WorkLeft = workLeft;
    WorkTop = workTop;
    WorkRight = workRight;
    WorkBottom = workBottom;
    CurrentFrame = frame;
}

int LoadEditFile() {
    int result = EditorLoad(Editor, EditFileName);
    NoteFileOnDisk();
    return result;
}
