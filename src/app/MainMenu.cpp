// The main menu tree. Labels keep their trailing blanks: the Settings items
// show their current values there, drawn by the labelling function.
#include "app/MainMenu.h"
#include "platform/screen/Keys.h"
#include "puzzle/SetupBlock.h"
#include "settings/SettingsCommands.h"

// Builds the main menu from a table in one walk, creating the bar first and each submenu when its
// first entry turns up. The handle is 0 until the first build and is then shared with the command
// loop and the exit code. Colours are taken over at build time, so after a colour change the menu
// has to be disposed of and built again. BuildMainMenu overwrites the handle without disposing of
// the old menu; that is the caller's part.
MenuHandle MainMenu = 0;

namespace {

// Pos is a column for entries of the bar and a row for entries of a submenu. Hot is the position
// of the hot letter in the label, counted from 1: 2 in eXit is the X.
struct MenuEntry {
    int Level; // 0 bar, 1 Settings submenu, 2 Files submenu
    const char* Label;
    int Pos, Hot;
    long Code;
};

// Order matters: Settings must come before the first entry of level 1, and Files before the first
// of level 2, because their item numbers become the parents of the submenu frames.
const MenuEntry MenuTree[] = {
    {0, "Quote", 1, 1, CodeQuote},
    {0, "Columns", 10, 1, CodeColumns},
    {0, "Editor", 21, 1, CodeEditor},
    {0, "Make", 31, 1, CodeMake},
    {0, "Print", 39, 1, CodePrint},
    {0, "File", 48, 1, CodeFile},
    {0, "Settings", 56, 1, 7},
    {1, "Block      ", 1, 1, CodeBlock},
    {1, "Delimiter       ", 2, 1, CodeDelimiter},
    {1, "Divider", 3, 3, CodeDivider},
    {1, "Space", 4, 1, CodeSpace},
    {1, "Comment ", 5, 1, CodeComment},
    {1, "Author ", 6, 1, CodeAuthor},
    {1, "User", 7, 1, CodeUser},
    {1, "Copyright", 8, 1, CodeCopyright},
    {1, "Colors", 9, 3, CodeColors},
    {1, "Check", 10, 5, CodeCheck},
    {1, "Files", 11, 1, 0},
    {2, "Quotes                     ", 1, 1, CodeQuotesFile},
    {2, "Puzzles", 2, 1, CodePuzzlesFile},
    {2, "Help", 3, 1, CodeHelpFile},
    {2, "Editor", 4, 1, CodeEditorFile},
    {1, "Save Setup", 12, 10, CodeSaveSetup},
    {0, "Info", 68, 1, CodeInfo},
    {0, "eXit", 75, 2, CodeExit},
};

} // namespace

void BuildMainMenu() {
    MenuColors colors{0x0E, 0x2E, MenuBodyColor, MenuSelectColor, MenuPickColor, 0x0E, 0x07, 0x07};
    SetSingleFrame();
    MainMenu = NewMenu(colors);
    int bar = AddMenuFrame(MainMenu, 0, 0, 1, 1, MenuBar, false, "");
    int settings = 0, files = 0;
    int settingsItem = 0, filesItem = 0;
    for (const MenuEntry& e : MenuTree) {
        if (e.Level == 0) {
            int item = AddMenuItem(MainMenu, bar, e.Label, e.Pos, e.Hot, e.Code);
            // Code 7 marks the Settings item here, as code 0 marks Files below; both open
            // submenus.
            if (e.Code == 7) settingsItem = item;
        } else if (e.Level == 1) {
            // Zero means the frame is not made yet, so later entries, including Save Setup after
            // the Files entries, join the same frame.
            if (!settings)
                settings = AddMenuFrame(MainMenu, bar, settingsItem, 11, 6, MenuList, true, "");
            int item = AddMenuItem(MainMenu, settings, e.Label, e.Pos, e.Hot, e.Code);
            if (e.Code == 0) filesItem = item;
        } else {
            if (!files)
                files = AddMenuFrame(MainMenu, settings, filesItem, 32, 12, MenuList, true, "");
            AddMenuItem(MainMenu, files, e.Label, e.Pos, e.Hot, e.Code);
        }
    }
    SetMenuLabel(MainMenu, SettingLabel);
    // Function key scan codes are consecutive, so these are F1, F2, F9, Alt-F1 and Alt-F2, the
    // keys HandleHotKeys tests. The casts give the list a single element type, since the additions
    // yield int.
    for (uint8_t scan : {ScanF1, static_cast<uint8_t>(ScanF1 + 1), static_cast<uint8_t>(ScanF1 + 8),
                         ScanAltF1, static_cast<uint8_t>(ScanAltF1 + 1)})
        AddMenuSelectKey(MainMenu, scan);
}
