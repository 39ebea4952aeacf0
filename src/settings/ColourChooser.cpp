// ColourMenu, the Colors command and the colour chooser. The grid cell of
// foreground f and background b is at (left + 1 + f, top + 1 + b) and shows a
// diamond in the attribute f + 16 * b; the cursor cell shows an inverse bullet
// and the start cell, once left, a small square.
#include "settings/ColourChooser.h"
#include "dialogs/AppState.h"
#include "platform/screen/Keys.h"
#include "puzzle/SetupBlock.h"
#include "ui/Keyboard.h"
#include "ui/Screen.h"
#include "ui/Windows.h"
#include <string>

MenuHandle ColourMenu = 0;

namespace {

struct ColourItem {
    long Code;
    uint8_t* Working;
    uint8_t* Stored;
};

const ColourItem ColourItems[] = {
    {1, &NormalColor, &SetupBlock.NormalColor},
    {2, &ReverseColor, &SetupBlock.ReverseColor},
    {3, &PromptsColor, &SetupBlock.PromptsColor},
    {4, &StatusColor, &SetupBlock.StatusColor},
    {5, &BrightColor, &SetupBlock.BrightColor},
    {6, &HelpColor, &SetupBlock.HelpColor},
    {71, &MenuBodyColor, &SetupBlock.MenuBodyColor},
    {72, &MenuSelectColor, &SetupBlock.MenuSelectColor},
    {73, &MenuPickColor, &SetupBlock.MenuPickColor},
};

const ColourItem* FindColour(long code) {
    for (const ColourItem& item : ColourItems)
        if (item.Code == code) return &item;
    return nullptr;
}

// What the chooser covers. Kept here rather than on the stack so that a run
// stopped inside the chooser (a test's keys used up) leaves no lost copy; the
// next chooser frees it.
SavedRect Under{};

constexpr uint8_t CellChar = 4;     // a diamond
constexpr uint8_t CursorChar = 8;   // an inverse bullet
constexpr uint8_t StartChar = 0xFE; // a small square

void PutCell(int left, int top, int f, int b, uint8_t ch, uint8_t attr) {
    WriteAt(std::string(1, static_cast<char>(ch)), top + 1 + (b & 7), left + 1 + f, attr);
}

// The cursor moves until Enter or Esc; colour follows the cursor.
void ChooserLoop(int left, int top, uint8_t& colour) {
    const uint8_t start = colour;
    int f = colour & 0x0F, b = colour >> 4;
    const int startF = f, startRow = b & 7;
    uint8_t ch = 0;
    do {
        colour = static_cast<uint8_t>(f + 16 * b);
        PutCell(left, top, f, b, CursorChar, colour);
        GotoRowCol(top + 1 + (b & 7), left + 1 + f);
        uint16_t key = ReadKeyCode();
        ch = static_cast<uint8_t>(key & 0xFF);
        uint8_t scan = static_cast<uint8_t>(key >> 8);
        bool atStart = f == startF && (b & 7) == startRow;
        PutCell(left, top, f, b, atStart ? StartChar : CellChar,
                static_cast<uint8_t>(f + 16 * (b & 7)));
        if (ch == 27) {
            colour = start;
        } else if (ch == 0) {
            switch (scan) {
            case ScanLeft: f = f == 0 ? 15 : f - 1; break;
            case ScanRight: f = f == 15 ? 0 : f + 1; break;
            case ScanUp: b = b == 0 ? 7 : b - 1; break;
            case ScanDown: b = b >= 7 ? 0 : b + 1; break;
            case ScanHome: f = 0, b = 0; break;
            case ScanPgUp: f = 15, b = 0; break;
            case ScanEnd: f = 0, b = 7; break;
            case ScanPgDn: f = 15, b = 7; break;
            default: break;
            }
        }
    } while (ch != 13 && ch != 27);
}

} // namespace

void BuildColourMenu() {
    if (ColourMenu != 0) return;
    MenuColors colors{0x0E, 0x0F, MenuBodyColor, MenuSelectColor, MenuPickColor, 0x0F, 0x07, 0x07};
    FrameChars frame = CurrentFrame;
    SetSingleFrame();
    ColourMenu = NewMenu(colors);
    if (ColourMenu != 0) {
        int bar = AddMenuFrame(ColourMenu, 0, 0, 11, 17, MenuBar, true, "");
        AddMenuItem(ColourMenu, bar, "Normal", 2, 1, 1);
        AddMenuItem(ColourMenu, bar, "Reverse", 10, 1, 2);
        AddMenuItem(ColourMenu, bar, "Prompts", 19, 1, 3);
        AddMenuItem(ColourMenu, bar, "Status", 28, 1, 4);
        AddMenuItem(ColourMenu, bar, "Bright", 36, 1, 5);
        AddMenuItem(ColourMenu, bar, "Help", 44, 1, 6);
        int menuItem = AddMenuItem(ColourMenu, bar, "Menu", 50, 1, 7);
        int sub = AddMenuFrame(ColourMenu, bar, menuItem, 57, 12, MenuList, true, "Menu");
        AddMenuItem(ColourMenu, sub, "Body", 1, 1, 71);
        AddMenuItem(ColourMenu, sub, "Select", 2, 1, 72);
        AddMenuItem(ColourMenu, sub, "Pick", 3, 1, 73);
    }
    CurrentFrame = frame;
}

void DisposeColourMenu() {
    if (ColourMenu != 0) DisposeMenu(ColourMenu);
}

void EditColours() {
    if (ColourMenu == 0) return;
    for (;;) {
        int exitKey = 0;
        long code = ChooseFromMenu(ColourMenu, exitKey);
        EraseMenu(ColourMenu);
        if (exitKey == 27) return;
        const ColourItem* item = FindColour(code);
        if (item == nullptr) continue;
        ColourChooser(11, 6, *item->Working);
        *item->Stored = *item->Working;
        if (code == 1) TextAttr = NormalColor;
        if (code >= 71) MenuIntact = false;
    }
}

void ColourChooser(int left, int top, uint8_t& colour) {
    FreeRect(Under);
    if (!SaveRect(left, top, left + 17, top + 9, Under)) return;
    CursorState cursor = SaveCursor();
    FillRect(left, top, left + 17, top + 9, 0x0F);
    DrawFrame(left, top, left + 17, top + 9, 0x07, 0x07, " Colors ");
    for (int b = 0; b < 8; b++)
        for (int f = 0; f < 16; f++)
            PutCell(left, top, f, b, CellChar, static_cast<uint8_t>(f + 16 * b));

    ChooserLoop(left, top, colour);
    RestoreRect(Under);
    RestoreCursor(cursor);
}
