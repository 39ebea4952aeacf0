// NextWord and SearchClues. All positions are those of first occurrences, in
// the clue row and in the grid row alike.
//
// The search gives the same finds in the same order as trying every word
// against every clue row, but does little work for the words that are not
// there: the words of the grid (upper-cased, with their grid positions and
// their runs of three characters) are taken apart once and again only when
// the grid or the black square changes; each search then marks, for every
// three-character run of the words, the clue rows that may hold it, and looks
// for a word only in the rows that may hold all of its runs. "May": runs are
// told apart by a 15-bit key, five bits per character, and characters share
// codes when the words hold more than 31 different ones; a shared key only
// makes a row a candidate, the search in the row itself decides.
#include "puzzle/ClueCheck.h"
#include "platform/cp437/Cp437.h"
#include "puzzle/PuzzleState.h"
#include "puzzle/SetupBlock.h"
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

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

std::vector<CheckedWord> CheckedWords(int rows) {
    std::vector<CheckedWord> words;
    std::string upper, rest, word;
    for (int i = 1; i <= rows; ++i) {
        upper = Cp437UpperText(AnswerGrid[i]);
        rest = upper;
        while (NextWord(rest, word))
            if (word.size() >= 3)
                words.push_back({word, i, static_cast<int>(upper.find(word)) + 1});
    }
    return words;
}

namespace {

// A word of three characters or more, in the order the check takes them.
struct GridWord {
    std::string Text; // upper case
    int GridRow;      // 1-based
    int GridPosition; // 1-based first occurrence in the upper-cased row
    int FirstRun;     // its runs: RunOfWord[FirstRun .. FirstRun + RunCount)
    int RunCount;
};

constexpr int KeyBits = 15;
constexpr uint32_t KeyMask = (1u << KeyBits) - 1;

// The 5-bit code of each character: 1..31 for the characters of the words,
// 0 for the rest, so that no run holding another character has a word's key.
uint8_t CodeOf[256];
// Per key: set when some word has a run of that key (one bit each), and the
// key's number among the words' keys (from 1; 0 for none).
uint64_t WordKeys[(1u << KeyBits) / 64];
uint16_t KeyNumber[1u << KeyBits];

std::vector<GridWord> Words;
std::vector<uint16_t> RunOfWord;   // key numbers of the words' runs
std::vector<uint32_t> RowsHolding; // per key number: bit j - 1 when clue row j has the key
std::vector<uint32_t> WordKeyList; // the keys set in WordKeys and KeyNumber

// The grid the words were taken from.
std::string SeenRows[MaxRows + 1];
int SeenRowCount = -1;
int SeenDelimiter = -1;

uint32_t KeyOf(const char* p) {
    return (static_cast<uint32_t>(CodeOf[static_cast<uint8_t>(p[0])]) << 10) |
           (static_cast<uint32_t>(CodeOf[static_cast<uint8_t>(p[1])]) << 5) |
           CodeOf[static_cast<uint8_t>(p[2])];
}

void TakeWordsApart(int rows) {
    for (uint32_t key : WordKeyList) {
        WordKeys[key / 64] = 0;
        KeyNumber[key] = 0;
    }
    WordKeyList.clear();
    Words.clear();
    RunOfWord.clear();
    std::memset(CodeOf, 0, sizeof CodeOf);
    int codes = 0;
    for (const CheckedWord& word : CheckedWords(rows)) {
        for (unsigned char c : word.Text)
            if (CodeOf[c] == 0) CodeOf[c] = static_cast<uint8_t>(codes++ % 31 + 1);
        Words.push_back({word.Text, word.GridRow, word.GridPosition, 0,
                         static_cast<int>(word.Text.size()) - 2});
    }
    for (GridWord& w : Words) {
        w.FirstRun = static_cast<int>(RunOfWord.size());
        for (int p = 0; p < w.RunCount; ++p) {
            const uint32_t key = KeyOf(w.Text.data() + p);
            if (KeyNumber[key] == 0) {
                WordKeyList.push_back(key);
                KeyNumber[key] = static_cast<uint16_t>(WordKeyList.size());
                WordKeys[key / 64] |= uint64_t{1} << (key % 64);
            }
            RunOfWord.push_back(KeyNumber[key]);
        }
    }
    RowsHolding.assign(WordKeyList.size() + 1, 0);

    for (int i = 1; i <= MaxRows; ++i)
        SeenRows[i] = i <= rows ? AnswerGrid[i] : std::string();
    SeenRowCount = rows;
    SeenDelimiter = DelimiterChar;
}

bool GridChanged(int rows) {
    if (rows != SeenRowCount || DelimiterChar != SeenDelimiter) return true;
    for (int i = 1; i <= rows; ++i)
        if (SeenRows[i] != AnswerGrid[i]) return true;
    return false;
}

// Marks, for every key of the words' runs, the clue rows that have it.
void MarkRuns(int rows) {
    std::fill(RowsHolding.begin(), RowsHolding.end(), 0u);
    for (int j = 1; j <= rows; ++j) {
        const std::string& clue = ClueGrid[j];
        if (clue.size() < 3) continue;
        // The row's words' keys are gathered without a branch (which runs
        // are words' runs cannot be foreseen) and marked after.
        uint32_t held[MaxColumns];
        int count = 0;
        const char* p = clue.data();
        const size_t length = std::min(clue.size(), static_cast<size_t>(MaxColumns));
        uint32_t key = KeyOf(p) >> 5;
        for (size_t q = 2; q < length; ++q) {
            key = ((key << 5) | CodeOf[static_cast<uint8_t>(p[q])]) & KeyMask;
            held[count] = key;
            count += static_cast<int>((WordKeys[key / 64] >> (key % 64)) & 1);
        }
        const uint32_t bit = 1u << (j - 1);
        for (int k = 0; k < count; ++k)
            RowsHolding[KeyNumber[held[k]]] |= bit;
    }
}

} // namespace

bool SearchClues(bool strict, ShowFindRoutine show) {
    const int rows = std::max(0, std::min(RowCount, MaxRows));
    if (GridChanged(rows)) TakeWordsApart(rows);
    if (Words.empty()) return false;
    MarkRuns(rows);
    for (const GridWord& w : Words) {
        uint32_t candidates = ~0u;
        for (int r = 0; r < w.RunCount && candidates != 0; ++r)
            candidates &= RowsHolding[RunOfWord[static_cast<size_t>(w.FirstRun + r)]];
        while (candidates != 0) {
            const int j = __builtin_ctz(candidates) + 1;
            candidates &= candidates - 1;
            size_t found = ClueGrid[j].find(w.Text);
            if (found == std::string::npos) continue;
            FoundWord = w.Text.substr(0, MaxColumns);
            int cluePosition = static_cast<int>(found) + 1;
            if (show != nullptr) show(w.GridRow, w.GridPosition, j, cluePosition, w.Text);
            if (strict || cluePosition == w.GridPosition) return true;
        }
    }
    return false;
}
