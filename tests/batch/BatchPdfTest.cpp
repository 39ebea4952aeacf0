// The PDF page of skelvn-batch read back with poppler's tools (the page items
// in order, the clue letters, the key holding the quote's letters, the paper
// size, a long quote kept on its page), and --print to a real CUPS scheduler
// started by the test.
#include "BatchFixture.h"
#include "batch/BatchRun.h"
#include "pages/PageItems.h"
#include "support/PrintServer.h"
#include "support/SilentServer.h"
#include <chrono>

namespace {

// The letters of grid rows 1..RowCount in reading order, without the black
// squares and blanks.
std::string LettersOf(const std::string* grid) {
    std::string letters;
    for (int i = 1; i <= RowCount; ++i)
        for (char c : grid[i])
            if (static_cast<uint8_t>(c) != DelimiterChar && c != ' ') letters += c;
    return letters;
}

class BatchPdfTest : public BatchTest {
  protected:
    ScratchDirectory Scratch;
    void TearDown() override { unsetenv("PAPERSIZE"); }
};

TEST_F(BatchPdfTest, PuzzleAndKeyPagesReadBack) {
    std::string out = Scratch.Path("p.pdf");
    ASSERT_EQ(RunBatchWith({SampleQuotes, "-q", "1", "-w", "17", "--seed", "3", "--format", "pdf",
                            "--copyright", "(c) The Page", "-o", out})
                  .Code,
              0);
    std::string pdf = ReadHostFile(out);
    EXPECT_EQ(PdfInfo(pdf, "Pages"), "2");
    EXPECT_EQ(PdfInfo(pdf, "Title"), "Well done");
    std::string puzzle = PdfToText(pdf, 1, 1);
    std::string key = PdfToText(pdf, 2, 2);
    for (const std::string& part :
         {std::string("Puzzle 1: Well done"), std::string(DefaultInstructions),
          std::string("Benjamin Franklin, Poor Richard's Almanack"), std::string("(c) The Page")})
        EXPECT_NE(puzzle.find(part), std::string::npos) << part << " in\n" << puzzle;
    // The clue rows read across, row by row, then nothing of the answer.
    EXPECT_NE(WithoutBlanks(puzzle).find(LettersOf(ClueGrid)), std::string::npos) << puzzle;
    EXPECT_EQ(puzzle.find("done is"), std::string::npos);
    EXPECT_NE(key.find("Answer to puzzle 1: Well done"), std::string::npos) << key;
    EXPECT_NE(WithoutBlanks(key).find(LettersOf(AnswerGrid)), std::string::npos) << key;
    EXPECT_EQ(LettersOf(AnswerGrid), "Welldoneisbetterthanwellsaid");
}

TEST_F(BatchPdfTest, PagesInOrderOnThePaper) {
    struct Case {
        std::vector<std::string> Options;
        const char* Paper; // PAPERSIZE, the system's paper; "" for /etc/papersize
        std::vector<std::string> Headings;
        std::string Size;
    };
    const std::vector<std::string> after = {"Puzzle 1: Well done", "Answer to puzzle 1: Well done",
                                            "Puzzle 2", "Answer to puzzle 2"};
    const Case cases[] = {
        {{}, "letter", after, "612 x 792 pts (letter)"},
        {{"--paper", "a4"}, "letter", after, "595 x 842 pts (A4)"},
        {{"--paper", "letter", "--keys", "end"},
         "",
         {"Puzzle 1: Well done", "Puzzle 2", "Answer to puzzle 1: Well done", "Answer to puzzle 2"},
         "612 x 792 pts (letter)"},
        {{"--no-key"}, "a5", {"Puzzle 1: Well done", "Puzzle 2"}, "419.528 x 595.276 pts"},
    };
    std::string quotes = Scratch.Write("two.txt", "* Well done\nWell done is better than well "
                                                  "said.\n\nGo confidently in the direction of "
                                                  "your dreams.\n\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.Options) + " on " + c.Paper);
        if (*c.Paper)
            setenv("PAPERSIZE", c.Paper, 1);
        else
            unsetenv("PAPERSIZE");
        std::vector<std::string> args = AllQuotesArgs(quotes, "pdf", Scratch.Path("o.pdf"));
        args.insert(args.end(), c.Options.begin(), c.Options.end());
        ASSERT_EQ(RunBatchWith(args).Code, 0);
        std::string pdf = Scratch.Read("o.pdf");
        ASSERT_EQ(PdfInfo(pdf, "Pages"), std::to_string(c.Headings.size()));
        EXPECT_EQ(PdfInfo(pdf, "Page size"), c.Size);
        for (size_t page = 0; page < c.Headings.size(); ++page) {
            std::string text =
                PdfToText(pdf, static_cast<int>(page + 1), static_cast<int>(page + 1));
            size_t first = text.find_first_not_of(" \n");
            EXPECT_EQ(text.substr(first, text.find('\n', first) - first), c.Headings[page]);
        }
    }
}

TEST_F(BatchPdfTest, LongQuotesStayOnTheirPage) {
    // The Gettysburg Address: narrow and tall, then wide; the author below the
    // grid is still on the page, and every letter of the key.
    for (const char* width : {"44", "80"}) {
        SCOPED_TRACE(width);
        ASSERT_EQ(RunBatchWith({SampleQuotes, "-q", "7", "-w", width, "--seed", "1", "--format",
                                "pdf", "--paper", "letter", "-o", Scratch.Path("g.pdf")})
                      .Code,
                  0);
        std::string pdf = Scratch.Read("g.pdf");
        EXPECT_NE(PdfToText(pdf, 1, 1).find("Abraham Lincoln"), std::string::npos);
        EXPECT_NE(WithoutBlanks(PdfToText(pdf, 2, 2)).find(LettersOf(AnswerGrid)),
                  std::string::npos);
    }
}

TEST_F(BatchPdfTest, PrintGoesToTheQueue) {
    START_PRINT_SERVER();
    const std::vector<std::string> quote = {SampleQuotes, "-q", "1", "-w", "17", "--seed", "3"};
    auto with = [&](std::vector<std::string> more) {
        std::vector<std::string> args = quote;
        args.insert(args.end(), more.begin(), more.end());
        return RunBatchWith(args);
    };
    BatchOutcome first = with({"--print"});
    ASSERT_EQ(first.Code, 0);
    BatchOutcome second = with({"--print", "office", "--no-key"});
    ASSERT_EQ(second.Code, 0);
    // Each run says where its job went, by the queue's number of it.
    EXPECT_NE(first.Stderr.find(" as job "), std::string::npos) << first.Stderr;
    EXPECT_NE(second.Stderr.find("skelvn-batch: sent to office as job "), std::string::npos)
        << second.Stderr;
    EXPECT_NE(first.Stderr.substr(first.Stderr.rfind(' ')),
              second.Stderr.substr(second.Stderr.rfind(' ')));
    ASSERT_EQ(with({"--print=" + server.Address(), "--format", "pdf"}).Code, 0);
    // A bare --print before the quote file, last on the line, leaves it the
    // quote file; with options after it, it takes it for the queue and says so.
    ASSERT_EQ(RunBatchWith({"-w", "17", "--seed", "3", "--print", SampleQuotes}).Code, 0);
    BatchOutcome swallowed = RunBatchWith({"--print", SampleQuotes, "-w", "17"});
    EXPECT_EQ(swallowed.Code, ExitBadUsage);
    EXPECT_NE(swallowed.Stderr.find("--print took " + SampleQuotes +
                                    " for its queue: write --print=QUEUE, or the quote file first"),
              std::string::npos)
        << swallowed.Stderr;
    std::vector<std::string> jobs = server.Jobs();
    ASSERT_EQ(jobs.size(), 4u);
    EXPECT_EQ(PdfInfo(jobs[0], "Pages"), "2");
    EXPECT_EQ(PdfInfo(jobs[1], "Pages"), "1");
    EXPECT_EQ(PdfToText(jobs[2]), PdfToText(jobs[0])); // the same seed, the same pages
    EXPECT_EQ(PdfToText(jobs[3]), PdfToText(jobs[0]));
    EXPECT_NE(WithoutBlanks(PdfToText(jobs[0], 2, 2)).find("Welldoneisbetterthanwellsaid"),
              std::string::npos);

    // With -q all a quote that cannot be made is left out of the job, as out
    // of a file, and the exit code says so.
    std::string two = Scratch.Write("two.txt", "* Fits\nWell done is better than well said.\n\n"
                                               "Supercalifragilisticexpialidocious!\n\n");
    EXPECT_EQ(RunBatchWith({two, "-q", "all", "-w", "17", "--seed", "3", "--print"}).Code,
              ExitQuotesLeftOut);
    ASSERT_EQ(server.Jobs().size(), 5u);
    EXPECT_EQ(PdfInfo(server.Jobs()[4], "Pages"), "2");

    BatchOutcome missing = with({"--print=nosuch"});
    EXPECT_EQ(missing.Code, ExitBadInput);
    EXPECT_EQ(missing.Stderr, "skelvn-batch: no print queue nosuch\n");
    ASSERT_TRUE(server.Admin("cupsdisable office"));
    BatchOutcome stopped = with({"--print"});
    EXPECT_EQ(stopped.Code, 0); // held in the queue until it is started
    EXPECT_EQ(stopped.Stderr.rfind("skelvn-batch: office is stopped: the job waits in the queue "
                                   "until it is started\nskelvn-batch: sent to office as job ",
                                   0),
              0u)
        << stopped.Stderr;
    ASSERT_TRUE(server.Admin("cupsreject office"));
    BatchOutcome rejected = with({"--print"});
    EXPECT_EQ(rejected.Code, ExitBadInput);
    EXPECT_NE(rejected.Stderr.find("not accepting jobs"), std::string::npos) << rejected.Stderr;
    EXPECT_EQ(server.Jobs().size(), 6u);
}

TEST_F(BatchPdfTest, APrintServerThatNeverAnswersEndsTheRunNamingIt) {
    SilentServer silent;
    ASSERT_FALSE(silent.Port.empty());
    setenv("CUPS_SERVER", silent.Address().c_str(), 1);
    auto start = std::chrono::steady_clock::now();
    BatchOutcome hung = RunBatchWith({SampleQuotes, "-w", "17", "--print"});
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    unsetenv("CUPS_SERVER");
    EXPECT_EQ(hung.Code, ExitBadInput);
    EXPECT_EQ(hung.Stderr, "skelvn-batch: the print server " + silent.Address() +
                               " did not answer within 5 seconds\n");
    EXPECT_LT(seconds, 12.0);
}

TEST_F(BatchPdfTest, PrintOptionsThatCannotGoTogether) {
    struct Case {
        std::vector<std::string> Options;
        std::string Says;
    } cases[] = {
        {{"--print", "--format", "html"}, "--print sends the PDF page: --format html cannot go"},
        {{"--print", "-o", "x.pdf"}, "--print and --output exclude each other"},
        {{"--format", "pdf", "--paper", "legal"}, "--paper"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {SampleQuotes};
        args.insert(args.end(), c.Options.begin(), c.Options.end());
        BatchOutcome outcome = RunBatchWith(args);
        EXPECT_EQ(outcome.Code, ExitBadUsage) << testing::PrintToString(c.Options);
        EXPECT_NE(outcome.Stderr.find(c.Says), std::string::npos) << outcome.Stderr;
    }
}

} // namespace
