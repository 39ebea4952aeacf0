// LayOutBatchQuote and ScrambleUntilClean, on the shared puzzle state. Whether
// the layout holds the whole quote is told by its words: the layout places
// them in order, so it is complete when it holds as many as the quote.
#include "batch/BatchPuzzle.h"
#include "puzzle/ClueCheck.h"
#include "puzzle/ColumnLayout.h"
#include "puzzle/PuzzleState.h"
#include "puzzle/QuotePrepare.h"
#include "puzzle/Scrambler.h"
#include "puzzle/SetupBlock.h"
#include "puzzle/ZText.h"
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

long ScrambleUntilClean(long attempts, bool strict) {
    for (long attempt = 1; attempt <= attempts; ++attempt) {
        ScramblePuzzle();
        if (!SearchClues(strict, nullptr)) return attempt;
    }
    return 0;
}
