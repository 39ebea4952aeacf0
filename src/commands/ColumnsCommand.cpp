// ColumnsCommand. Arrow widths stay within 10..79, a typed width within
// 10..80; Left is refused while 21 or more rows are on screen. The grid is
// drawn centred across the screen and, when short, lower down in the area.
#include "commands/ColumnsCommand.h"
#include "dialogs/Dialogs.h"
#include "platform/screen/Keys.h"
#include "puzzle/ColumnLayout.h"
#include "puzzle/PuzzleState.h"
#include "puzzle/QuotePrepare.h"
#include "puzzle/SetupBlock.h"
#include "ui/FieldEditors.h"
#include "ui/Screen.h"
#include "ui/TextUtil.h"

namespace {

const char* const ArrowHelp =
    "Use arrows <\x1B\x1A> to change size, <CR> to accept. Press ESC for manual entry";

void DrawLayout(int rows, int width) {
    TextAttr = NormalColor;
    WorkClear();
    // Rows land on screen rows v + 1 onward: 10 rows give v = 5 and start on row 6, while 17 rows
    // give 1, raised to 2, so the grid never starts above row 3.
    int v = (20 - rows) / 2;
    if (v < 2 || v > 20) v = 2;
    int col = (80 - width) / 2 + 1;
    for (int i = 1; i <= rows; ++i)
        WriteAt(AnswerGrid[i], i + v, col, NormalColor);
}

// The manual width entry; false when it was left with Esc.
bool AskWidth(int& width) {
    ClearStatusLine(HelpColor);
    WriteStatusLine("Enter columns for puzzle. Or press escape to accept current size. ",
                    HelpColor);
    long typed = width;
    bool accepted =
        EditNumber("Enter Columns: ", 24, 1, 2, NormalColor, NormalColor, 10, 80, typed);
    ClearArea(1, 24, 80, 24, NormalColor);
    // On Esc width is left as it was, and the arrow help is not put back because the caller then
    // leaves its loop and clears that line itself.
    if (!accepted) return false;
    ClearStatusLine(PromptsColor);
    WriteStatusLine(ArrowHelp, PromptsColor);
    width = static_cast<int>(typed);
    return true;
}

} // namespace

void ColumnsCommand() {
    ClearArea(1, 2, 80, 24, NormalColor);
    // The work area starts at row 3 while the loop runs, below the author's name on row 2; the
    // last call of the command sets it to start at row 2.
    SetWorkArea(1, 3, 80, 24);
    WorkHome();
    WriteAt(ArrowHelp, 25, 1, PromptsColor);
    if (!QuoteAuthors[CurrentQuote].empty()) WriteAt(QuoteAuthors[CurrentQuote], 2, 1, BrightColor);

    char* text = QuoteSlots[CurrentQuote];
    PrepareQuote(text);
    int width = ColumnCount;
    int rows = 0;
    // The first pass reads no key, so the current layout is on screen, and rows is set for the
    // Left test, before the user is asked for anything.
    for (bool first = true;; first = false) {
        WriteAt(NumberText(width, 5), 25, 75, StatusColor);
        if (!first) {
            bool extended = false;
            uint8_t key = ReadKeyExtended(extended);
            if (extended && key == ScanRight) {
                // A typed width of 80 stays at 80 here, since 81 fails the test too.
                if (width + 1 < 80) ++width;
            } else if (extended && key == ScanLeft) {
                if (width > 10 && rows < 21) --width;
            } else if (!extended && key == 13) {
                break;
            } else if (!extended && key == 27) {
                // Esc in the width field accepts the size on screen and ends the command; no key
                // brings back the width it started with.
                if (!AskWidth(width)) break;
            }
        }
        rows = LayOutQuote(text, width);
        DrawLayout(rows, width);
    }

    // Both are stored only now. Each way out of the loop comes before width changes in that pass,
    // so rows still belongs to this width.
    ColumnCount = width;
    RowCount = rows;
    ClearTopLine();
    ClearStatusLine(StatusColor);
    SetWorkArea(1, 2, 80, 24);
}
