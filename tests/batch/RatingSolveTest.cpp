// The difficulty rating: small grids built to need exactly one level rate so,
// each solve's steps fill the empty grid to the answer, the solve that
// --explain writes does so when replayed from its text, and the rating does
// not depend on the scramble.
#include "batch/RatingSolve.h"
#include "BatchFixture.h"
#include "batch/BatchPuzzle.h"
#include "batch/RatingWords.h"
#include "platform/cp437/Cp437.h"
#include <regex>
#include <sstream>

namespace {

// A small vocabulary: common words at level 10, rare ones at 55.
GradedWords SmallWords() {
    // Everyday words, among them the answers TAM, TIP, ACTS and TOPS of the grids below. Moving a
    // word between this list and the rare one can change the level at which a grid rates.
    const std::vector<std::string> common = {
        "CAT",  "CAR",  "COT",  "DOG",  "DOT",  "TOP",  "TON",  "ONE",  "OAT",  "ART",  "RAT",
        "TAR",  "EAT",  "TEA",  "ATE",  "SEA",  "SET",  "TOE",  "NOT",  "NET",  "TEN",  "ANT",
        "TAN",  "RED",  "ROD",  "ODE",  "SON",  "SUN",  "RUN",  "NUT",  "TOR",  "ORE",  "ROE",
        "ERA",  "EAR",  "ARE",  "OR",   "TO",   "AT",   "AN",   "ON",   "NO",   "SO",   "AS",
        "IT",   "IS",   "IN",   "SIT",  "SIN",  "TIN",  "PIT",  "PIN",  "NIP",  "TIP",  "APE",
        "PEA",  "PAN",  "NAP",  "CAP",  "PAT",  "TAP",  "SAT",  "SAD",  "DAD",  "ADD",  "MAN",
        "MAT",  "TAM",  "ARM",  "RAM",  "MAR",  "CART", "CARE", "RACE", "ACRE", "TEAR", "RATE",
        "SEAT", "EAST", "EATS", "TEAS", "NOTE", "TONE", "ONES", "NOSE", "SNOT", "TONS", "CATS",
        "CAST", "ACTS", "SCAT", "POTS", "STOP", "SPOT", "TOPS", "OPTS", "POST", "STONE"};
    // ROTE has to stay here: the level 3 case depends on its only fitting word being a rare one.
    const std::vector<std::string> rare = {"TAE", "OES", "ETA", "ORT",  "SOT",  "NOR",  "ARS",
                                           "TOD", "RET", "ERN", "TSAR", "ROTE", "TORE", "SNORE"};
    std::vector<std::string> words = common;
    words.insert(words.end(), rare.begin(), rare.end());
    // Levels run parallel to words by index, so they are built in the same order: one 10 for each
    // common word, then one 55 for each rare word.
    std::vector<uint8_t> levels(common.size(), 10);
    levels.insert(levels.end(), rare.size(), 55);
    GradedWords graded;
    GradeWords(graded, words, levels);
    return graded;
}

// The grid filled from the steps' squares alone, each square filled once.
std::vector<std::string> Replayed(const std::vector<std::string>& grid,
                                  const std::vector<RatingStep>& steps) {
    // The copy supplies only the shape. Its letters are blanked to dots below, so a letter in the
    // result can come only from a step.
    std::vector<std::string> filled = grid;
    // Rows count from 1; entry 0 of a grid is not a row and is left as it came.
    for (size_t i = 1; i < filled.size(); ++i)
        for (char& c : filled[i])
            if (static_cast<uint8_t>(c) != DelimiterChar) c = '.';
    for (const RatingStep& step : steps)
        for (const RatedSquare& square : step.Squares) {
            // Steps count rows and columns from 1. The row indexes directly, because entry 0 is
            // unused, but the column is a position in a string and loses one: square (2,1) is
            // filled[2][0].
            char& cell =
                filled[static_cast<size_t>(square.Row)][static_cast<size_t>(square.Column - 1)];
            // A dot means still empty. The check also fails for a step that writes on a delimiter,
            // since delimiters are never turned into dots.
            EXPECT_EQ(cell, '.') << "square (" << square.Row << "," << square.Column
                                 << ") filled twice";
            cell = static_cast<char>(square.Letter);
        }
    return filled;
}

// One grid with the level it must rate. Name tells why that level is needed and is shown when the
// case fails.
struct LevelCase {
    const char* Name;
    std::vector<std::string> Grid;
    int Level;
};

// The level is checked in two ways, as the rating's own figure and as the highest level among its
// steps, and the steps are then replayed to show that they really solve the grid.
TEST(RatingSolveTest, GridsBuiltForEachLevelRateSo) {
    ResetBatchState();
    const GradedWords words = SmallWords();
    const LevelCase cases[] = {
        {"every column holds one letter, once or twice", GridOf({"#AT", "SAT"}), 1},
        {"after the single columns only TIP fits the second row, a common word",
         GridOf({"#TAM", "TIP#"}), 2},
        {"only ROTE fits, a rare word", GridOf({"ROTE", "ATE#"}), 3},
        {"EAR and ERA fit the first row: both start with E", GridOf({"EAR#", "ACTS"}), 4},
        {"ARE, ERA, EAR and more fit each short row: a word is guessed",
         GridOf({"ARE#", "TOPS", "#ARE"}), 5},
    };
    for (const LevelCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Entry 0 is not a row, so a vector of three strings is a grid of two rows, and the width
        // is taken from entry 1.
        const int rows = static_cast<int>(c.Grid.size()) - 1;
        const int columns = static_cast<int>(c.Grid[1].size());
        // A grid with two answers could be solved correctly and still not match the one expected
        // below, so uniqueness is settled before the rating is looked at.
        ASSERT_TRUE(
            AnswerIsUnique(CountAnswers(c.Grid.data(), rows, columns, words.Book, {5, 2.0})));
        PuzzleRating rating = RatePuzzle(c.Grid.data(), rows, columns, words);
        ASSERT_TRUE(rating.Solved);
        EXPECT_EQ(rating.Level, c.Level);
        int highest = 0;
        for (const RatingStep& step : rating.Explained) {
            highest = std::max(highest, step.Level);
            // A step that fills nothing would be no progress, yet it could still raise the highest
            // level.
            EXPECT_FALSE(step.Squares.empty()) << step.Reason;
        }
        EXPECT_EQ(highest, c.Level);
        // Rounds must agree with the round of the last step explained.
        EXPECT_EQ(rating.Explained.back().Round, rating.Rounds);
        // The replay is compared in capitals, so the expected rows are upper-cased first.
        // Delimiters must match too.
        std::vector<std::string> upper = c.Grid;
        for (std::string& row : upper)
            row = Cp437UpperText(row);
        EXPECT_EQ(Replayed(c.Grid, rating.Explained), upper);
    }
}

// The squares of --explain's lines, "(row,column) letter", filled into the
// empty grid of the quote at that width.
TEST(RatingSolveTest, TheExplainedSolveReplayedFillsTheGridToTheAnswer) {
    ResetBatchState();
    // The puzzle itself is thrown away; only the explanation on the error stream is read.
    BatchOutcome run = RunBatchWith(
        {SampleQuotes, "-q", "13", "-w", "17", "--explain", "--seed", "1", "-o", "/dev/null"});
    ASSERT_EQ(run.Code, 0) << run.Stderr;
    ASSERT_NE(run.Stderr.find("quote 13: difficulty "), std::string::npos) << run.Stderr;
    std::string problem;
    // The quote is loaded and laid out again here, with the number and width given to the run, so
    // that AnswerGrid and RowCount hold the grid that the explained squares refer to.
    ASSERT_TRUE(LoadBatchQuotes(SampleQuotes, EncodingCp437, problem));
    LayOutBatchQuote(13, 17);
    std::vector<std::string> filled(static_cast<size_t>(RowCount) + 1);
    for (int i = 1; i <= RowCount; ++i) {
        filled[static_cast<size_t>(i)] = AnswerGrid[i];
        for (char& c : filled[static_cast<size_t>(i)])
            if (static_cast<uint8_t>(c) != DelimiterChar) c = '.';
    }
    std::istringstream lines(run.Stderr);
    std::string line;
    // The groups are row, column and letter. The letter is everything up to the next comma, so an
    // accented letter of several UTF-8 bytes is caught whole.
    const std::regex square(R"(\((\d+),(\d+)\) ([^,]+))");
    int steps = 0;
    while (std::getline(lines, line)) {
        size_t fills = line.find("; fills ");
        // rfind from position 0 tests whether the line starts with the indented "round". Other
        // lines of the error stream, and rounds that fill nothing, are skipped.
        if (line.rfind("    round ", 0) != 0 || fills == std::string::npos) continue;
        ++steps;
        // The marker "; fills " is 8 characters long. Only the text after it is searched, so a
        // square mentioned in the reason before it is not taken as filled.
        std::string rest = line.substr(fills + 8);
        for (std::sregex_iterator m(rest.begin(), rest.end(), square), end; m != end; ++m) {
            size_t row = std::stoul((*m)[1]);
            size_t column = std::stoul((*m)[2]);
            ASSERT_LT(row, filled.size());
            // Columns count from 1, so the column may equal the row's length.
            ASSERT_LE(column, filled[row].size());
            char& cell = filled[row][column - 1];
            EXPECT_EQ(cell, '.') << line;
            cell = Utf8ToCp437((*m)[3])[0];
        }
    }
    // At least four lines must have been read, so a solve told in one sweeping step would fail
    // here.
    EXPECT_GT(steps, 3);
    for (int i = 1; i <= RowCount; ++i)
        EXPECT_EQ(Hashed(filled[static_cast<size_t>(i)]), Hashed(Cp437UpperText(AnswerGrid[i])));
}

// Two seeds give other clues but the same ratings.
TEST(RatingSolveTest, TheRatingIsTheSameForAnySeed) {
    ScratchDirectory dir;
    // Runs all the quotes with one seed, returns the rating lines of the error stream and hands
    // the clue file back through clues.
    auto ratings = [&](const std::string& seed, std::string& clues) {
        // Each run starts from a fresh state, so the second cannot pass on what the first left
        // behind.
        ResetBatchState();
        BatchOutcome run = RunBatchWith({SampleQuotes, "-q", "all", "--rate", "--seed", seed, "-o",
                                         dir.Path("OUT" + seed + ".TXT")});
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile
        // in a function that returns a string.
        EXPECT_EQ(run.Code, 0) << run.Stderr;
        clues = dir.Read("OUT" + seed + ".TXT");
        std::string kept;
        std::istringstream lines(run.Stderr);
        std::string line;
        while (std::getline(lines, line))
            if (line.find("difficulty") != std::string::npos ||
                line.find("rated") != std::string::npos)
                kept += line + "\n";
        return kept;
    };
    std::string clues1, clues2;
    std::string first = ratings("1", clues1);
    // The exact count keeps the comparison below from passing on two empty texts.
    EXPECT_EQ(std::count(first.begin(), first.end(), '\n'), 20) << first;
    EXPECT_EQ(ratings("2", clues2), first);
    // Different clues prove that the seed did change the scrambles. Without this, equal ratings
    // would show nothing.
    EXPECT_NE(clues1, clues2);
}

} // namespace
