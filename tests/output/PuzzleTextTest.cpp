// The puzzle text byte for byte on a small grid: each optional part, the
// special characters, an empty grid, and stopping part-way.
#include "output/PuzzleText.h"
#include "support/OutputFixture.h"

namespace {

std::string Written(bool withKey, PuzzleStopCheck check = nullptr) {
    std::string text;
    TextOutput output = MemoryOutput(text);
    WritePuzzleText(output, withKey, check);
    // The text may still sit in the output's buffer, so it is flushed before it is compared.
    OutputFlush(output);
    return text;
}

const std::string& Clues = SmallPuzzleClues;
const std::string& Grid = SmallPuzzleGrid;
const std::string& Key = SmallPuzzleKey;

class PuzzleTextTest : public ::testing::Test {
  protected:
    // Two rows of three cells: A, b and a black square over c, d and e. Tests may change these
    // globals freely, as each gets the puzzle made anew.
    void SetUp() override { MakeSmallPuzzle(); }
};

TEST_F(PuzzleTextTest, BarePuzzleIsCluesAndGrid) {
    EXPECT_EQ(Written(false), Clues + Grid);
    EXPECT_EQ(Written(true), Clues + Grid + Key);
}

TEST_F(PuzzleTextTest, TitleAuthorAndCopyrightFrameThePuzzle) {
    QuoteTitles[1] = "Wise Words";
    QuoteAuthors[1] = "% Anon";
    StoreCopyright("(c) Me");
    const std::string head = "Wise Words\r\n\r\n";
    const std::string tail = "\r\n\r\n% Anon\r\n"
                             "\r\n\r\n(c) Me\r\n\r\n";
    EXPECT_EQ(Written(false), head + Clues + Grid + tail);
    EXPECT_EQ(Written(true), head + Clues + Grid + Key + tail);
}

TEST_F(PuzzleTextTest, EachPartAlone) {
    QuoteAuthors[1] = "% Anon";
    EXPECT_EQ(Written(false), Clues + Grid + "\r\n\r\n% Anon\r\n");
    QuoteAuthors[1].clear();
    StoreCopyright("(c) Me");
    EXPECT_EQ(Written(true), Clues + Grid + Key + "\r\n\r\n(c) Me\r\n\r\n");
}

TEST_F(PuzzleTextTest, TitleOfTheCurrentQuoteIsUsed) {
    QuoteTitles[1] = "First";
    QuoteTitles[2] = "Second";
    CurrentQuote = 2;
    EXPECT_EQ(Written(false), "Second\r\n\r\n" + Clues + Grid);
}

// The black square is a block in the grid but a blank in the key, so it takes SpaceChar only
// there. The blank cell among the clues stays a space.
TEST_F(PuzzleTextTest, SpaceCharFillsLetterCellsAndKeyBlanks) {
    SpaceChar = '.';
    const std::string grid = "\r\n\r\n"
                             "\xB3.\xB3.\xB3\xDB\xB3\r\n"
                             "\xB3.\xB3.\xB3.\xB3\r\n"
                             "\r\n";
    // The literals are split because a \x escape takes in every hex digit that follows: \xB3 with
    // an A right after it would be read as one number.
    const std::string key = "\r\n"
                            "\xB3"
                            "A\xB3"
                            "b\xB3.\xB3\r\n"
                            "\xB3"
                            "c\xB3"
                            "d\xB3"
                            "e\xB3\r\n";
    EXPECT_EQ(Written(true), Clues + grid + key);
}

TEST_F(PuzzleTextTest, DividerBlockAndDelimiterAreWrittenAsHeld) {
    DividerChar = '|';
    BlockChar = '#';
    // The old delimiter, 0xFA, becomes an ordinary answer: the last cell of row 1 is now empty in
    // the grid and shows \xFA in the key.
    DelimiterChar = 'e'; // the last cell of row 2 now counts as a black square
    EXPECT_EQ(Written(true), "|C|D|E|\r\n|A|B| |\r\n"
                             "\r\n\r\n"
                             "| | | |\r\n| | |#|\r\n"
                             "\r\n"
                             "\r\n|A|b|\xFA|\r\n|c|d| |\r\n");
}

TEST_F(PuzzleTextTest, EmptyClueRowGivesNoLine) {
    RowCount = 3;
    // A row of delimiters alone has no clues, so the clue part keeps its two lines while the grid
    // gains a third, all black squares.
    AnswerGrid[3] = "\xFA\xFA\xFA";
    EXPECT_EQ(Written(false), Clues + "\r\n\r\n"
                                      "\xB3 \xB3 \xB3\xDB\xB3\r\n"
                                      "\xB3 \xB3 \xB3 \xB3\r\n"
                                      "\xB3\xDB\xB3\xDB\xB3\xDB\xB3\r\n"
                                      "\r\n");
}

TEST_F(PuzzleTextTest, NoRowsLeavesTheFrameOnly) {
    RowCount = 0;
    QuoteTitles[1] = "T";
    QuoteAuthors[1] = "A";
    StoreCopyright("C");
    // Without rows the grid still gives two line ends before and one after; the key adds one more.
    EXPECT_EQ(Written(false), "T\r\n\r\n"
                              "\r\n\r\n\r\n"
                              "\r\n\r\nA\r\n"
                              "\r\n\r\nC\r\n\r\n");
    EXPECT_EQ(Written(true), "T\r\n\r\n"
                             "\r\n\r\n\r\n\r\n"
                             "\r\n\r\nA\r\n"
                             "\r\n\r\nC\r\n\r\n");
}

int StopCalls = 0;
int StopAt = 0;
bool CountingStop() {
    // Counts before comparing, so a StopAt of 5 answers true on the fifth call and -1 is never
    // met. Both globals must be set before each run.
    return ++StopCalls == StopAt;
}

TEST_F(PuzzleTextTest, StopCheckAfterEveryClueAndGridCellOnly) {
    StopCalls = 0;
    StopAt = -1;
    EXPECT_EQ(Written(true, CountingStop), Clues + Grid + Key);
    EXPECT_EQ(StopCalls, 12); // six clue cells and six grid cells; the key is not checked
}

TEST_F(PuzzleTextTest, StopEndsTheTextAfterTheCurrentCell) {
    StopCalls = 0;
    // Calls 1 to 3 are C, D and E, call 4 is A and call 5 is B. The check comes after a cell's
    // character and before its divider, so the text ends at B.
    StopAt = 5; // the second cell of the second clue row
    EXPECT_EQ(Written(true, CountingStop), "\xB3"
                                           "C\xB3"
                                           "D\xB3"
                                           "E\xB3\r\n"
                                           "\xB3"
                                           "A\xB3"
                                           "B");
    StopCalls = 0;
    // Six clue cells are checked first, which makes the second grid cell call 8.
    StopAt = 8; // the second cell of the grid
    EXPECT_EQ(Written(false, CountingStop), Clues + "\r\n\r\n\xB3 \xB3 ");
}

TEST_F(PuzzleTextTest, FailedOutputEndsTheText) {
    std::string text;
    TextOutput output = MemoryOutput(text);
    output.Error = DosWriteFault; // as after a failed write
    // The error stands before the first cell, so not even a clue comes out, also after the flush.
    EXPECT_FALSE(WritePuzzleText(output, true, nullptr));
    OutputFlush(output);
    EXPECT_EQ(text, "");
}

} // namespace
