// ConfirmBox and MessageWindow, the file module's own dialogs.
#include "files/FileDialogs.h"
#include "ui/Keyboard.h"
#include "ui/Screen.h"
#include "ui/Windows.h"

// Both dialogs return false when their window cannot open. ConfirmBox closes its own and puts the
// cursor back, while MessageWindow leaves its window for the caller's CloseTopWindow. ConfirmBox
// also returns false for N, so a caller that must tell the two apart reads this flag before the
// next call clears it.
bool ConfirmBoxFailed = false;

bool ConfirmBox(int row, const std::string& question) {
    ConfirmBoxFailed = false;
    int width = static_cast<int>(question.size());
    if (width < 22) width = 22;
    // Centred on 80 columns: a 22-character question gives left 25 and right 55.
    int left = (80 - (width + 8)) / 2;
    CursorState cursor = SaveCursor();
    SetSingleFrame();
    if (!OpenWindow(left, row, left + width + 8, row + 3, 0x07, 0x07, 0x07, "Confirm")) {
        ConfirmBoxFailed = true;
        return false;
    }
    WriteAt(question, row + 1, left + 2, 0x0F);
    WriteAt(" Are you sure?  (y/n) ", row + 2, left + 2, 0x70);
    GotoRowCol(row + 1, left + 26);
    NormalCursor();
    bool yes = false;
    for (;;) {
        uint16_t key = ReadKeyCode();
        uint8_t ch = static_cast<uint8_t>(key & 0xFF);
        if (ch == 'y' || ch == 'Y') {
            yes = true;
            break;
        }
        if (ch == 'n' || ch == 'N') break;
    }
    CloseTopWindow();
    RestoreCursor(cursor);
    return yes;
}

bool MessageWindow(int lines, const std::string& text, uint8_t textAttr, uint8_t frameAttr) {
    int width = static_cast<int>(text.size()) + 5;
    // A 45-character text asks for 50, is raised to 54 and puts the right edge at column 58.
    if (width < 54) width = 54;
    SetSingleFrame();
    if (!OpenWindow(4, 20, 4 + width, 20 + lines + 1, textAttr, frameAttr, frameAttr, "Message"))
        return false;
    WriteAt("  " + text, 21, 5, textAttr);
    return true;
}
