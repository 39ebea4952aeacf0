// The command loop: row 25's help text, the main menu, the hot keys, and the
// dispatch of item codes with the prerequisite flags of the command chain
// Quote, Columns, Make, Print or File.
#include "app/InfoScreens.h"
#include "app/MainMenu.h"
#include "app/Skelvane.h"
#include "commands/ColumnsCommand.h"
#include "commands/MakeCommand.h"
#include "commands/OutputCommands.h"
#include "commands/QuoteCommand.h"
#include "dialogs/AppState.h"
#include "dialogs/Dialogs.h"
#include "editor/EditorShell.h"
#include "puzzle/PuzzleState.h"
#include "puzzle/SetupBlock.h"
#include "settings/ColourChooser.h"
#include "settings/SaveSetup.h"
#include "settings/SettingsCommands.h"
#include "ui/Screen.h"
#include "ui/TextUtil.h"

namespace {

void ShowBanner(uint8_t attr) {
    WriteAt(BannerLine, 1, 1, attr);
}

void Refuse(int row, const char* text, uint8_t textAttr) {
    ShowNotice(row, text, textAttr, BrightColor, 0);
}

// Alt-F1: the help document, found under its name, beside the program or on
// the PATH, opened in the editor.
void OpenHelpDocument() {
    WorkFileName = HelpFileName;
    std::string fullName;
    if (FindOnPath(WorkFileName, fullName)) {
        NormalCursor();
        EditFile(fullName);
        HideCursor();
    } else {
        ShowNotice(10, "Cannot find DOCFILE " + WorkFileName, ReverseColor, BrightColor, 0);
    }
    WorkFileName.clear();
}

// Handles the hot keys in their order; gives the code that stays.
long HandleHotKeys(long code, int exitKey) {
    if (exitKey == HotF1) code = CodeInfo;
    if (exitKey == HotF2) {
        StrictCheck = !StrictCheck;
        ShowNotice(11,
                   std::string("Clue Checking changed to ") + (StrictCheck ? "STRICT " : "LOOSE "),
                   ReverseColor, BrightColor, 1200);
        code = 0;
    }
    if (exitKey == HotAltF2) {
        SaveMenuLibrary(MainMenu, "TEMP.LIB", "MENU1");
        code = 0;
    }
    if (exitKey == HotAltF1) {
        OpenHelpDocument();
        code = 0;
    }
    if (exitKey == HotF9) {
        ShowTitleScreen();
        PressAnyKeyLine(StatusColor);
        WaitForKey();
        code = 0;
    }
    return code;
}

} // namespace

void DispatchCommand(long code) {
    switch (code) {
    case CodeQuote:
        ShowBanner(ReverseColor);
        QuoteCommand();
        break;
    case CodeColumns:
        if (!QuotesLoaded) {
            Refuse(18, " You must load quotations first.  Press any key to continue ", StatusColor);
        } else if (QuoteSlots[CurrentQuote] && QuoteSlots[CurrentQuote][0] != 0) {
            ShowBanner(ReverseColor);
            ColumnsCommand();
            ColumnsSet = true;
            PuzzleMade = false;
        }
        break;
    case CodeEditor:
        NormalCursor();
        WorkFileName = Trim(EditorFileName);
        EditFile(WorkFileName);
        if (!WorkFileName.empty()) EditorFileName = WorkFileName;
        HideCursor();
        break;
    case CodeMake:
        if (!ColumnsSet) {
            Refuse(16, "You must set COLUMNS before making puzzle. Press a key to continue. ",
                   ReverseColor);
        } else {
            ShowBanner(ReverseColor);
            MakePuzzle();
            PuzzleMade = true;
        }
        break;
    // Print and File refuse an unmade puzzle and draw the banner themselves.
    case CodePrint: PrintCommand(); break;
    case CodeFile: FileCommand(); break;
    case CodeSaveSetup: SaveSetup(); break;
    case CodeInfo:
        ShowBanner(HelpColor);
        WriteAt(CenterText(StatusHelpText, ' ', 80), 25, 1, HelpColor);
        ShowProgramInfo(HelpColor);
        break;
    default:
        if (code > 7000 && code < 8000) SettingsCommand(code);
        break;
    }
}

bool CommandLoopPass() {
    ClearStatusLine(StatusColor);
    WriteAt(CenterText(std::string(StatusHelpText) + "F1 ALT-F1", ' ', 80), 25, 1, HelpColor);
    long code = ChooseFromMenu(MainMenu, MenuExitKey);
    EraseMenu(MainMenu);
    MenuIntact = true;
    ClearStatusLine(StatusColor);
    code = HandleHotKeys(code, MenuExitKey);
    if (code > 7000 && code < 8000) ShowBanner(ReverseColor);
    if (MenuExitKey != 27) DispatchCommand(code);
    ClearTopLine();
    if (MenuIntact) {
        RedrawMenu(MainMenu);
    } else {
        DisposeMenu(MainMenu);
        BuildMainMenu();
    }
    return code != CodeExit;
}
