// The scrambler with a fixed seed, the random source, NextWord, the clue check
// under STRICT and SIMPLE, and Make's placement table.
#include "platform/cp437/Cp437.h"
#include "puzzle/ClueCheck.h"
#include "puzzle/ColumnLayout.h"
#include "puzzle/Placement.h"
#include "puzzle/RandomSource.h"
#include "puzzle/Scrambler.h"
#include "support/PuzzleFixture.h"
#include <algorithm>
#include <map>
#include <vector>

namespace {

using ScramblerTest = PuzzleTest;
using ClueCheckTest = PuzzleTest;

void SetGrid(const std::vector<const char*>& rows) {
    RowCount = static_cast<int>(rows.size());
    ColumnCount = RowCount ? static_cast<int>(std::string(rows[0]).size()) : 0;
    for (int i = 1; i <= RowCount; ++i)
        AnswerGrid[i] = Black(rows[i - 1]);
}

std::string Sorted(std::string s) {
    std::sort(s.begin(), s.end());
    return s;
}

// Every pool is the column's letter cells in upper case, shuffled, then blanks;
// every clue row is the pools' characters at its row.
void ExpectCluesMatchGrid() {
    for (int j = 1; j <= ColumnCount; ++j) {
        std::string letters;
        for (int i = 1; i <= RowCount; ++i) {
            char c = AnswerGrid[i][j - 1];
            if (c != static_cast<char>(DelimiterChar) && c != ' ')
                letters += static_cast<char>(Cp437Upper(static_cast<uint8_t>(c)));
        }
        const std::string& pool = ColumnPools[j];
        ASSERT_EQ(pool.size(), static_cast<size_t>(RowCount)) << "column " << j;
        EXPECT_EQ(Sorted(pool.substr(0, letters.size())), Sorted(letters)) << "column " << j;
        EXPECT_EQ(pool.substr(letters.size()), std::string(RowCount - letters.size(), ' '))
            << "column " << j;
        for (int i = 1; i <= RowCount; ++i)
            EXPECT_EQ(ClueGrid[i][j - 1], pool[i - 1]);
    }
    for (int i = 1; i <= RowCount; ++i)
        EXPECT_EQ(ClueGrid[i].size(), static_cast<size_t>(ColumnCount));
    EXPECT_TRUE(ClueGrid[RowCount + 1].empty());
    EXPECT_TRUE(ColumnPools[ColumnCount + 1].empty());
}

TEST_F(ScramblerTest, CluesAreThePermutedUpperCaseLettersOfEachColumn) {
    ZText text;
    StringToZ("Four score and seven years ago our fathers brought forth on this continent, a "
              "new nation, conceived in liberty, and dedicated to the proposition.",
              text);
    ZAppend(text, std::string(1, static_cast<char>(DelimiterChar)), text);
    PrepareQuote(text);
    RowCount = LayOutQuote(text, 20);
    ColumnCount = 20;
    TrimEdgeColumns();
    SeedRandom(12345);
    ScramblePuzzle();
    ExpectCluesMatchGrid();

    // The shuffle moves letters: over a few scrambles some pool differs from
    // its column read top to bottom.
    bool moved = false;
    for (int pass = 0; pass < 5 && !moved; ++pass) {
        ScramblePuzzle();
        for (int j = 1; j <= ColumnCount; ++j) {
            std::string column;
            for (int i = 1; i <= RowCount; ++i) {
                char c = AnswerGrid[i][j - 1];
                if (c != static_cast<char>(DelimiterChar))
                    column += static_cast<char>(Cp437Upper(static_cast<uint8_t>(c)));
            }
            if (ColumnPools[j].substr(0, column.size()) != column) moved = true;
        }
    }
    EXPECT_TRUE(moved);
}

TEST_F(ScramblerTest, ColumnsWithOneLetterAndWithNone) {
    SetGrid({"#ab#", "#c##", "##\x82#"});
    SeedRandom(7);
    ScramblePuzzle();
    ExpectCluesMatchGrid();
    EXPECT_EQ(ColumnPools[1], "   ");
    EXPECT_EQ(ColumnPools[4], "   ");
    EXPECT_EQ(Sorted(ColumnPools[3]), Sorted("B\x90 ")); // e-acute upper-cased too
    EXPECT_EQ(ClueGrid[3], "    ");
}

TEST_F(ScramblerTest, ControlCharacterCellsStayInTheClues) {
    // A tab inside a quote line is a letter cell of its word; wherever the
    // shuffle puts it, it stays among the column's clue letters.
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        SeedRandom(seed);
        std::string clue = ScrambleColumn(Black("#a#\tb"));
        EXPECT_EQ(Sorted(clue), Sorted("\tAB")) << seed;
    }
}

