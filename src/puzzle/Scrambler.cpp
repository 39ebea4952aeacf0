// ScrambleColumn and ScramblePuzzle. The shuffle swaps position k with a
// random position 1..n for every k in turn.
#include "puzzle/Scrambler.h"
#include "platform/Cp437.h"
#include "puzzle/ClueCheck.h"
#include "puzzle/PuzzleState.h"
#include "puzzle/RandomSource.h"
#include "puzzle/SetupBlock.h"
#include <algorithm>
#include <utility>

std::string ScrambleColumn(const std::string& cells) {
    std::string letters;
    letters.reserve(cells.size());
    for (char c : cells)
        if (c != ' ' && c != static_cast<char>(DelimiterChar)) letters += c;
    int n = static_cast<int>(letters.size());
    if (n > 1) {
        for (int k = 1; k <= n; ++k) {
            int r = RandomInt(n);
            std::swap(letters[k - 1], letters[r - 1]);
        }
    }
    // Blanks are gone already, so trimming the ends could only drop control
    // characters, which are letter cells of their words: every letter cell
    // stays, or the puzzle could not be solved.
    return Cp437UpperText(letters);
}

void ScramblePuzzle() {
    for (int j = 1; j <= MaxColumns; ++j)
        ColumnPools[j].clear();
    for (int i = 1; i <= MaxRows; ++i)
        ClueGrid[i].clear();
    FoundWord.clear();
    const int rows = std::min(RowCount, MaxRows);
    const int columns = std::min(ColumnCount, MaxColumns);
    std::string cells;
    for (int j = 1; j <= columns; ++j) {
        cells.clear();
        for (int i = 1; i <= rows; ++i)
            if (static_cast<int>(AnswerGrid[i].size()) >= j) cells += AnswerGrid[i][j - 1];
        std::string& pool = ColumnPools[j];
        pool = ScrambleColumn(cells);
        pool.resize(static_cast<size_t>(rows), ' ');
    }
    for (int i = 1; i <= rows; ++i) {
        std::string& clue = ClueGrid[i];
        for (int j = 1; j <= columns; ++j)
            clue += ColumnPools[j][i - 1];
    }
}
