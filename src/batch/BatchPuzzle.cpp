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
    std::string rest = text;
    std::string word;
    while (NextWord(rest, word))
        words.push_back(word);
    return words;
}

} // namespace

int CountQuoteWords(const char* prepared) {
    return static_cast<int>(SplitWords(prepared).size());
}

bool QuoteHasWords(int quote) {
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
        const std::string& next = words[placed];
        if (static_cast<int>(next.size()) >= width) {
            layout.Fault = LayoutWordTooLong;
            layout.Word = next;
        } else {
            layout.Fault = LayoutTooManyRows;
        }
    }
    TrimEdgeColumns();
    layout.Columns = ColumnCount;
    return layout;
}

bool SortedBank = false;

namespace {

// The place of a clue letter in alphabetical order: its plain letter first
// (è beside E), then the letter itself, so that the order is total.
int AlphabeticalKey(uint8_t letter) {
    char32_t glyph = Cp437Glyph[letter];
    const char* plain = Cp437PlainForm(glyph);
    uint8_t base = letter;
    if (plain && plain[0] != 0 && plain[1] == 0) base = static_cast<uint8_t>(plain[0]);
    return Cp437Upper(base) * 256 + letter;
}

} // namespace

void SortClueColumns() {
    const int rows = std::clamp(RowCount, 0, MaxRows);
    const int columns = std::clamp(ColumnCount, 0, MaxColumns);
    for (int j = 1; j <= columns; ++j) {
        std::string& pool = ColumnPools[j];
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

long ScrambleUntilClean(long attempts, bool strict) {
    if (SortedBank) {
        ScramblePuzzle();
        SortClueColumns();
        return SearchClues(strict, nullptr) ? 0 : 1;
    }
    for (long attempt = 1; attempt <= attempts; ++attempt) {
        ScramblePuzzle();
        if (!SearchClues(strict, nullptr)) return attempt;
    }
    return 0;
}
