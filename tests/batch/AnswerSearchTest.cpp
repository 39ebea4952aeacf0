// The answer search: counts on small hand-made grids, a cross-check against
// plain enumeration on many random small grids (counts and alternatives),
// the two caps, and a long quote of many repeated short words answering
// well within its cap.
#include "batch/AnswerSearch.h"
#include "BatchFixture.h"
#include "batch/BatchPuzzle.h"
#include "puzzle/ClueCheck.h"
#include <algorithm>
#include <chrono>
#include <climits>
#include <cstring>
#include <map>
#include <random>

namespace {

// searchWords: the words the backtracking search tries before the solver
// takes over (0: the solver alone; LONG_MAX: the search alone).
AnswerReport Count(const std::vector<std::string>& grid, const std::vector<std::string>& words = {},
                   long cap = 1000000, double seconds = 30, bool withGridWords = true,
                   long searchWords = 20000) {
    static WordBook book;
    book = WordBook();
    AddToWordBook(book, words);
    int columns = 0;
    for (size_t i = 1; i < grid.size(); ++i)
        columns = std::max(columns, static_cast<int>(grid[i].size()));
    return CountAnswers(grid.data(), static_cast<int>(grid.size()) - 1, columns, book,
                        {cap, seconds, searchWords}, withGridWords);
}

// The runs of a row: (start, word) pairs, 0-based starts.
std::vector<std::pair<size_t, std::string>> RunsOf(const std::string& row) {
    std::vector<std::pair<size_t, std::string>> runs;
    const char black = static_cast<char>(DelimiterChar);
    for (size_t j = 0; j < row.size();) {
        if (row[j] == black) {
            ++j;
            continue;
        }
        size_t start = j;
        while (j < row.size() && row[j] != black)
            ++j;
        runs.emplace_back(start, row.substr(start, j - start));
    }
    return runs;
}

// True when a filling has the grid's black squares, each column's letters
// and only listed words in its runs.
bool IsFilling(const std::vector<std::string>& grid, const std::vector<std::string>& filling,
               const std::vector<std::string>& words) {
    if (filling.size() != grid.size()) return false;
    std::map<size_t, std::string> want, got;
    for (size_t i = 1; i < grid.size(); ++i) {
        if (filling[i].size() != grid[i].size()) return false;
        for (size_t j = 0; j < grid[i].size(); ++j) {
            bool black = grid[i][j] == static_cast<char>(DelimiterChar);
            if (black != (filling[i][j] == static_cast<char>(DelimiterChar))) return false;
            if (!black) {
                want[j] += grid[i][j];
                got[j] += filling[i][j];
            }
        }
        for (const auto& run : RunsOf(filling[i]))
            if (std::find(words.begin(), words.end(), run.second) == words.end()) return false;
    }
    for (auto& [j, letters] : want) {
        std::sort(letters.begin(), letters.end());
        std::sort(got[j].begin(), got[j].end());
        if (letters != got[j]) return false;
    }
    return true;
}

// Plain enumeration: every choice of a listed word for every run, kept when
// the columns come out right.
long Enumerate(const std::vector<std::string>& grid, const std::vector<std::string>& words) {
    struct Slot {
        size_t Row, Start, Length;
    };
    std::vector<Slot> slots;
    for (size_t i = 1; i < grid.size(); ++i)
        for (const auto& run : RunsOf(grid[i]))
            slots.push_back({i, run.first, run.second.size()});
    // Letters left per column, only to cut branches that already overspend.
    std::map<size_t, std::map<char, int>> left;
    for (size_t i = 1; i < grid.size(); ++i)
        for (size_t j = 0; j < grid[i].size(); ++j)
            if (grid[i][j] != static_cast<char>(DelimiterChar)) left[j][grid[i][j]]++;
    std::vector<std::string> filling = grid;
    long count = 0;
    auto step = [&](auto&& self, size_t k) -> void {
        if (k == slots.size()) {
            if (IsFilling(grid, filling, words)) ++count;
            return;
        }
        for (const std::string& w : words) {
            if (w.size() != slots[k].Length) continue;
            bool spendable = true;
            for (size_t p = 0; p < w.size(); ++p)
                if (--left[slots[k].Start + p][w[p]] < 0) spendable = false;
            if (spendable) {
                filling[slots[k].Row].replace(slots[k].Start, w.size(), w);
                self(self, k + 1);
            }
            for (size_t p = 0; p < w.size(); ++p)
                ++left[slots[k].Start + p][w[p]];
        }
    };
    step(step, 0);
    return count;
}

TEST_F(BatchTest, CountsOnHandMadeGrids) {
    struct Case {
        const char* What;
        std::vector<std::string> Grid;
        std::vector<std::string> Words;
        bool WithGridWords;
        long Answers;
        std::vector<std::string> Alternative;
    };
    const Case cases[] = {
        {"one answer: DOG cannot stand where CAT does",
         GridOf({"#CAT##", "##DOG#"}),
         {},
         true,
         1,
         {}},
        {"one answer although the list offers ACT and GOD",
         GridOf({"#CAT##", "##DOG#"}),
         {"ACT", "GOD", "COD"},
         true,
         1,
         {}},
        {"two answers: ON and NO swap rows over the same columns",
         GridOf({"#ON#", "#NO#"}),
         {},
         true,
         2,
         GridOf({"#NO#", "#ON#"})},
        {"two answers: TAR and ART swap, while RAT of the list fits nowhere",
         GridOf({"#TAR#", "#ART#"}),
         {"RAT"},
         true,
         2,
         GridOf({"#ART#", "#TAR#"})},
        {"one answer: over shifted columns TAR allows RAT only",
         GridOf({"#TAR##", "##RAT#"}),
         {"ART", "RAT", "TAR"},
         true,
         1,
         {}},
        {"three orders of ON, NO, ON",
         GridOf({"#ON#", "#NO#", "#ON#"}),
         {},
         true,
         3,
         GridOf({"#NO#", "#ON#", "#ON#"})},
        {"none: the list lacks the grid's word CAT",
         GridOf({"#CAT#"}),
         {"ACT", "TAC"},
         false,
         0,
         {}},
        {"lower case grid letters count as capitals",
         GridOf({"#on#", "#no#"}),
         {},
         true,
         2,
         GridOf({"#NO#", "#ON#"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        AnswerReport report = Count(c.Grid, c.Words, 1000000, 30, c.WithGridWords);
        EXPECT_EQ(report.Stop, SearchFinished);
        EXPECT_EQ(report.Answers, c.Answers);
        EXPECT_EQ(AnswerIsUnique(report), c.Answers == 1);
        if (c.Answers >= 2 && c.Alternative.size() > 1) {
            ASSERT_EQ(report.Alternative.size(), c.Grid.size());
            // The alternative is a filling other than the grid's own.
            std::vector<std::string> own = c.Grid;
            for (std::string& row : own)
                for (char& ch : row)
                    ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
            EXPECT_NE(report.Alternative, own);
            std::vector<std::string> words = c.Words;
            for (size_t i = 1; i < own.size(); ++i)
                for (const auto& run : RunsOf(own[i]))
                    words.push_back(run.second);
            EXPECT_TRUE(IsFilling(own, report.Alternative, words));
        }
        if (c.Answers <= 1 && c.WithGridWords) {
            EXPECT_TRUE(report.Alternative.empty());
        }
    }
}

TEST_F(BatchTest, AgreesWithPlainEnumerationOnRandomGrids) {
    std::mt19937 random(20240611);
    const std::string letters = "ABC";
    int nonUnique = 0;
    for (int round = 0; round < 300; ++round) {
        int rows = 2 + static_cast<int>(random() % 3);
        int columns = 4 + static_cast<int>(random() % 5);
        std::vector<std::string> grid(1);
        for (int i = 0; i < rows; ++i) {
            std::string row;
            for (int j = 0; j < columns; ++j)
                row += random() % 3 == 0 ? static_cast<char>(DelimiterChar)
                                         : letters[random() % letters.size()];
            grid.push_back(row);
        }
        std::vector<std::string> words;
        for (size_t i = 1; i < grid.size(); ++i)
            for (const auto& run : RunsOf(grid[i]))
                words.push_back(run.second);
        int extra = static_cast<int>(random() % 8);
        for (int k = 0; k < extra; ++k) {
            std::string w;
            int length = 1 + static_cast<int>(random() % 4);
            for (int t = 0; t < length; ++t)
                w += letters[random() % letters.size()];
            words.push_back(w);
        }
        std::sort(words.begin(), words.end());
        words.erase(std::unique(words.begin(), words.end()), words.end());
        SCOPED_TRACE("round " + std::to_string(round) + ": " + Hashed(grid[1]) + " / " +
                     Hashed(grid[2]));
        long expected = Enumerate(grid, words);
        for (long searchWords : {LONG_MAX, 0L}) {
            SCOPED_TRACE(searchWords == 0 ? "the solver" : "the search");
            AnswerReport report = Count(grid, words, 1000000, 30, true, searchWords);
            ASSERT_EQ(report.Stop, SearchFinished);
            ASSERT_EQ(report.Answers, expected);
            if (expected > 1) {
                EXPECT_NE(report.Alternative, grid);
                EXPECT_TRUE(IsFilling(grid, report.Alternative, words));
            }
        }
        if (expected > 1) ++nonUnique;
    }
    EXPECT_GT(nonUnique, 30); // the rounds reach the interesting cases
}

// Larger random grids than plain enumeration can take, with words of the grid
// and random others over four letters: the solver's count agrees with the
// backtracking search's, and its first alternative is a filling.
TEST_F(BatchTest, SolverAgreesWithTheSearchOnLargerRandomGrids) {
    std::mt19937 random(20261224);
    const std::string letters = "ABCD";
    int nonUnique = 0, capped = 0, solved = 0;
    for (int round = 0; round < 400; ++round) {
        int rows = 3 + static_cast<int>(random() % 6);
        int columns = 5 + static_cast<int>(random() % 8);
        std::vector<std::string> grid(1);
        for (int i = 0; i < rows; ++i) {
            std::string row;
            for (int j = 0; j < columns; ++j)
                row += random() % 4 == 0 ? static_cast<char>(DelimiterChar)
                                         : letters[random() % letters.size()];
            grid.push_back(row);
        }
        std::vector<std::string> words;
        int extra = static_cast<int>(random() % 40);
        for (int k = 0; k < extra; ++k) {
            std::string w;
            int length = 1 + static_cast<int>(random() % 5);
            for (int t = 0; t < length; ++t)
                w += letters[random() % letters.size()];
            words.push_back(w);
        }
        std::vector<std::string> all = words;
        for (size_t i = 1; i < grid.size(); ++i)
            for (const auto& run : RunsOf(grid[i]))
                all.push_back(run.second);
        SCOPED_TRACE("round " + std::to_string(round));
        AnswerReport search = Count(grid, words, 300, 30, true, LONG_MAX);
        AnswerReport solver = Count(grid, words, 300, 30, true, 0);
        // Handed over part-way, from deep in the search: the same count.
        AnswerReport handed = Count(grid, words, 300, 30, true, 7);
        ASSERT_EQ(handed.Stop, search.Stop);
        if (search.Stop == SearchFinished) {
            ASSERT_EQ(handed.Answers, search.Answers);
        }
        ASSERT_NE(search.Stop, StoppedAtTimeCap);
        ASSERT_EQ(solver.Stop, search.Stop);
        // The solver takes over as soon as the search would try a word.
        if (search.Nodes > 0) {
            EXPECT_EQ(solver.Method, SettledBySolver);
            ++solved;
        }
        if (search.Stop == SearchFinished) {
            ASSERT_EQ(solver.Answers, search.Answers);
        } else {
            ++capped;
            EXPECT_GT(solver.Answers, 300);
        }
        // A cap of exactly the count finishes; one less stops, on either way.
        if (search.Stop == SearchFinished && search.Answers > 1) {
            long n = search.Answers.get_si();
            for (long searchWords : {LONG_MAX, 0L}) {
                ASSERT_EQ(Count(grid, words, n, 30, true, searchWords).Stop, SearchFinished);
                ASSERT_EQ(Count(grid, words, n - 1, 30, true, searchWords).Stop, StoppedAtCountCap);
            }
        }
        if (search.Answers > 1) {
            ++nonUnique;
            EXPECT_TRUE(IsFilling(grid, solver.Alternative, all));
            EXPECT_NE(solver.Alternative, grid);
        }
    }
    EXPECT_GT(nonUnique, 50);
    EXPECT_GT(capped, 5);
    EXPECT_GT(solved, 100);
}

TEST_F(BatchTest, StopsAtTheCountCap) {
    // Six runs over the same columns: 6! / (3! 3!) = 20 orders of ON and NO.
    std::vector<std::string> grid = GridOf({"#ON#", "#NO#", "#ON#", "#NO#", "#ON#", "#NO#"});
    AnswerReport all = Count(grid);
    EXPECT_EQ(all.Stop, SearchFinished);
    EXPECT_EQ(all.Answers, 20);
    AnswerReport capped = Count(grid, {}, 5);
    EXPECT_EQ(capped.Stop, StoppedAtCountCap);
    EXPECT_GE(capped.Answers, 5);
    EXPECT_FALSE(AnswerIsUnique(capped));
    EXPECT_FALSE(capped.Alternative.empty());
    // The cap is the most answers still counted in full: a cap of exactly the
    // count finishes, one less stops; by the search and by the solver alike.
    for (long searchWords : {20000L, 0L}) {
        SCOPED_TRACE(searchWords);
        AnswerReport atCap = Count(grid, {}, 20, 30, true, searchWords);
        EXPECT_EQ(atCap.Stop, SearchFinished);
        EXPECT_EQ(atCap.Answers, 20);
        EXPECT_EQ(Count(grid, {}, 19, 30, true, searchWords).Stop, StoppedAtCountCap);
    }
    // A grid of one answer is counted in full under the smallest cap.
    for (long searchWords : {20000L, 0L}) {
        AnswerReport one = Count(GridOf({"#ON#"}), {}, 1, 30, true, searchWords);
        EXPECT_EQ(one.Stop, SearchFinished);
        EXPECT_EQ(one.Answers, 1);
    }
}

TEST_F(BatchTest, StopsAtTheTimeCap) {
    // Twelve rows of runs of two to four letters over A, B, C, at shifting
    // columns, with every such word listed: far too many fillings to count.
    std::mt19937 random(7);
    std::vector<std::string> grid(1);
    for (int i = 0; i < 12; ++i) {
        std::string row(1 + random() % 2, static_cast<char>(DelimiterChar));
        for (;;) {
            size_t length = 2 + random() % 3;
            if (row.size() + length + 1 > 41) break;
            for (size_t t = 0; t < length; ++t)
                row += "ABC"[random() % 3];
            row += static_cast<char>(DelimiterChar);
        }
        row.resize(41, static_cast<char>(DelimiterChar));
        grid.push_back(row);
    }
    std::vector<std::string> words{""};
    for (int length = 1; length <= 4; ++length) {
        std::vector<std::string> longer;
        for (const std::string& w : words)
            for (char c : std::string("ABC"))
                if (static_cast<int>(w.size()) == length - 1) longer.push_back(w + c);
        words.insert(words.end(), longer.begin(), longer.end());
    }
    // The backtracking search alone, handing over to the solver, the solver alone.
    for (long searchWords : {LONG_MAX, 20000L, 0L}) {
        SCOPED_TRACE(searchWords);
        auto started = std::chrono::steady_clock::now();
        AnswerReport report = Count(grid, words, 1L << 60, 0.05, true, searchWords);
        double took =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        EXPECT_EQ(report.Stop, StoppedAtTimeCap);
        EXPECT_FALSE(AnswerIsUnique(report));
        EXPECT_LT(took, 1.0);
    }
}

// Many repeated short words over many rows: the search must answer well
// within its cap, where plain backtracking takes minutes.
TEST_F(BatchTest, LongQuoteOfRepeatedShortWordsAnswersWithinItsCap) {
    const char* quotes[] = {
        "It was the best of times, it was the worst of times, it was the age of wisdom, it was "
        "the age of foolishness, it was the epoch of belief, it was the epoch of incredulity, it "
        "was the season of Light, it was the season of Darkness, it was the spring of hope, it "
        "was the winter of despair, we had everything before us, we had nothing before us, we "
        "were all going direct to Heaven, we were all going direct the other way.",
        "To be or not to be, that is the question; and so it is, and so it was, and so it will "
        "be as it is and as it was, for it is what it is and it was what it was, and we are as "
        "we are and so we go on, and on we go as we do, to and fro, up and down, in and out.",
    };
    for (const char* quote : quotes)
        for (int width : {30, 38, 46}) {
            SCOPED_TRACE(std::to_string(width) + ": " + std::string(quote).substr(0, 20));
            ResetBatchState();
            std::string text(quote);
            ASSERT_LT(text.size(), 1024u);
            std::memcpy(QuoteSlots[1], text.c_str(), text.size() + 1);
            BatchLayout layout = LayOutBatchQuote(1, width);
            ASSERT_EQ(layout.Fault, LayoutFits);
            ASSERT_GE(layout.Rows, 6);
            WordBook none;
            AnswerReport report =
                CountAnswers(AnswerGrid, RowCount, ColumnCount, none, {1L << 40, 5.0});
            EXPECT_EQ(report.Stop, SearchFinished);
            EXPECT_GE(report.Answers, 1);
            EXPECT_LT(report.Seconds, 2.0);
        }
}

} // namespace
