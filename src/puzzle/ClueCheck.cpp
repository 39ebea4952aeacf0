// NextWord and SearchClues. All positions are those of first occurrences, in
// the clue row and in the grid row alike.
#include "puzzle/ClueCheck.h"
#include "platform/Cp437.h"
#include "puzzle/PuzzleState.h"
#include "puzzle/SetupBlock.h"
#include <algorithm>

std::string FoundWord;

bool NextWord(std::string& row, std::string& word) {
    const char delimiter = static_cast<char>(DelimiterChar);
    size_t start = row.find_first_not_of(delimiter);
    if (start == std::string::npos) {
        row.clear();
        return false;
    }
    size_t end = row.find(delimiter, start);
    if (end == std::string::npos) {
        word = row.substr(start);
        row.clear();
    } else {
        word = row.substr(start, end - start);
        row.erase(0, end);
    }
    return true;
}

bool SearchClues(bool strict, ShowFindRoutine show) {
    const int rows = std::min(RowCount, MaxRows);
    std::string upper;
    std::string rest;
    std::string word;
    for (int i = 1; i <= rows; ++i) {
        upper = Cp437UpperText(AnswerGrid[i]);
        rest = upper;
        while (NextWord(rest, word)) {
            if (word.size() < 3) continue;
            for (int j = 1; j <= rows; ++j) {
                size_t found = ClueGrid[j].find(word);
                if (found == std::string::npos) continue;
                FoundWord = word.substr(0, MaxColumns);
                int cluePosition = static_cast<int>(found) + 1;
                int gridPosition = static_cast<int>(upper.find(word)) + 1;
                if (show != nullptr) show(i, gridPosition, j, cluePosition, word);
                if (strict || cluePosition == gridPosition) return true;
            }
        }
    }
    return false;
}
