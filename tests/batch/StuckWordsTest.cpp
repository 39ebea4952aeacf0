// Layouts that can never scramble clean are told at once, and only those: a
// grid found stuck fails every scramble's clue check, and a grid passed as
// possible does scramble clean. The program says why, without scrambling.
#include "batch/StuckWords.h"
#include "BatchFixture.h"
#include "batch/BatchPuzzle.h"
#include "puzzle/ClueCheck.h"
#include "puzzle/RandomSource.h"
#include "puzzle/Scrambler.h"

namespace {

// The layout under test lives in the global puzzle state, so a case calls UseGrid first, then the
// search for a stuck word, and then the scrambles that confirm its verdict.
class StuckWordsTest : public BatchTest {
  protected:
    static void UseGrid(const std::vector<std::string>& grid) {
        // Entry 0 of the vector is not a row. The rows keep their index when copied, so AnswerGrid
        // is filled from 1 as well.
        RowCount = static_cast<int>(grid.size()) - 1;
        ColumnCount = static_cast<int>(grid[1].size());
        for (int i = 1; i <= RowCount; ++i)
            AnswerGrid[i] = grid[static_cast<size_t>(i)];
    }
    // Some scramble of 3,000 has clean clues.
    static bool ScramblesClean(bool strict) {
        // A fixed seed makes the 3,000 tries the same on every run, so a case cannot fail by
        // chance now and then.
        SeedRandom(11);
        return ScrambleUntilClean(3000, strict) != 0;
    }
};

// ClueRow, Column and Word are compared only when Stuck is true; the other cases fill them with
// zeros and an empty word.
struct StuckCase {
    const char* Name;
    std::vector<std::string> Grid;
    bool Strict;
    bool Stuck;
    int ClueRow, Column; // where the word always stands, when stuck
    const char* Word;
};

// The verdict is tested in both directions: a stuck grid must show a word in 500 scrambles, and a
// grid passed as possible must give at least one clean one.
TEST_F(StuckWordsTest, StuckExactlyWhenEveryScrambleShowsAWord) {
    // In XYZ#CAT over CAT####, columns 5 to 7 hold only C, A and T, so CAT stands there in every
    // scramble. In the last simple case, columns 1 to 3 hold X and D, Y and O, Z and G: no CAT can
    // form further left.
    const StuckCase cases[] = {
        {"one row: every column a single letter", GridOf({"THE#ON"}), true, true, 1, 1, "THE"},
        {"the word in the second row", GridOf({"CAT#ON", "#DOG#S"}), true, false, 0, 0, ""},
        {"columns of one letter twice: the word in clue row 2 as well",
         GridOf({"SEE#AB", "SEE#CD"}), true, true, 1, 1, "SEE"},
        {"lower case in the grid, upper case in the clues", GridOf({"an#owl", "##X###"}), true,
         true, 1, 4, "OWL"},
        {"strict: the word of row 1 where the other row leaves single letters",
         GridOf({"XYZ#CAT", "CAT####"}), true, true, 1, 5, "CAT"},
        {"strict: the word fixed at columns 5 to 7, its letters free further left",
         GridOf({"ZZZ#CAT", "C#T####", "#A#####", "QRS####"}), true, true, 1, 5, "CAT"},
        {"simple: the same letters could spell it further left, where the check finds it first",
         GridOf({"ZZZ#CAT", "C#T####", "#A#####", "QRS####"}), false, false, 0, 0, ""},
        {"simple: no earlier place can take it", GridOf({"XYZ#CAT", "DOG####"}), false, true, 1, 5,
         "CAT"},
        {"two letters fixed, the third free", GridOf({"THE#A", "##Y##"}), true, false, 0, 0, ""},
    };
    for (const StuckCase& c : cases) {
        SCOPED_TRACE(c.Name);
        UseGrid(c.Grid);
        StuckWord stuck = FindStuckWord(c.Strict);
        EXPECT_EQ(stuck.Found, c.Stuck);
        if (c.Stuck) {
            EXPECT_EQ(stuck.Word, c.Word);
            EXPECT_EQ(stuck.ClueRow, c.ClueRow);
            EXPECT_EQ(stuck.Column, c.Column);
            SeedRandom(5);
            for (int n = 0; n < 500; ++n) {
                ScramblePuzzle();
                // SearchClues must find a word each time. ASSERT ends the test at the first clean
                // scramble, since one is enough to disprove the verdict.
                ASSERT_TRUE(SearchClues(c.Strict, nullptr)) << "scramble " << n << " is clean";
            }
        } else {
            // Here a single clean scramble proves the verdict right.
            EXPECT_TRUE(ScramblesClean(c.Strict)) << "passed as possible, yet never clean";
        }
    }
}

// The messages are those of the check, which runs before any scramble: a
// scramble that failed would name the last word found instead.
TEST_F(StuckWordsTest, TheProgramSaysWhyWithoutScrambling) {
    ScratchDirectory dir;
    // The blank line after the text ends the quote.
    std::string quotes = dir.Write("SHORT.DAT", "The cat sat\r\n\r\n");
    const std::string output = dir.Path("OUT.TXT");
    // The quote has 11 characters and takes one row at width 20. Each column then holds at most
    // one letter, and no scramble can move anything.
    BatchOutcome fixed = RunBatchWith({quotes, "-w", "20", "-o", output});
    EXPECT_EQ(fixed.Code, ExitNoCleanScramble);
    EXPECT_NE(fixed.Stderr.find("quote 1: no scramble can be clean: the word THE (grid row 1) "
                                "stands in clue row 1 at columns 1 to 3 whatever the scramble"),
              std::string::npos)
        << fixed.Stderr;
    // Without -w the program picks the width itself, so the message speaks of widths passed over
    // and gives one as an example.
    BatchOutcome chosen = RunBatchWith({quotes, "-o", output});
    EXPECT_EQ(chosen.Code, ExitNoCleanScramble);
    EXPECT_NE(chosen.Stderr.find("passed over unscrambled: a word of the quote always stands "
                                 "in their clues; at width 12, the word THE"),
              std::string::npos)
        << chosen.Stderr;
    // Both runs were given the same output path, so this one check shows that neither left a file.
    EXPECT_FALSE(std::filesystem::exists(output));
}

} // namespace
