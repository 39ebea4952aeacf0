// The house styles publishers print: each column's clue letters in
// alphabetical order (--bank sorted), which still passes the clue check or
// leaves the quote out naming the word the order spells.
#include "BatchFixture.h"
#include "batch/BatchPuzzle.h"
#include "platform/cp437/Cp437.h"
#include "puzzle/ClueCheck.h"
#include <algorithm>

namespace {

class HouseStylesTest : public BatchTest {
  protected:
    ScratchDirectory Scratch;
    void TearDown() override { SortedBank = false; }
};

// A column's clue letters, top to bottom.
std::string ColumnLetters(int j) {
    std::string letters;
    for (int i = 1; i <= RowCount; ++i)
        if (ClueGrid[i].size() >= static_cast<size_t>(j) &&
            ClueGrid[i][static_cast<size_t>(j - 1)] != ' ')
            letters += ClueGrid[i][static_cast<size_t>(j - 1)];
    return letters;
}

TEST_F(HouseStylesTest, SortedBankPutsEachColumnInOrderAndStaysClean) {
    std::string out = Scratch.Path("p.txt");
    ASSERT_EQ(
        RunBatchWith({SampleQuotes, "-q", "7", "-w", "30", "--bank", "sorted", "-o", out}).Code, 0);
    int columns = 0;
    for (int j = 1; j <= ColumnCount; ++j) {
        std::string letters = ColumnLetters(j);
        if (letters.empty()) continue;
        ++columns;
        EXPECT_TRUE(std::is_sorted(letters.begin(), letters.end()))
            << "column " << j << ": " << letters;
        // The same letters as the grid's column, upper-cased.
        std::string grid;
        for (int i = 1; i <= RowCount; ++i) {
            uint8_t c = static_cast<uint8_t>(AnswerGrid[i][static_cast<size_t>(j - 1)]);
            if (c != DelimiterChar && c != ' ') grid += static_cast<char>(Cp437Upper(c));
        }
        std::sort(grid.begin(), grid.end());
        EXPECT_EQ(letters, grid) << "column " << j;
    }
    EXPECT_GT(columns, 20);
    EXPECT_FALSE(SearchClues(true, nullptr)) << FoundWord;
    // The same bytes every run: the order does not depend on the seed.
    std::string first = ReadHostFile(out);
    ASSERT_EQ(RunBatchWith({SampleQuotes, "-q", "7", "-w", "30", "--bank", "sorted", "--seed", "99",
                            "-o", out})
                  .Code,
              0);
    EXPECT_EQ(ReadHostFile(out), first);
}

TEST_F(HouseStylesTest, SortedBankThatSpellsAWordLeavesTheQuoteOut) {
    // On one row each column holds one letter, so in any order the clue row
    // reads the quote.
    std::string quotes = Scratch.Write("q.txt", "CATS AND DOGS\n\n");
    BatchOutcome run = RunBatchWith({quotes, "-w", "10", "--bank", "sorted", "--no-key"});
    EXPECT_EQ(run.Code, ExitNoCleanScramble) << run.Stderr;
    EXPECT_NE(run.Stderr.find("the clue letters in alphabetical order spell"), std::string::npos)
        << run.Stderr;
}

} // namespace
