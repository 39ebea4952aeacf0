// MakePuzzle and its screen steps. The grid rows stand on screen rows 3 and
// on; where the clue rows go comes from the placement table, computed once
// per Make. The keyboard is only peeked at between scrambles: the key that
// stops the loop is left waiting and is the first one the question reads.
// Nothing but the check's highlights changes the grid on the screen during
// the loop, so a pass puts back the colour of the cells the last check
// highlighted rather than drawing the whole grid again.
#include "commands/MakeCommand.h"
#include "dialogs/Dialogs.h"
#include "puzzle/ClueCheck.h"
#include "puzzle/ColumnLayout.h"
#include "puzzle/Placement.h"
#include "puzzle/PuzzleState.h"
#include "puzzle/RandomSource.h"
#include "puzzle/Scrambler.h"
#include "puzzle/SetupBlock.h"
#include "ui/Keyboard.h"
#include "ui/Screen.h"
#include "ui/TextUtil.h"

namespace {

PuzzlePlacement Place{1, 1, 3, false};

// The grid cells highlighted since the grid was last drawn (screen row,
// column, length); more than the table holds and the grid is drawn again.
struct GridHighlight {
    int Row, Column, Length;
};
constexpr int MaxHighlights = 64;
GridHighlight Highlights[MaxHighlights];
int HighlightCount = 0;
bool HighlightsLost = false;

void DrawGrid() {
    for (int i = 1; i <= RowCount; ++i)
        WriteAt(AnswerGrid[i], i + 2, Place.GridColumn, BrightColor);
    HighlightCount = 0;
    HighlightsLost = false;
}

// The grid as DrawGrid leaves it: only the highlighted cells differ.
void UnhighlightGrid() {
    if (HighlightsLost) return DrawGrid();
    for (int k = 0; k < HighlightCount; ++k)
        ChangeAttr(Highlights[k].Row, Highlights[k].Column, Highlights[k].Length, BrightColor);
    HighlightCount = 0;
}

void DrawClues() {
    for (int i = 1; i <= RowCount; ++i)
        WriteAt(ClueGrid[i], Place.ClueTop + i - 1, Place.ClueColumn, ReverseColor);
}

void ShowFind(int gridRow, int gridPosition, int clueRow, int cluePosition,
              const std::string& word) {
    int length = static_cast<int>(word.size());
    ChangeAttr(gridRow + 2, Place.GridColumn + gridPosition - 1, length, ReverseColor);
    if (HighlightCount < MaxHighlights)
        Highlights[HighlightCount++] = {gridRow + 2, Place.GridColumn + gridPosition - 1, length};
    else
        HighlightsLost = true;
    ChangeAttr(Place.ClueTop + clueRow - 1, Place.ClueColumn + cluePosition - 1, length,
               BrightColor);
    WriteAt(PadRight("Found : " + word, 80), 24, 1, BrightColor);
}

} // namespace

bool CheckClues() {
    return SearchClues(StrictCheck, ShowFind);
}

void StartMake() {
    ClearArea(1, 2, 80, 24, NormalColor);
    SeedRandomFromClock();
    TrimEdgeColumns();
    Place = ComputePlacement(RowCount, ColumnCount);
    DrawGrid();
}

bool ScrambleAndShow() {
    ScramblePuzzle();
    if (!Place.CluesOverGrid) UnhighlightGrid();
    DrawClues();
    return CheckClues();
}

bool AcceptPuzzle(bool clean) {
    std::string question;
    if (clean)
        question = StrictCheck ? "Clues have NO puzzle words. " : "Simple checking done. ";
    else
        question = "Clues contain puzzle word " + FoundWord + "! ";
    question += "Accept this puzzle? ";
    return KeyYesNo(question, 25, 1, PromptsColor, 'Y');
}

void MakePuzzle() {
    StartMake();
    for (;;) {
        ClearStatusLine(ReverseColor);
        WriteAt(CenterText("Scrambling until clues are free of words. Press a key to abort ..", ' ',
                           80),
                25, 1, ReverseColor);
        bool found;
        do {
            found = ScrambleAndShow();
        } while (found && !KeyWaiting());
        ClearStatusLine(StatusColor);
        ClearArea(1, 24, 80, 24, NormalColor);
        if (AcceptPuzzle(!found)) return;
    }
}
