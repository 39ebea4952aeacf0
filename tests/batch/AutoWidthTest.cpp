// --auto-width on the sample quotes: the width chosen meets the rule and no
// narrower width does, with and without the answer search.
#include "batch/AutoWidth.h"
#include "BatchFixture.h"
#include "batch/BatchPuzzle.h"
#include "puzzle/ClueCheck.h"
#include "puzzle/ZText.h"
#include <cstring>

namespace {

class AutoWidthTest : public BatchTest {
  protected:
    void SetUp() override {
        BatchTest::SetUp();
        std::string problem;
        ASSERT_TRUE(LoadBatchQuotes(SampleQuotes, EncodingCp437, problem)) << problem;
        ASSERT_EQ(QuoteCount, 20);
    }
    static bool Unique(int quote, int width) {
        LayOutBatchQuote(quote, width);
        WordBook none;
        return AnswerIsUnique(CountAnswers(AnswerGrid, RowCount, ColumnCount, none, {2, 5.0}));
    }
};

TEST_F(AutoWidthTest, NarrowestUniqueOfThirteenColumnsOrMore) {
    WordBook none;
    for (int quote : {1, 2, 7, 11, 14, 20}) {
        SCOPED_TRACE("quote " + std::to_string(quote));
        WidthChoice choice = ChooseWidth(quote, true, none, {1000, 5.0}, 100000);
        ASSERT_TRUE(choice.Found);
        bool anyUnique = choice.Reason.find("no width") == std::string::npos;
        for (int width = 10; width < choice.Width; ++width) {
            BatchLayout layout = LayOutBatchQuote(quote, width);
            if (layout.Fault != LayoutFits || layout.Columns < 13) continue;
            if (Unique(quote, width)) {
                EXPECT_EQ(ScrambleUntilClean(5000, true), 0)
                    << "narrower width " << width << " is unique and scrambles clean";
            }
        }
        BatchLayout chosen = LayOutBatchQuote(quote, choice.Width);
        EXPECT_EQ(chosen.Fault, LayoutFits);
        EXPECT_GE(chosen.Columns, 13);
        EXPECT_EQ(Unique(quote, choice.Width), anyUnique) << choice.Reason;
        if (!anyUnique) { // then the narrowest of at most 12 rows
            EXPECT_LE(chosen.Rows, 12);
            EXPECT_NE(choice.Reason.find("at most 12 rows"), std::string::npos);
        }
        EXPECT_NE(choice.Reason.find("width " + std::to_string(choice.Width) + " ("),
                  std::string::npos);
    }
}

TEST_F(AutoWidthTest, WithoutTheSearchNarrowestOfTwelveRowsOrFewer) {
    WordBook none;
    for (int quote : {1, 7, 11}) {
        SCOPED_TRACE("quote " + std::to_string(quote));
        WidthChoice choice = ChooseWidth(quote, false, none, {1000, 5.0}, 100000);
        ASSERT_TRUE(choice.Found);
        for (int width = 10; width < choice.Width; ++width) {
            BatchLayout layout = LayOutBatchQuote(quote, width);
            if (layout.Fault == LayoutFits && layout.Columns >= 13) {
                EXPECT_GT(layout.Rows, 12) << "narrower width " << width;
            }
        }
        BatchLayout chosen = LayOutBatchQuote(quote, choice.Width);
        EXPECT_LE(chosen.Rows, 12);
        EXPECT_GE(chosen.Columns, 13);
        EXPECT_NE(choice.Reason.find("at most 12 rows"), std::string::npos);
    }
}

// The width chosen is one where the puzzle was made: the shared state holds
// the quote at that width with clues free of its words. A short quote is one
// row at wide widths and two rows of single-letter columns at some narrower
// ones, where the clues always spell a word.
TEST_F(AutoWidthTest, NeverAWidthWithoutACleanScramble) {
    WordBook none;
    std::strcpy(QuoteSlots[20], "Well done is better than well said.");
    for (bool unique : {true, false})
        for (int quote = 1; quote <= 20; ++quote) {
            SCOPED_TRACE("quote " + std::to_string(quote) + (unique ? ", unique" : ""));
            WidthChoice choice = ChooseWidth(quote, unique, none, {1000, 5.0}, 100000);
            ASSERT_TRUE(choice.Found) << choice.Reason;
            EXPECT_EQ(CurrentQuote, quote);
            EXPECT_FALSE(SearchClues(true, nullptr)) << "the clues hold " << FoundWord;
            std::vector<std::string> grid(AnswerGrid, AnswerGrid + RowCount + 1);
            BatchLayout chosen = LayOutBatchQuote(quote, choice.Width);
            EXPECT_EQ(std::vector<std::string>(AnswerGrid, AnswerGrid + RowCount + 1), grid)
                << "the grid left is not the chosen width's";
            EXPECT_GE(chosen.Rows, 2);
        }
}

// A quote whose clues always spell one of its words is not made at any width.
TEST_F(AutoWidthTest, AQuoteThatNeverScramblesClean) {
    std::strcpy(QuoteSlots[4], "Aaa aaa, aaa aaa aaa aaa aaa aaa.");
    WordBook none;
    WidthChoice choice = ChooseWidth(4, false, none, {1000, 1.0}, 200);
    EXPECT_FALSE(choice.Found);
    EXPECT_TRUE(choice.Fits);
    EXPECT_EQ(choice.Reason,
              "no width from 10 to 79 can scramble clean: at each a word of the quote always "
              "stands in the clues (at width 10, the word AAA (grid row 1) stands in clue row 1 "
              "at columns 1 to 3 whatever the scramble: each of those columns holds that one "
              "letter and no other)");
}

TEST_F(AutoWidthTest, AQuoteThatFitsNoWidth) {
    StringToZ(std::string(85, 'x'), QuoteSlots[3]); // one word of 85 letters
    WordBook none;
    EXPECT_FALSE(ChooseWidth(3, true, none, {1000, 1.0}, 100).Found);
}

} // namespace
