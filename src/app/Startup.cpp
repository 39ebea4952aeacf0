// Start-up and exit of the program: the start values of the program-wide
// state, the saved screen, the title screen, and the restoring at exit.
#include "app/InfoScreens.h"
#include "app/MainMenu.h"
#include "app/Skelvane.h"
#include "dialogs/AppState.h"
#include "dialogs/Dialogs.h"
#include "output/PrinterDevice.h"
#include "platform/dos/Dos.h"
#include "platform/screen/Console.h"
#include "puzzle/PuzzleState.h"
#include "puzzle/QuotePrepare.h"
#include "puzzle/QuoteSlots.h"
#include "puzzle/SetupBlock.h"
#include "settings/ColourChooser.h"
#include "ui/Screen.h"
#include "ui/Windows.h"

// Sets up the shared program state, runs the command loop and puts the console back as it was.
// RunSkelvane first releases what an earlier run in the same process left, then loads settings,
// allocates quote slots and builds the menus before it draws anything. The old screen, cursor,
// attribute and Ctrl-Break setting are saved on the way in and restored after the loop.
void ResetSettings() {
    LoadWorkingSettings();
    RowCount = 22;
    ColumnCount = 60;
    QuoteCount = 0;
    CurrentQuote = 1;
    SetupFileName = "SK.PRN";
    WriteKey = true;
    PrinterPort = 0;
    QuotesLoaded = ColumnsSet = PuzzleMade = false;
    for (int q = 1; q <= MaxQuotes; q++)
        QuoteTitles[q].clear(), QuoteAuthors[q].clear();
    BuildDelimiterSet();
    for (int r = 1; r <= MaxRows; r++)
        AnswerGrid[r].clear();
}

// The screen as it was before the start, given back at exit.
static SavedRect StartScreen;

// Can be called with nothing to release: the window loop then does not run and a zero menu handle
// is skipped.
void ReleaseProgramState() {
    FreeRect(StartScreen);
    while (OpenWindowCount() > 0)
        CloseTopWindow();
    if (MainMenu) DisposeMenu(MainMenu);
    DisposeColourMenu();
    ReleaseQuoteSlots();
}

int RunSkelvane(int argc, char** argv) {
    ReleaseProgramState();
    bool oldBreak = SetCtrlBreak(false);
    ResetSettings();
    // A failed allocation still ends with exit code 0, after the partly allocated slots are
    // released and Ctrl-Break is restored.
    if (!AllocateQuoteSlots()) {
        ShowNotice(10, "Not enough memory for quotes ", ReverseColor, BrightColor, 0);
        ReleaseQuoteSlots();
        SetCtrlBreak(oldBreak);
        return 0;
    }
    BuildMainMenu();
    BuildColourMenu();
    for (int c = 1; c <= MaxColumns; c++)
        ColumnPools[c].clear();
    for (int r = 1; r <= MaxRows; r++)
        ClueGrid[r].clear();
    SetSingleFrame();
    // Comes after ResetSettings, so that the name on the command line takes the place of the saved
    // default.
    if (argc > 1) QuoteFileName = DosArgumentName(argv[1]);

    // The screen must be saved before the fill below overwrites it.
    if (!SaveRect(1, 1, 80, 25, StartScreen)) {
        ReleaseProgramState();
        SetCtrlBreak(oldBreak);
        ConsoleFatalMessage("Insufficient memory");
        return 0;
    }
    CursorState cursor = SaveCursor();
    FillRect(1, 1, 80, 25, TextAttr);
    GotoRowCol(1, 1);
    // Saved after the fill, which still uses the old attribute, and before the program's own
    // colour replaces it.
    uint8_t oldAttr = TextAttr;
    TextAttr = NormalColor;
    HideCursor();

    ShowTitleScreen();
    PressAnyKeyLine(StatusColor);
    WaitForKey();
    ClearTopLine();
    ClearStatusLine(StatusColor);
    AppendMode = true;

    // All the work is in the condition; the pass that handled the exit code returns false.
    while (CommandLoopPass()) {}

    ReleaseQuoteSlots();
    DisposeMenu(MainMenu);
    DisposeColourMenu();
    RestoreRect(StartScreen);
    RestoreCursor(cursor);
    SetCtrlBreak(oldBreak);
    TextAttr = oldAttr;
    return 0;
}
