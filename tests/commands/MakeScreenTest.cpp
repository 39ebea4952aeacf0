// Make run headless with a fixed seed: the key that stops the scrambling is
// the first one the question reads, N starts another attempt (no reseeding),
// the finds are shown, the question texts, the empty puzzle, and where grid
// and clues stand on the screen.
#include "commands/MakeCommand.h"
#include "puzzle/ClueCheck.h"
#include "puzzle/ColumnLayout.h"
#include "puzzle/RandomSource.h"
#include "puzzle/Scrambler.h"
#include "support/PuzzleFixture.h"
#include "support/UiFixture.h"
#include "ui/Screen.h"
#include <algorithm>
#include <utility>
#include <vector>

namespace {

constexpr uint64_t Seed = 4242;

class MakeTest : public ::testing::Test {
  protected:
    std::vector<std::string> Grid;
    void TearDown() override {
        ReleaseRandomSeed();
        HeadlessSetPollLimit(100000);
    }
    void SetGrid(const std::vector<std::string>& rows) {
        Grid = rows;
        RowCount = static_cast<int>(rows.size());
        ColumnCount = RowCount ? static_cast<int>(rows[0].size()) : 0;
        for (int i = 1; i <= RowCount; ++i)
            AnswerGrid[i] = Black(rows[i - 1]);
    }
    void Start(const std::string& keys, const std::vector<std::string>& rows) {
        UiReset(keys);
        ResetPuzzleState();
        SetWorkArea(1, 2, 80, 24);
        FixRandomSeed(Seed);
        SetGrid(rows);
    }
    // Runs Make; true when it returned with every key read.
    bool Run() {
        bool ended = RunUntilKeysEnd(MakePuzzle);
        return !ended && HeadlessKeysLeft() == 0;
    }
    // The clue rows that n scrambles from the fixed seed give for the grid.
    std::vector<std::string> CluesAfter(int scrambles) {
        SetGrid(Grid);
        SeedRandom(Seed);
        TrimEdgeColumns();
        for (int k = 0; k < scrambles; ++k)
            ScramblePuzzle();
        return std::vector<std::string>(ClueGrid + 1, ClueGrid + 1 + RowCount);
    }
};

// The questions as they stand on row 25, the prompt's blank after them.
const std::string Q1 = "Clues have NO puzzle words. Accept this puzzle?  [Y]  ";
const std::string Q2 = "Simple checking done. Accept this puzzle?  [Y]  ";
const std::string Q3 = "Clues contain puzzle word CAT! Accept this puzzle?  [Y]  ";
std::string Row25Start(const std::string& text) {
    return ScreenBytes(25, 1, static_cast<int>(text.size()));
}

const std::vector<std::string> ShortWords = {"#ab#cd#ef#", "#gh#ij#kl#", "#mn#op#qr#"};

TEST_F(MakeTest, CleanCluesAskAndYesAcceptsAtOnce) {
    Start("Y", ShortWords);
    ASSERT_TRUE(Run()) << ScreenDump();
    EXPECT_EQ(Row25Start(Q1), Q1);
    EXPECT_EQ(ScreenAttr(25, 1), PromptsColor);
    std::vector<std::string> made(ClueGrid + 1, ClueGrid + 4);
    EXPECT_EQ(made, CluesAfter(1));
    EXPECT_EQ(ColumnCount, 8); // trimmed once, on both sides

    Start("<Enter>", ShortWords);
    StrictCheck = false;
    ASSERT_TRUE(Run());
    EXPECT_EQ(Row25Start(Q2), Q2);
}

TEST_F(MakeTest, NoStartsAnotherAttemptWithoutReseeding) {
    Start("NxN<Enter>", ShortWords); // x is passed over by the question
    ASSERT_TRUE(Run());
    std::vector<std::string> made(ClueGrid + 1, ClueGrid + 4);
    EXPECT_EQ(made, CluesAfter(3));
    EXPECT_NE(made, CluesAfter(1));
}

TEST_F(MakeTest, AWordInTheCluesKeepsScramblingUntilAKey) {
    // One row: each clue column holds its one letter, so CAT is always there.
    Start("", {"#CAT#"});
    HeadlessSetPollLimit(40);
    EXPECT_TRUE(RunUntilKeysEnd(MakePuzzle)); // still scrambling when the keys ran out
    EXPECT_EQ(ScreenBytes(24, 1, 80), "Found : CAT" + std::string(69, ' '));
    EXPECT_EQ(ScreenAttr(24, 1), BrightColor);
    EXPECT_EQ(ScreenBytes(25, 1, 80),
              "       Scrambling until clues are free of words. Press a key to abort ..        ");
    // Grid row 1 on screen row 3 from column (80 - 3) / 2, its find reversed;
    // the clue row below it with the find bright.
    EXPECT_EQ(ScreenBytes(3, 38, 3), "CAT");
    EXPECT_EQ(ScreenAttr(3, 38), ReverseColor);
    EXPECT_EQ(ScreenBytes(4, 38, 3), "CAT");
    EXPECT_EQ(ScreenAttr(4, 40), BrightColor);

    // The stopping key is the question's first key: Y accepts with no further key.
    Start("<Wait 5>Y", {"#CAT#"});
    ASSERT_TRUE(Run());
    EXPECT_EQ(Row25Start(Q3), Q3);
    EXPECT_EQ(ScreenBytes(24, 1, 80), std::string(80, ' '));
    EXPECT_EQ(ScreenAttr(3, 38), ReverseColor); // the last find stays shown

    Start("<Wait 3>N<Wait 3>Y", {"#CAT#"});
    ASSERT_TRUE(Run());
}

TEST_F(MakeTest, LowerCaseQuoteGetsUpperCaseClues) {
    Start("Y", {"#the#cat#sat#"});
    ASSERT_TRUE(Run());
    EXPECT_EQ(ClueGrid[1], "THE CAT SAT");
    EXPECT_EQ(FoundWord, "THE");
    EXPECT_EQ(ScreenBytes(4, 34, 11), "THE CAT SAT");
    EXPECT_EQ(ScreenBytes(3, 34, 11), Black("the#cat#sat"));
}

TEST_F(MakeTest, NoRowsOfferTheEmptyPuzzle) {
    Start("Y", {});
    ColumnCount = 30;
    ASSERT_TRUE(Run());
    EXPECT_EQ(ScreenBytes(25, 1, 28), "Clues have NO puzzle words. ");
    for (int i = 1; i <= MaxRows; ++i)
        EXPECT_TRUE(ClueGrid[i].empty());
}

TEST_F(MakeTest, TallGridsStandBesideOrUnderTheClues) {
    std::string row38, row39;
    for (int k = 0; k < 12; ++k)
        row38 += "ab#";
    row39 = row38 + "a#b";
    row38 += "ab";
    // 38 columns: grid at column 1, clues beside it at column 40.
    Start("Y", std::vector<std::string>(11, row38));
    ASSERT_TRUE(Run());
    ASSERT_EQ(ColumnCount, 38);
    for (int i = 1; i <= 11; ++i) {
        EXPECT_EQ(ScreenBytes(i + 2, 1, 38), AnswerGrid[i]) << i;
        EXPECT_EQ(ScreenBytes(i + 2, 40, 38), ClueGrid[i]) << i;
    }
    EXPECT_EQ(ScreenAttr(3, 1), BrightColor);
    EXPECT_EQ(ScreenAttr(13, 40), ReverseColor);
    EXPECT_EQ(ScreenBytes(14, 1, 80), std::string(80, ' '));

    // 39 columns: the clues take the grid's place at column 20.
    Start("Y", std::vector<std::string>(11, row39));
    ASSERT_TRUE(Run());
    ASSERT_EQ(ColumnCount, 39);
    for (int i = 1; i <= 11; ++i)
        EXPECT_EQ(ScreenBytes(i + 2, 20, 39), ClueGrid[i]) << i;
    EXPECT_EQ(ScreenAttr(3, 20), ReverseColor);
    EXPECT_EQ(ScreenBytes(3, 1, 19), std::string(19, ' '));
}

// Every pass leaves the grid as drawing it afresh and showing this pass's
// finds would: nothing highlighted by an earlier pass stays, also after
// passes with more finds than the highlights kept (SIMPLE goes on after
// finds that do not count).
std::vector<std::pair<int, int>> PassFinds; // grid row and position of found cells
void RecordGridFind(int gridRow, int gridPosition, int, int, const std::string& word) {
    for (size_t k = 0; k < word.size(); ++k)
        PassFinds.push_back({gridRow, gridPosition + static_cast<int>(k)});
}

TEST_F(MakeTest, EachPassShowsOnlyItsOwnFindsInTheGrid) {
    for (bool strict : {true, false}) {
        SCOPED_TRACE(strict ? "strict" : "simple");
        // Rows of short words of A and B after a long word the clues cannot
        // hold, every row with its words in other columns: the short words
        // stand far from the row's start and out of line with one another,
        // so SIMPLE rarely finds one at its own column and goes on.
        std::vector<std::string> rows;
        unsigned bits = 12345;
        auto draw = [&bits](unsigned n) {
            bits = bits * 1103515245u + 12345u;
            return (bits >> 16) % n;
        };
        for (int i = 0; i < 10; ++i) {
            std::string row = "#";
            for (int k = 0; k < 15 + i; ++k)
                row += static_cast<char>('C' + (i + k) % 24);
            row += '#';
            while (row.size() < 75) {
                for (unsigned k = 0, n = 3 + draw(3); k < n; ++k)
                    row += draw(2) ? 'A' : 'B';
                row += '#';
            }
            row.resize(75, '#');
            rows.push_back(row);
        }
        Start("", rows);
        StrictCheck = strict;
        StartMake();
        int mostFinds = 0;
        for (int pass = 0; pass < 40; ++pass) {
            ScrambleAndShow();
            PassFinds.clear();
            SearchClues(StrictCheck, RecordGridFind); // the same clue rows: the same finds
            mostFinds = std::max(mostFinds, static_cast<int>(PassFinds.size()) / 3);
            const int left = (80 - ColumnCount) / 2; // the grid's column, clues below it
            for (int r = 1; r <= RowCount; ++r)
                for (int c = 1; c <= ColumnCount; ++c) {
                    bool found = std::find(PassFinds.begin(), PassFinds.end(),
                                           std::make_pair(r, c)) != PassFinds.end();
                    ASSERT_EQ(ScreenAttr(r + 2, left + c - 1), found ? ReverseColor : BrightColor)
                        << "pass " << pass << " grid row " << r << " position " << c;
                }
        }
        if (!strict) {
            EXPECT_GT(mostFinds, 64) << "passes with more finds than are kept";
        }
    }
}

} // namespace
