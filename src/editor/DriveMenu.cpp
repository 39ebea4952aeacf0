// Alt-D: the drive bar A: to G: and "Other", which asks for any drive
// letter. A drive that does not exist changes nothing and shows nothing.
#include "editor/ShellCommands.h"
#include "platform/dos/Dos.h"
#include "ui/Keyboard.h"
#include "ui/Screen.h"
#include "ui/Windows.h"

MenuHandle DriveMenu = 0;

constexpr long DriveOther = 8;

void BuildDriveMenu() {
    DisposeMenu(DriveMenu);
    DriveMenu = NewMenu(MenuColors{0x07, 0x07, 0x05, 0x70, 0x0F, 0x0E, 0x05, 0x0E});
    if (DriveMenu == 0) return;
    SetSingleFrame(); // the bar's frame keeps the characters in force now
    int frame = AddMenuFrame(DriveMenu, 0, 0, 1, 1, MenuBar, true, "");
    for (int i = 0; i < 7; i++) {
        std::string label = std::string(1, static_cast<char>('A' + i)) + ":";
        AddMenuItem(DriveMenu, frame, label, 2 + 5 * i, 1, i + 1);
    }
    AddMenuItem(DriveMenu, frame, "Other", 37, 1, DriveOther);
}

// " Drive: " in a small window; keys until a letter or Esc, each typed
// character shown in place of the one before. 0 after Esc.
static char AskOtherDrive() {
    bool opened = OpenWindow(1, 1, 16, 3, 0x07, 0x07, 0x07, "");
    WriteAt(" Drive: ", 2, 2, 0x0F);
    GotoRowCol(2, 12);
    char drive = 0;
    for (;;) {
        uint8_t ch = static_cast<uint8_t>(ReadKeyCode() & 0xFF);
        if (ch == 0) continue; // extended keys are ignored
        if (ch == 27) break;
        VideoPut(2, 12, ch, 0x0F);
        if (ch >= 'a' && ch <= 'z') ch = static_cast<uint8_t>(ch - 'a' + 'A');
        if (ch >= 'A' && ch <= 'Z') {
            drive = static_cast<char>(ch);
            break;
        }
    }
    if (opened) CloseTopWindow();
    return drive;
}

void ChooseDrive() {
    if (DriveMenu == 0) return;
    int exitKey = 0;
    long code = ChooseFromMenu(DriveMenu, exitKey);
    EraseMenu(DriveMenu);
    if (exitKey == 27) return;
    char drive = 0;
    if (code >= 1 && code <= 7) drive = static_cast<char>('A' + code - 1);
    if (code == DriveOther) drive = AskOtherDrive();
    if (drive != 0) DosSetDrive(drive);
}
