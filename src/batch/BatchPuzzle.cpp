// LayOutBatchQuote and ScrambleUntilClean, on the shared puzzle state. Whether
// the layout holds the whole quote is told by its words: the layout places
// them in order, so it is complete when it holds as many as the quote.
#include "batch/BatchPuzzle.h"
#include "platform/cp437/Cp437.h"
#include "puzzle/ClueCheck.h"
#include "puzzle/ColumnLayout.h"
#include "puzzle/PuzzleState.h"
#include "puzzle/QuotePrepare.h"
#include "puzzle/Scrambler.h"
#include "puzzle/SetupBlock.h"
#include "puzzle/ZText.h"
#include <algorithm>
#include <vector>

namespace {

// The words of a text in which DelimiterChar separates them.
std::vector<std::string> SplitWords(const std::string& text) {
    std::vector<std::string> words;
    // NextWord takes each word off the text it is given, so the loop works on a copy and the
    // caller's text stays whole.
    std::string rest = text;
    std::string word;
    while (NextWord(rest, word))
        words.push_back(word);
    return words;
}

// Whether answer-grid row i holds a letter at column j (1-based).
bool LetterAt(int i, int j) {
    const std::string& row = AnswerGrid[i];
    // A column below 1 or past the row's end counts as no letter. ChooseStarters relies on this
    // when it looks at j - 1 and k + 1 at the edges of the grid.
    if (j < 1 || static_cast<size_t>(j) > row.size()) return false;
    auto c = static_cast<uint8_t>(row[static_cast<size_t>(j - 1)]);
    return c != ' ' && c != DelimiterChar;
}

} // namespace

int CountQuoteWords(const char* prepared) {
    return static_cast<int>(SplitWords(prepared).size());
}

bool QuoteHasWords(int quote) {
    // The range is tested first, because the number is then used as an index into QuoteSlots.
    if (quote < 1 || quote > MaxQuotes || QuoteSlots[quote] == nullptr) return false;
    PrepareQuote(QuoteSlots[quote]);
    return CountQuoteWords(QuoteSlots[quote]) > 0;
}

BatchLayout LayOutBatchQuote(int quote, int width) {
    CurrentQuote = quote;
    char* text = QuoteSlots[quote];
    PrepareQuote(text);
    RowCount = LayOutQuote(text, width);
    ColumnCount = width;
    std::vector<std::string> words = SplitWords(text);
    size_t placed = 0;
    for (int i = 1; i <= RowCount; ++i)
        placed += SplitWords(AnswerGrid[i]).size();
    BatchLayout layout{LayoutFits, RowCount, 0, ""};
    if (words.empty()) {
        layout.Fault = LayoutEmptyQuote;
    } else if (placed < words.size()) {
        // As words are placed in order, the count placed is also the index of the first one
        // missing: with 9 of 12 placed, words[9] is the tenth.
        const std::string& next = words[placed];
        // A word as long as the width is already too long: at width 20 a word of 19 letters passes
        // and one of 20 is the fault. When the next word is shorter, it was the rows that ran out.
        if (static_cast<int>(next.size()) >= width) {
            layout.Fault = LayoutWordTooLong;
            layout.Word = next;
        } else {
            layout.Fault = LayoutTooManyRows;
        }
    }
    // A faulty layout is trimmed too, since MakeQuote with --cut goes on with the rows that fit.
    // Columns is read only afterwards, as trimming can change ColumnCount.
    TrimEdgeColumns();
    layout.Columns = ColumnCount;
    return layout;
}

bool LayoutFitsLargePrint(PaperSize paper) {
    const int rows = std::clamp(RowCount, 0, MaxRows);
    const int columns = std::clamp(ColumnCount, 0, MaxColumns);
    int clueRows = 0;
    for (int j = 1; j <= columns; ++j) {
        int letters = 0;
        for (int i = 1; i <= rows; ++i)
            if (LetterAt(i, j)) ++letters;
        // The fullest column decides the clue rows: columns of 3, 5 and 4 letters need 5.
        clueRows = std::max(clueRows, letters);
    }
    return FitsInLargePrint(paper, columns, clueRows, rows);
}