// Swapping position k with a position drawn from 1..n, for k = 1..n, takes
// each of the n^n draw sequences equally often; for three letters 4, 5 or 5 of
// the 27 sequences end in each order. The counts tell this shuffle from a
// uniform one (4.5 each) and from one that draws from too few positions.
TEST_F(ScramblerTest, ShuffleGivesEachOrderAsOftenAsItsDrawSequences) {
    const std::map<std::string, int> sequences = {{"ABC", 4}, {"ACB", 5}, {"BAC", 5},
                                                  {"BCA", 5}, {"CAB", 4}, {"CBA", 4}};
    const int rounds = 1000;
    std::map<std::string, int> seen;
    SeedRandom(31);
    for (int k = 0; k < 27 * rounds; ++k)
        ++seen[ScrambleColumn("abc")];
    for (const auto& [order, count] : sequences)
        EXPECT_NEAR(seen[order], count * rounds, 200) << order;
    EXPECT_EQ(seen.size(), sequences.size());
}

TEST_F(ScramblerTest, EveryLetterReachesEveryPosition) {
    const std::string letters = "ABCDEFG";
    SeedRandom(5);
    for (size_t n = 2; n <= letters.size(); ++n) {
        std::string column = letters.substr(0, n);
        std::vector<std::vector<int>> placed(n, std::vector<int>(n, 0));
        for (int k = 0; k < 400 * static_cast<int>(n); ++k) {
            std::string pool = ScrambleColumn(column);
            ASSERT_EQ(Sorted(pool), column);
            for (size_t at = 0; at < n; ++at)
                ++placed[static_cast<size_t>(pool[at] - 'A')][at];
        }
        for (size_t letter = 0; letter < n; ++letter)
            for (size_t at = 0; at < n; ++at)
                EXPECT_GT(placed[letter][at], 0)
                    << column[letter] << " never at position " << at + 1 << " of " << n;
    }
}

TEST_F(ScramblerTest, SameSeedSameClues) {
    SetGrid({"#abcdefgh#", "#ijklmnop#", "#qrstuvwx#"});
    FixRandomSeed(99);
    SeedRandomFromClock();
    ScramblePuzzle();
    std::vector<std::string> first(ClueGrid + 1, ClueGrid + 4);
    SeedRandomFromClock();
    ScramblePuzzle();
    EXPECT_EQ(std::vector<std::string>(ClueGrid + 1, ClueGrid + 4), first);
    ReleaseRandomSeed();
}

TEST_F(ScramblerTest, NoRowsGiveEmptyCluesAndPools) {
    SetGrid({});
    ColumnCount = 12;
    ScramblePuzzle();
    for (int j = 1; j <= MaxColumns; ++j)
        EXPECT_TRUE(ColumnPools[j].empty());
    for (int i = 1; i <= MaxRows; ++i)
        EXPECT_TRUE(ClueGrid[i].empty());
    EXPECT_FALSE(SearchClues(true, nullptr));
}

TEST(RandomSource, DrawsEveryValueEvenly) {
    SeedRandom(2024);
    for (int n : {1, 2, 3, 7, 22}) {
        std::map<int, int> seen;
        const int draws = 2000 * n;
        for (int k = 0; k < draws; ++k)
            ++seen[RandomInt(n)];
        ASSERT_EQ(seen.size(), static_cast<size_t>(n)) << n;
        EXPECT_EQ(seen.begin()->first, 1);
        EXPECT_EQ(seen.rbegin()->first, n);
        // Each count within 15% of 2000: far outside what chance gives.
        for (auto [value, count] : seen)
            EXPECT_NEAR(count, 2000, 300) << n << ":" << value;
    }
    EXPECT_EQ(RandomInt(0), 0);
}

TEST(NextWordTest, TakesWordsAndKeepsTheRest) {
    LoadWorkingSettings();
    std::string row = Black("##ONE#TWO##THREE");
    std::string word;
    std::vector<std::string> words;
    while (NextWord(row, word))
        words.push_back(word);
    EXPECT_EQ(words, (std::vector<std::string>{"ONE", "TWO", "THREE"}));
    EXPECT_TRUE(row.empty());

    row = Black("AB#CD#");
    ASSERT_TRUE(NextWord(row, word));
    EXPECT_EQ(word, "AB");
    EXPECT_EQ(row, Black("#CD#"));
    row = Black("###");
    EXPECT_FALSE(NextWord(row, word));
}

