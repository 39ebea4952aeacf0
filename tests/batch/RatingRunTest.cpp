// The rating and the kinds of answers in whole runs of the program: --level
// makes only puzzles in range and names the others, --unique=common takes the
// quote's own swaps as unique, exit code 4 for a puzzle asked to be unique
// that is not, the level on the pages, and the options' usage errors.
#include "BatchFixture.h"
#include "batch/BatchPuzzle.h"
#include "pages/PageItems.h"
#include "pages/WebPage.h"
#include <regex>

namespace {

class RatingRunTest : public BatchTest {
  protected:
    ScratchDirectory Scratch;
    std::string Output() const { return Scratch.Path("OUT.TXT"); }
    std::string Page() const { return Scratch.Path("OUT.HTM"); }
};

// Every line of the messages that holds the pattern's first group.
std::vector<std::string> Found(const std::string& messages, const std::string& pattern) {
    std::vector<std::string> found;
    const std::regex re(pattern);
    for (std::sregex_iterator m(messages.begin(), messages.end(), re), end; m != end; ++m)
        found.push_back((*m)[1]);
    return found;
}

TEST_F(RatingRunTest, LevelMakesOnlyPuzzlesInRangeAndNamesTheOthers) {
    BatchOutcome run =
        RunBatchWith({SampleQuotes, "-q", "all", "--level", "2-3", "--seed", "1", "-o", Output()});
    EXPECT_EQ(run.Code, ExitQuotesLeftOut) << run.Stderr;
    std::vector<std::string> levels = Found(run.Stderr, R"(: difficulty (\d) of 5)");
    std::vector<std::string> out = Found(run.Stderr, R"(quote (\d+): no width[^\n]*; left out)");
    EXPECT_FALSE(levels.empty());
    EXPECT_FALSE(out.empty());
    EXPECT_EQ(levels.size() + out.size(), 20u);
    for (const std::string& level : levels)
        EXPECT_TRUE(level == "2" || level == "3") << level;
    EXPECT_NE(run.Stderr.find("whose answer is unique and rated 2 to 3 of 5"), std::string::npos);
    // Each puzzle written is one of those rated in range.
    std::string text = Scratch.Read("OUT.TXT");
    EXPECT_EQ(static_cast<size_t>(std::count(text.begin(), text.end(), '\f')) + 1, levels.size());

    // At a width given, a puzzle out of range is not made.
    run = RunBatchWith({SampleQuotes, "-q", "1", "-w", "17", "--level", "2-3", "-o", Output()});
    EXPECT_EQ(run.Code, ExitNoCleanScramble);
    EXPECT_NE(run.Stderr.find("quote 1: rated 5 of 5, outside --level 2-3"), std::string::npos)
        << run.Stderr;
    // And any range, the whole one too, leaves out a puzzle that has no level.
    run = RunBatchWith({SampleQuotes, "-q", "7", "-w", "44", "--level", "1-5", "-o", Output()});
    EXPECT_EQ(run.Code, ExitNoCleanScramble);
    EXPECT_NE(run.Stderr.find("quote 7: not rated, outside --level 1-5"), std::string::npos)
        << run.Stderr;
}

TEST_F(RatingRunTest, UniqueForAReaderAndExitCodeFour) {
    // Quote 2 at width 14 has one other answer: two of its own words trading places.
    BatchOutcome strict = RunBatchWith(
        {SampleQuotes, "-q", "2", "-w", "14", "--unique", "--seed", "1", "-o", Output()});
    EXPECT_EQ(strict.Code, ExitNotUnique) << strict.Stderr;
    EXPECT_NE(strict.Stderr.find("quote 2: of the other answers, 1 own-word swap (only the "
                                 "quote's words trading places) and no other readings"),
              std::string::npos)
        << strict.Stderr;
    EXPECT_FALSE(Scratch.Read("OUT.TXT").empty()) << "the puzzle is written all the same";
    BatchOutcome common = RunBatchWith(
        {SampleQuotes, "-q", "2", "-w", "14", "--unique=common", "--seed", "1", "-o", Output()});
    EXPECT_EQ(common.Code, 0) << common.Stderr;
    EXPECT_NE(common.Stderr.find("quote 2: unique for a reader"), std::string::npos);
    // The rating alone asks for no uniqueness: exit 0, and no level.
    BatchOutcome rated =
        RunBatchWith({SampleQuotes, "-q", "2", "-w", "14", "--rate", "-o", Output()});
    EXPECT_EQ(rated.Code, 0) << rated.Stderr;
    EXPECT_NE(rated.Stderr.find("quote 2: not rated: only a puzzle with a unique answer has a "
                                "level"),
              std::string::npos);
    // The width search takes the narrowest width unique for a reader: never
    // wider than the strictly unique one.
    auto width = [&](const std::string& unique) {
        BatchOutcome run = RunBatchWith({SampleQuotes, "-q", "2", unique, "-o", Output()});
        EXPECT_EQ(run.Code, 0) << run.Stderr;
        std::vector<std::string> chosen = Found(run.Stderr, R"(quote 2: width (\d+) )");
        return chosen.empty() ? 0 : std::stoi(chosen[0]);
    };
    EXPECT_LT(width("--unique=common"), width("--unique"));
}

TEST_F(RatingRunTest, TheLevelStandsUnderThePageTitleUnlessLeftOff) {
    BatchOutcome run = RunBatchWith(
        {SampleQuotes, "-q", "14", "--rate", "--format", "html", "--seed", "1", "-o", Page()});
    ASSERT_EQ(run.Code, 0) << run.Stderr;
    std::vector<std::string> level = Found(run.Stderr, R"(quote 14: difficulty (\d) of 5)");
    ASSERT_EQ(level.size(), 1u);
    std::string page = Scratch.Read("OUT.HTM");
    EXPECT_NE(page.find("</h1>\n<p class=\"difficulty\">Difficulty " + level[0] + " of 5</p>"),
              std::string::npos);
    run = RunBatchWith({SampleQuotes, "-q", "14", "--rate", "--no-rating", "--format", "html",
                        "--seed", "1", "-o", Page()});
    ASSERT_EQ(run.Code, 0) << run.Stderr;
    EXPECT_NE(run.Stderr.find("quote 14: difficulty " + level[0]), std::string::npos);
    EXPECT_EQ(Scratch.Read("OUT.HTM").find("Difficulty"), std::string::npos);
    // The playable page's puzzle data carries it for the player to show.
    std::string problem;
    ASSERT_TRUE(LoadBatchQuotes(SampleQuotes, EncodingCp437, problem));
    LayOutBatchQuote(14, 23);
    PuzzlePage rated = CurrentPuzzlePage(1, "");
    EXPECT_EQ(WebPuzzleData(rated).find("difficulty"), std::string::npos);
    rated.Difficulty = "Difficulty 2 of 5";
    EXPECT_NE(WebPuzzleData(rated).find(",\"difficulty\":\"Difficulty 2 of 5\","),
              std::string::npos);
}

TEST_F(RatingRunTest, UsageErrors) {
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--level", "6"}, "--level: 6 is not a level from 1 to 5"},
        {{"--level", "3-2"}, "--level: 3-2 is not a level"},
        {{"--unique=maybe"}, "--unique: maybe is neither strict nor common"},
        {{"--no-rating"}, "--no-rating leaves the rating off the pages: give --rate too"},
    };
    for (const auto& [options, message] : cases) {
        std::vector<std::string> args = {SampleQuotes};
        args.insert(args.end(), options.begin(), options.end());
        BatchOutcome run = RunBatchWith(args);
        EXPECT_EQ(run.Code, ExitBadUsage) << options[0];
        EXPECT_NE(run.Stderr.find(message), std::string::npos) << run.Stderr;
    }
    // --dict goes with the rating's search as with --unique.
    EXPECT_EQ(RunBatchWith({SampleQuotes, "-q", "14", "--rate", "--dict", "/usr/share/dict/words",
                            "-o", Output()})
                  .Code,
              0);
}

} // namespace
