// KindsOfAnswers, AnswerKindsText and CommonWordBook.
#include "batch/AnswerKinds.h"
#include "batch/AnswerWords.h"
#include "platform/cp437/Cp437.h"
#include <algorithm>

namespace {

// "11 own-word swaps", "more than 1,000 ...", "... found before the time cap".
std::string Counted(const AnswerCount& count, AnswerStop stop, long countCap,
                    const std::string& one, const std::string& many) {
    // At the count cap the cap itself is named, not the count reached.
    if (stop == StoppedAtCountCap) return "more than " + CountText(countCap) + " " + many;
    // A search stopped by time gives a lower bound, hence "at least"; a count of zero gets its own
    // wording, as "at least 0" would say nothing.
    if (stop == StoppedAtTimeCap)
        return count == 0 ? "no " + one + " found before the time cap"
                          : "at least " + CountText(count) + " " + (count == 1 ? one : many) +
                                " (time cap)";
    return (count == 0 ? std::string("no") : CountText(count)) + " " + (count == 1 ? one : many);
}

} // namespace

// Searches twice under the same limits, first with the quote's words alone and then for other
// readings with the book. It then picks the rarest word of the reading that the second search
// returned.
AnswerKinds KindsOfAnswers(const std::string grid[], int rows, int columns, const WordBook& book,
                           const AnswerLimits& limits, const GradedWords* graded) {
    AnswerKinds kinds{};
    WordBook none;
    kinds.Own = CountAnswers(grid, rows, columns, none, limits);
    AnswerLimits others = limits;
    others.OtherReadingsOnly = true;
    kinds.Other = CountAnswers(grid, rows, columns, book, others);
    // Without another reading, Rarest stays empty, and AnswerKindsText takes that as the sign to
    // leave out the part about the rarest word.
    if (kinds.Other.Alternative.empty()) return kinds;
    // Grid rows count from 1, so element 0 stays empty; max keeps a negative row count from
    // becoming a huge size.
    std::vector<std::string> own(static_cast<size_t>(std::max(rows, 0)) + 1);
    for (int i = 1; i <= rows; ++i)
        own[static_cast<size_t>(i)] = Cp437UpperText(grid[i]);
    std::vector<std::string> quote = WordsOfRows(own);
    // binary_search below needs the words sorted.
    std::sort(quote.begin(), quote.end());
    for (const std::string& word : WordsOfRows(kinds.Other.Alternative)) {
        if (std::binary_search(quote.begin(), quote.end(), word)) continue;
        int level = graded != nullptr ? WordLevel(*graded, word) : 0;
        // A word no list holds is the rarest of all.
        int rank = level == 0 ? 1000 : level;
        int rarest = kinds.Rarest.empty() ? -1 : kinds.RarestLevel == 0 ? 1000 : kinds.RarestLevel;
        // Starting from -1, the first foreign word is always taken, and a tie keeps the earlier
        // word. Levels 10, 3 and 0 give ranks 10, 3 and 1000: the first word is taken, the second
        // passed over, the third wins. With no graded lists all rank 1000, so the first stays.
        if (rank > rarest) {
            kinds.Rarest = word;
            kinds.RarestLevel = level;
        }
    }
    return kinds;
}

std::string AnswerKindsText(const AnswerKinds& kinds, long countCap) {
    // The quote's own filling is among the answers, so 12 answers mean 11 swaps. A search that
    // found none stays at 0 instead of going below it.
    AnswerCount swaps = kinds.Own.Answers > 0 ? AnswerCount(kinds.Own.Answers - 1) : AnswerCount(0);
    std::string text =
        "of the other answers, " +
        Counted(swaps, kinds.Own.Stop, countCap, "own-word swap", "own-word swaps") +
        " (only the quote's words trading places) and " +
        Counted(kinds.Other.Answers, kinds.Other.Stop, countCap, "other reading", "other readings");
    if (!kinds.Rarest.empty())
        text += ", the first with " + Cp437ToUtf8(kinds.Rarest) + " as its rarest word (" +
                (kinds.RarestLevel == 0 ? std::string("in none of the graded word lists")
                                        : "level " + std::to_string(kinds.RarestLevel)) +
                ")";
    return text;
}

std::string OtherReadingsText(const AnswerReport& others, long countCap) {
    return Counted(others.Answers, others.Stop, countCap, "other reading", "other readings");
}

// Level runs parallel to Book.ByLength, so the same two indices find a word and its level. Words
// of level 0 are left out, as are those above CommonLevel.
void CommonWordBook(const GradedWords& graded, WordBook& book) {
    std::vector<std::string> common;
    for (size_t length = 0; length < std::size(graded.Level); ++length)
        for (size_t w = 0; w < graded.Level[length].size(); ++w)
            if (graded.Level[length][w] > 0 && graded.Level[length][w] <= CommonLevel)
                common.push_back(graded.Book.ByLength[length][w]);
    // Empties the book first, so that words it held before do not remain among the common ones.
    book = WordBook{};
    AddToWordBook(book, common);
}