struct Find {
    int GridRow, GridPosition, ClueRow, CluePosition;
    std::string Word;
};
std::vector<Find> Finds;
void RecordFind(int gridRow, int gridPosition, int clueRow, int cluePosition,
                const std::string& word) {
    Finds.push_back({gridRow, gridPosition, clueRow, cluePosition, word});
}

struct CheckCase {
    const char* Name;
    std::vector<const char*> Grid;
    std::vector<const char*> Clues;
    bool Strict;
    bool Expected;
    const char* Found; // FoundWord afterwards
    int FindCount;
};

TEST_F(ClueCheckTest, StrictAndSimple) {
    CheckCase cases[] = {
        {"strict: inside a longer run",
         {"#THE#CATS#", "#########"},
         {"QTHEXCZZZ", "         "},
         true,
         true,
         "THE",
         1},
        {"simple: elsewhere is shown, passes",
         {"#THE#CATS#", "#########"},
         {"QQTHEXZZZ", "         "},
         false,
         false,
         "THE",
         1},
        {"simple: at the word's own column",
         {"#THE#CATS#", "#########"},
         {"         ", "ZTHEZZZZZ"},
         false,
         true,
         "THE",
         1},
        {"lower-case quote against upper-case clues",
         {"#the#cats#"},
         {"ZZZZZCATS"},
         false,
         true,
         "CATS",
         1},
        {"words under three letters never found",
         {"#AN#IT#OX#"},
         {"ANITOXANI"},
         true,
         false,
         "",
         0},
        {"twice in a row: first occurrence counts",
         {"#CAT#DOG#CAT#"},
         {"ZZZZZZZZZCATZ"},
         false,
         false,
         "CAT",
         2},
        {"twice in a row: found at the first place",
         {"#CAT#DOG#CAT#"},
         {"ZCATZZZZZZZZZ"},
         false,
         true,
         "CAT",
         1},
        {"first occurrence in the clue row", {"#DOG#"}, {"DOGDOG"}, false, false, "DOG", 1},
        {"clean clues", {"#THE#CATS#"}, {"SCTAHETCZ"}, true, false, "", 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.Name);
        SetGrid(c.Grid);
        for (int j = 1; j <= RowCount; ++j)
            ClueGrid[j] = c.Clues[j - 1];
        FoundWord.clear();
        Finds.clear();
        EXPECT_EQ(SearchClues(c.Strict, RecordFind), c.Expected);
        EXPECT_EQ(FoundWord, c.Found);
        EXPECT_EQ(static_cast<int>(Finds.size()), c.FindCount);
    }
}

TEST_F(ClueCheckTest, FindReportsBothPositions) {
    SetGrid({"#OX#BIRD#", "#HEN#EGG#"});
    ClueGrid[1] = "ZZZZZZZZZ";
    ClueGrid[2] = "ZZZZZZEGG";
    Finds.clear();
    EXPECT_FALSE(SearchClues(false, RecordFind));
    ASSERT_EQ(Finds.size(), 1u);
    EXPECT_EQ(Finds[0].GridRow, 2);
    EXPECT_EQ(Finds[0].GridPosition, 6);
    EXPECT_EQ(Finds[0].ClueRow, 2);
    EXPECT_EQ(Finds[0].CluePosition, 7);
}

TEST(PlacementTest, Table) {
    struct {
        int Rows, Columns;
        int GridColumn, ClueColumn, ClueTop;
        bool Over;
    } cases[] = {
        {11, 38, 1, 40, 3, false}, {11, 39, 20, 20, 3, true},  {10, 60, 10, 10, 13, false},
        {1, 80, 1, 1, 4, false},   {22, 10, 20, 50, 3, false}, {0, 0, 40, 40, 3, false},
    };
    for (auto& c : cases) {
        PuzzlePlacement p = ComputePlacement(c.Rows, c.Columns);
        EXPECT_EQ(p.GridColumn, c.GridColumn) << c.Rows << "x" << c.Columns;
        EXPECT_EQ(p.ClueColumn, c.ClueColumn) << c.Rows << "x" << c.Columns;
        EXPECT_EQ(p.ClueTop, c.ClueTop) << c.Rows << "x" << c.Columns;
        EXPECT_EQ(p.CluesOverGrid, c.Over) << c.Rows << "x" << c.Columns;
    }
}

} // namespace