bool SortedBank = false;

namespace {

// The place of a clue letter in alphabetical order: its plain letter first
// (è beside E), then the letter itself, so that the order is total.
int AlphabeticalKey(uint8_t letter) {
    char32_t glyph = Cp437Glyph[letter];
    const char* plain = Cp437PlainForm(glyph);
    uint8_t base = letter;
    // A plain form of more than one character is passed over, and the letter then stands as its
    // own base.
    if (plain && plain[0] != 0 && plain[1] == 0) base = static_cast<uint8_t>(plain[0]);
    // The base outweighs the letter's own code: E gives 69 * 256 + 69 = 17733, è (138) gives
    // 17802, and F follows at 17990.
    return Cp437Upper(base) * 256 + letter;
}

} // namespace

void SortClueColumns() {
    const int rows = std::clamp(RowCount, 0, MaxRows);
    const int columns = std::clamp(ColumnCount, 0, MaxColumns);
    for (int j = 1; j <= columns; ++j) {
        std::string& pool = ColumnPools[j];
        // Only the letters before the first blank are sorted. A blank has a lower key than a
        // letter, so sorting the whole pool would bring the padding to the top of the column.
        size_t n = pool.find(' ');
        if (n == std::string::npos) n = pool.size();
        std::sort(pool.begin(), pool.begin() + static_cast<long>(n), [](char a, char b) {
            return AlphabeticalKey(static_cast<uint8_t>(a)) <
                   AlphabeticalKey(static_cast<uint8_t>(b));
        });
        for (int i = 1; i <= rows && static_cast<size_t>(i) <= pool.size(); ++i)
            ClueGrid[i][static_cast<size_t>(j - 1)] = pool[static_cast<size_t>(i - 1)];
    }
}

int StarterCount = 0;
std::vector<StarterPlace> Starters;

namespace {

// Does no bounds check of its own: call it only for a square where LetterAt holds.
uint8_t UpperAt(int i, int j) {
    return Cp437Upper(static_cast<uint8_t>(AnswerGrid[i][static_cast<size_t>(j - 1)]));
}

// An unbroken stretch of letters in one row; Row and First count from 1.
struct GridRun {
    int Row, First, Length;
};

} // namespace

std::vector<StarterPlace> ChooseStarters(int count) {
    const int rows = std::clamp(RowCount, 0, MaxRows);
    const int columns = std::clamp(ColumnCount, 0, MaxColumns);
    std::vector<GridRun> runs;
    for (int i = 1; i <= rows; ++i)
        for (int j = 1; j <= columns; ++j) {
            // Only a letter with none to its left begins a run, so each run is recorded once.
            if (!LetterAt(i, j) || LetterAt(i, j - 1)) continue;
            int k = j;
            while (LetterAt(i, k + 1))
                ++k;
            runs.push_back({i, j, k - j + 1});
        }
    // The runs were gathered in reading order, and the stable sort keeps that order among equal
    // lengths.
    std::stable_sort(runs.begin(), runs.end(),
                     [](const GridRun& a, const GridRun& b) { return a.Length > b.Length; });
    // The letters each column has left to place: a column is settled when
    // they are all alike, and a starter there would tell nothing.
    std::vector<std::string> left(static_cast<size_t>(columns) + 1);
    for (int j = 1; j <= columns; ++j)
        for (int i = 1; i <= rows; ++i)
            if (LetterAt(i, j)) left[static_cast<size_t>(j)] += static_cast<char>(UpperAt(i, j));
    auto settled = [&left](int j) {
        const std::string& letters = left[static_cast<size_t>(j)];
        // A column with no letters left is settled as well. EET is not settled, but once its T is
        // given the remaining EE is.
        return letters.find_first_not_of(letters.empty() ? ' ' : letters[0]) == std::string::npos;
    };
    std::vector<std::vector<bool>> given(static_cast<size_t>(rows) + 1,
                                         std::vector<bool>(static_cast<size_t>(columns) + 1));
    std::vector<StarterPlace> chosen;
    bool more = true;
    // Each round gives a run at most one starter. A round that adds none leaves more false and
    // ends the loop, even when fewer than count are chosen.
    while (more && static_cast<int>(chosen.size()) < count) {
        more = false;
        for (const GridRun& run : runs) {
            if (static_cast<int>(chosen.size()) >= count) break;
            for (int j = run.First; j < run.First + run.Length; ++j) {
                auto at = [&](int c) -> std::vector<bool>::reference {
                    return given[static_cast<size_t>(run.Row)][static_cast<size_t>(c)];
                };
                if (at(j) || settled(j)) continue;
                at(j) = true;
                std::string& letters = left[static_cast<size_t>(j)];
                // Takes out one copy only, so repeats of the letter stay to be placed. The find
                // succeeds because a square not yet given still has its letter in left.
                letters.erase(letters.find(static_cast<char>(UpperAt(run.Row, j))), 1);
                chosen.push_back({run.Row, j});
                more = true;
                break;
            }
        }
    }
    return chosen;
}

