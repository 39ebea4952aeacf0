// ScrambleColumn and ScramblePuzzle. The shuffle swaps position k with a
// random position 1..n for every k in turn. What a scramble starts from, each
// column's letter cells in upper case, depends on the grid alone: it is
// collected once and again only when AnswerGrid, its size or the black square
// changes, so that a scramble is the shuffles and the copying into the clue
// rows, nothing else. Upper-casing before the shuffle gives the same letters
// as after it, and the draws are the same in number and order.
#include "puzzle/Scrambler.h"
#include "platform/cp437/Cp437.h"
#include "puzzle/ClueCheck.h"
#include "puzzle/PuzzleState.h"
#include "puzzle/RandomSource.h"
#include "puzzle/SetupBlock.h"
#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// The grid the letters were collected from.
std::string SeenRows[MaxRows + 1];
int SeenRowCount = -1;
int SeenColumnCount = -1;
int SeenDelimiter = -1;

// Column j's letter cells, upper-cased, top to bottom: Letters[j][0..LetterCount[j]).
char Letters[MaxColumns + 1][MaxRows];
int LetterCount[MaxColumns + 1];

bool IsLetterCell(char c) {
    return c != ' ' && c != static_cast<char>(DelimiterChar);
}

// Swaps position k with a drawn position 1..n for k = 1..n (nothing for n < 2).
void Shuffle(char* letters, int n, uint64_t* state) {
    if (n < 2) return;
    for (int k = 0; k < n; ++k) {
        const int r = RandomIntFrom(state, n) - 1;
        std::swap(letters[k], letters[r]);
    }
}

void CollectLetters(int rows, int columns) {
    for (int i = 1; i <= MaxRows; ++i)
        SeenRows[i] = i <= rows ? AnswerGrid[i] : std::string();
    SeenRowCount = rows;
    SeenColumnCount = columns;
    SeenDelimiter = DelimiterChar;
    for (int j = 1; j <= columns; ++j) {
        int n = 0;
        for (int i = 1; i <= rows; ++i) {
            const std::string& row = AnswerGrid[i];
            if (static_cast<int>(row.size()) < j) continue;
            const char c = row[static_cast<size_t>(j - 1)];
            if (IsLetterCell(c))
                Letters[j][n++] = static_cast<char>(Cp437Upper(static_cast<uint8_t>(c)));
        }
        LetterCount[j] = n;
    }
}

bool GridChanged(int rows, int columns) {
    if (rows != SeenRowCount || columns != SeenColumnCount || DelimiterChar != SeenDelimiter)
        return true;
    for (int i = 1; i <= rows; ++i)
        if (SeenRows[i] != AnswerGrid[i]) return true;
    return false;
}

} // namespace

std::string ScrambleColumn(const std::string& cells) {
    std::string letters;
    letters.reserve(cells.size());
    for (char c : cells)
        if (IsLetterCell(c)) letters += c;
    Shuffle(letters.data(), static_cast<int>(letters.size()), RandomState);
    // Blanks are gone already, so trimming the ends could only drop control
    // characters, which are letter cells of their words: every letter cell
    // stays, or the puzzle could not be solved.
    return Cp437UpperText(letters);
}

void ScramblePuzzle() {
    const int rows = std::max(0, std::min(RowCount, MaxRows));
    const int columns = std::max(0, std::min(ColumnCount, MaxColumns));
    if (GridChanged(rows, columns)) CollectLetters(rows, columns);
    FoundWord.clear();
    char* clue[MaxRows + 1] = {};
    for (int i = 1; i <= MaxRows; ++i) {
        if (i > rows || columns == 0) {
            ClueGrid[i].clear();
            continue;
        }
        ClueGrid[i].resize(static_cast<size_t>(columns));
        clue[i] = ClueGrid[i].data();
    }
    uint64_t state[4];
    std::memcpy(state, RandomState, sizeof state);
    for (int j = 1; j <= MaxColumns; ++j) {
        std::string& pool = ColumnPools[j];
        if (j > columns || rows == 0) {
            pool.clear();
            continue;
        }
        pool.resize(static_cast<size_t>(rows));
        char* cells = pool.data();
        const int n = LetterCount[j];
        std::memcpy(cells, Letters[j], static_cast<size_t>(n));
        Shuffle(cells, n, state);
        std::memset(cells + n, ' ', static_cast<size_t>(rows - n));
        for (int i = 1; i <= rows; ++i)
            clue[i][j - 1] = cells[i - 1];
    }
    std::memcpy(RandomState, state, sizeof state);
}
