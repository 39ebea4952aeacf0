// FindStuckWord and StuckWordText. Per clue row, the letters that row holds
// whatever the scramble (a column of one repeated letter, down to its count
// of cells), the other cells marked with the black square, which no word
// holds; a word of the grid found in such a row is always in the clues.
#include "batch/StuckWords.h"
#include "platform/cp437/Cp437.h"
#include "puzzle/ClueCheck.h"
#include "puzzle/PuzzleState.h"
#include "puzzle/SetupBlock.h"
#include <algorithm>
#include <bitset>

namespace {

struct ColumnLetters {
    int Count;                // its letter cells
    bool OneLetter;           // all of them the same letter
    uint8_t Letter;           // that letter
    std::bitset<256> Letters; // the letters it holds
};

// Clue row j can hold the word at 1-based column p in some scramble.
bool CanStandAt(const ColumnLetters columns[], int columnCount, int j, const std::string& word,
                int p) {
    if (p + static_cast<int>(word.size()) - 1 > columnCount) return false;
    for (size_t k = 0; k < word.size(); ++k) {
        const ColumnLetters& c = columns[p + static_cast<int>(k)];
        if (c.Count < j || !c.Letters[static_cast<uint8_t>(word[k])]) return false;
    }
    return true;
}

} // namespace

StuckWord FindStuckWord(bool strict) {
    const int rows = std::clamp(RowCount, 0, MaxRows);
    const int columnCount = std::clamp(ColumnCount, 0, MaxColumns);
    const char black = static_cast<char>(DelimiterChar);
    ColumnLetters columns[MaxColumns + 1] = {};
    for (int j = 1; j <= columnCount; ++j) {
        ColumnLetters& c = columns[j];
        c.OneLetter = true;
        for (int i = 1; i <= rows; ++i) {
            const std::string& row = AnswerGrid[i];
            if (static_cast<int>(row.size()) < j) continue;
            const char cell = row[static_cast<size_t>(j - 1)];
            if (cell == ' ' || cell == black) continue;
            const uint8_t letter = Cp437Upper(static_cast<uint8_t>(cell));
            if (c.Count > 0 && letter != c.Letter) c.OneLetter = false;
            c.Letter = letter;
            c.Letters[letter] = true;
            ++c.Count;
        }
    }
    // fixed[j]: clue row j as every scramble has it, black where it varies.
    std::string fixed[MaxRows + 1];
    int deepest = 0;
    for (int j = 1; j <= rows; ++j) {
        fixed[j].assign(static_cast<size_t>(columnCount), black);
        for (int k = 1; k <= columnCount; ++k)
            if (columns[k].OneLetter && columns[k].Count >= j) {
                fixed[j][static_cast<size_t>(k - 1)] = static_cast<char>(columns[k].Letter);
                deepest = j;
            }
    }
    for (const CheckedWord& checked : CheckedWords(rows)) {
        const std::string& word = checked.Text;
        const int i = checked.GridRow;
        const int own = checked.GridPosition;
        for (int j = 1; j <= deepest; ++j) {
            if (strict) {
                size_t at = fixed[j].find(word);
                if (at != std::string::npos) return {true, word, i, j, static_cast<int>(at) + 1};
                continue;
            }
            // SIMPLE: at its own place, and no earlier place can take it.
            if (own - 1 + static_cast<int>(word.size()) > columnCount ||
                fixed[j].compare(static_cast<size_t>(own - 1), word.size(), word) != 0)
                continue;
            bool earlier = false;
            for (int p = 1; p < own && !earlier; ++p)
                earlier = CanStandAt(columns, columnCount, j, word, p);
            if (!earlier) return {true, word, i, j, own};
        }
    }
    return {false, "", 0, 0, 0};
}

std::string StuckWordText(const StuckWord& stuck) {
    const int last = stuck.Column + static_cast<int>(stuck.Word.size()) - 1;
    return "the word " + Cp437ToUtf8(stuck.Word) + " (grid row " + std::to_string(stuck.GridRow) +
           ") stands in clue row " + std::to_string(stuck.ClueRow) + " at columns " +
           std::to_string(stuck.Column) + " to " + std::to_string(last) +
           " whatever the scramble: each of those columns holds that one letter and no other";
}