void TakeStartersFromClues() {
    const int rows = std::clamp(RowCount, 0, MaxRows);
    auto lastHolding = [rows]() {
        int last = 0;
        for (int i = 1; i <= rows; ++i)
            if (ClueGrid[i].find_first_not_of(' ') != std::string::npos) last = i;
        return last;
    };
    // Remembered before letters are removed, so that the end can tell which rows lost their last
    // letter: if it was 6 and is 5 afterwards, row 6 is cleared.
    const int before = lastHolding();
    for (const StarterPlace& place : Starters) {
        std::string& pool = ColumnPools[place.Column];
        size_t at = pool.find(static_cast<char>(UpperAt(place.Row, place.Column)));
        if (at == std::string::npos) continue;
        pool.erase(at, 1);
        // The added blank keeps the pool's length, so the copy below also overwrites the column's
        // old last letter: TEAS without E becomes TAS and a blank.
        pool += ' ';
        for (int i = 1; i <= rows && static_cast<size_t>(i) <= pool.size(); ++i)
            if (static_cast<size_t>(place.Column) <= ClueGrid[i].size())
                ClueGrid[i][static_cast<size_t>(place.Column - 1)] =
                    pool[static_cast<size_t>(i - 1)];
    }
    for (int i = lastHolding() + 1; i <= before; ++i)
        ClueGrid[i].clear();
}

namespace {

// One scramble in the run's house style: sorted or not, the starters taken out.
void ScrambleInStyle() {
    // The order matters: the starters come out of the letters just scrambled, and removing them
    // leaves a sorted column sorted.
    ScramblePuzzle();
    if (SortedBank) SortClueColumns();
    if (!Starters.empty()) TakeStartersFromClues();
}

} // namespace

long ScrambleUntilClean(long attempts, bool strict) {
    // Chosen once for all attempts, since the choice depends on the answer grid and not on the
    // scramble. The quote must already be laid out.
    Starters = ChooseStarters(StarterCount);
    // Sorting gives the same clue rows whatever the scramble, so a second try could not differ and
    // attempts is not used.
    if (SortedBank) {
        ScrambleInStyle();
        return SearchClues(strict, nullptr) ? 0 : 1;
    }
    for (long attempt = 1; attempt <= attempts; ++attempt) {
        ScrambleInStyle();
        // SearchClues returns true when it finds a word, so false means clean, and the clue grid
        // is left holding that scramble.
        if (!SearchClues(strict, nullptr)) return attempt;
    }
    return 0;
}
