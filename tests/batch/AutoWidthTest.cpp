// --auto-width on the sample quotes: the width chosen meets the rule and no
// narrower width does, with and without the answer search.
#include "batch/AutoWidth.h"
#include "BatchFixture.h"
#include "batch/BatchPuzzle.h"
#include <cstring>

namespace {

const std::string SampleQuotes = std::string(SKELVN_SOURCE_DIR) + "/data/QUOTES.DAT";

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
        WidthChoice choice = ChooseWidth(quote, true, none, {1000, 5.0});
        ASSERT_TRUE(choice.Found);
        bool anyUnique = choice.Reason.find("no width") == std::string::npos;
        for (int width = 10; width < choice.Width; ++width) {
            BatchLayout layout = LayOutBatchQuote(quote, width);
            if (layout.Fault != LayoutFits || layout.Columns < 13) continue;
            EXPECT_FALSE(Unique(quote, width)) << "narrower width " << width;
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
        WidthChoice choice = ChooseWidth(quote, false, none, {1000, 5.0});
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

TEST_F(AutoWidthTest, AQuoteThatFitsNoWidth) {
    std::strcpy(QuoteSlots[3], std::string(85, 'x').c_str()); // one word of 85 letters
    WordBook none;
    EXPECT_FALSE(ChooseWidth(3, true, none, {1000, 1.0}).Found);
}

} // namespace
