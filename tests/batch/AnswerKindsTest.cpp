// The kinds of other answers: own-word swaps (only the quote's words trading
// places) against other readings (some word not the quote's), the rarest word
// of the first other reading with its level, and the count of other readings
// alone agreeing with the whole count.
#include "batch/AnswerKinds.h"
#include "BatchFixture.h"

namespace {

struct KindsCase {
    const char* Name;
    std::vector<std::string> Grid;
    std::vector<std::string> Book;   // the search's word list
    std::vector<std::string> Graded; // graded words, at the levels below
    std::vector<uint8_t> Levels;
    long OwnSwaps, OtherReadings;
    const char* Rarest;
    int RarestLevel;
};

TEST(AnswerKindsTest, OwnWordSwapsAgainstOtherReadings) {
    ResetBatchState();
    // CAT and DOG over the same columns twice: each pair can trade places; COG
    // and DAT can stand in for either pair (3 of the 4 choices of pairs, each
    // in 4 orders).
    const std::vector<std::string> pairs = GridOf({"CAT#DOG", "DOG#CAT"});
    const KindsCase cases[] = {
        {"the quote's words alone: only swaps", pairs, {}, {}, {}, 3, 0, "", 0},
        {"COG and DAT can read either pair's columns",
         pairs,
         {"COG", "DAT"},
         {"COG", "DAT"},
         {10, 95},
         3,
         12,
         "DAT",
         95},
        {"a word in no graded list is the rarest",
         pairs,
         {"COG", "DAT"},
         {"COG"},
         {10},
         3,
         12,
         "DAT",
         0},
        {"a word of the list that reads nothing else changes nothing",
         pairs,
         {"COT", "EMU"},
         {"COT"},
         {10},
         3,
         0,
         "",
         0},
        {"no swaps: one word in each place",
         GridOf({"SEA#", "#TOE"}),
         {"SET", "TEA", "OE"},
         {"SET", "TEA"},
         {10, 20},
         0,
         0,
         "",
         0},
    };
    for (const KindsCase& c : cases) {
        SCOPED_TRACE(c.Name);
        WordBook book;
        AddToWordBook(book, c.Book);
        GradedWords graded;
        GradeWords(graded, c.Graded, c.Levels);
        const int rows = static_cast<int>(c.Grid.size()) - 1;
        const int columns = static_cast<int>(c.Grid[1].size());
        const AnswerLimits limits{1000, 5.0};
        AnswerKinds kinds = KindsOfAnswers(c.Grid.data(), rows, columns, book, limits, &graded);
        ASSERT_EQ(kinds.Own.Stop, SearchFinished);
        ASSERT_EQ(kinds.Other.Stop, SearchFinished);
        EXPECT_EQ(kinds.Own.Answers, c.OwnSwaps + 1);
        EXPECT_EQ(kinds.Other.Answers, c.OtherReadings);
        EXPECT_EQ(kinds.Rarest, c.Rarest);
        EXPECT_EQ(kinds.RarestLevel, c.RarestLevel);
        // Both kinds make up every answer, the grid's own included.
        AnswerReport all = CountAnswers(c.Grid.data(), rows, columns, book, limits);
        EXPECT_EQ(all.Answers, kinds.Own.Answers + kinds.Other.Answers);
        // The solver's count of other readings agrees with the backtracking's.
        AnswerLimits bySolver = limits;
        bySolver.SearchWords = 0;
        bySolver.OtherReadingsOnly = true;
        EXPECT_EQ(CountAnswers(c.Grid.data(), rows, columns, book, bySolver).Answers,
                  c.OtherReadings);
    }
}

TEST(AnswerKindsTest, TheTextNamesBothKindsAndTheRarestWord) {
    AnswerKinds kinds{};
    kinds.Own.Answers = 4;
    kinds.Other.Answers = 2;
    kinds.Rarest = "DAT";
    kinds.RarestLevel = 95;
    EXPECT_EQ(AnswerKindsText(kinds, 1000),
              "of the other answers, 3 own-word swaps (only the quote's words trading places) "
              "and 2 other readings, the first with DAT as its rarest word (level 95)");
    kinds.Own.Answers = 1;
    kinds.Other.Answers = 0;
    kinds.Other.Stop = StoppedAtTimeCap;
    kinds.Rarest.clear();
    EXPECT_EQ(AnswerKindsText(kinds, 1000),
              "of the other answers, no own-word swaps (only the quote's words trading places) "
              "and no other reading found before the time cap");
}

} // namespace
