// The puzzles a whole run writes: the text byte for byte as the File command
// writes the same grid and clue rows, the same seed giving the same bytes,
// utf8 reading back to the text, the web page's parts, UTF-8 quote files, and
// the scramble limit.
#include "BatchFixture.h"
#include "batch/BatchPuzzle.h"
#include "batch/BatchRun.h"
#include "batch/PuzzleFormats.h"
#include "commands/OutputCommands.h"
#include "dialogs/AppState.h"
#include "platform/cp437/Cp437.h"
#include "platform/dos/Dos.h"
#include "platform/screen/Headless.h"
#include "puzzle/ClueCheck.h"
#include "puzzle/ZText.h"
#include "ui/Windows.h"
#include <cstring>

namespace {

size_t Occurrences(const std::string& text, const std::string& piece) {
    size_t n = 0;
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1))
        ++n;
    return n;
}

class BatchOutputTest : public BatchTest {
  protected:
    ScratchDirectory Scratch;
    void TearDown() override {
        while (OpenWindowCount() > 0)
            CloseTopWindow();
        DosReset();
    }
    // The File command run headless on the grid and clues the batch run left,
    // into D:\FILE.TXT, answering the key question; its bytes.
    std::string FileCommandBytes(bool withKey) {
        std::filesystem::remove(Scratch.Path("FILE.TXT"));
        DosMount('D', Scratch.Host);
        PuzzleMade = true;
        WriteKey = true;
        AppendMode = true;
        LastOutputChoice = 0;
        PuzzleFileName = "SKELVN.TXT";
        HeadlessStart(std::string("d:\\file.txt<Enter>") + (withKey ? "Y" : "N") +
                      "<Wait 100000><F10><Enter>");
        FileCommand();
        EXPECT_EQ(HeadlessKeysLeft(), 0);
        return Scratch.Read("FILE.TXT");
    }
};

TEST_F(BatchOutputTest, TextIsWhatTheFileCommandWrites) {
    struct Case {
        std::vector<std::string> Args;
        bool WithKey;
    };
    const Case cases[] = {
        {{"-q", "2", "-w", "20"}, true},
        {{"-q", "7", "-w", "50", "--no-key"}, false},
        {{"-q", "6", "-w", "18", "--copyright", "(c) 2024 Zoë"}, true},
        {{"-q", "11", "--auto-width", "--check", "simple"}, true},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{SampleQuotes, "--seed", "11", "-o", Scratch.Path("out.txt")};
        args.insert(args.end(), c.Args.begin(), c.Args.end());
        SCOPED_TRACE(args[5] + " " + args[6] + " " + args[7]);
        ASSERT_EQ(RunProgram(args), 0);
        std::string batch = Scratch.Read("out.txt");
        ASSERT_FALSE(batch.empty());
        EXPECT_EQ(batch, FileCommandBytes(c.WithKey));
        EXPECT_EQ(batch, PuzzleText(c.WithKey));
    }
}

TEST_F(BatchOutputTest, SameSeedSameBytes) {
    auto made = [&](const std::string& seed, const std::string& format) {
        EXPECT_EQ(RunProgram({SampleQuotes, "-q", "all", "--auto-width", "--seed", seed, "--format",
                              format, "-o", Scratch.Path("out")}),
                  0);
        return Scratch.Read("out");
    };
    for (const char* format : {"text", "utf8", "html"}) {
        SCOPED_TRACE(format);
        std::string first = made("42", format);
        EXPECT_EQ(made("42", format), first);
        EXPECT_NE(made("43", format), first);
    }
}

TEST_F(BatchOutputTest, AllQuotesAreFormFeedSeparatedAndUtf8ReadsBackToTheText) {
    ASSERT_EQ(RunProgram({SampleQuotes, "-q", "all", "--auto-width", "--seed", "5", "-o",
                          Scratch.Path("all.txt")}),
              0);
    ASSERT_EQ(RunProgram({SampleQuotes, "-q", "all", "--auto-width", "--seed", "5", "--format",
                          "utf8", "-o", Scratch.Path("all.utf8")}),
              0);
    std::string text = Scratch.Read("all.txt");
    std::string utf8 = Scratch.Read("all.utf8");
    EXPECT_EQ(Occurrences(text, "\f"), 19u); // 20 puzzles
    EXPECT_EQ(Occurrences(utf8, "\f"), 19u);
    EXPECT_EQ(utf8.find('\r'), std::string::npos);
    EXPECT_NE(utf8.find("│"), std::string::npos);       // the divider
    EXPECT_NE(utf8.find("Pensées"), std::string::npos); // an accented author line
    // Line by line back to CP437, joined with CR LF: the text form.
    std::string back;
    size_t start = 0;
    while (start < utf8.size()) {
        size_t end = utf8.find('\n', start);
        back += Utf8ToCp437(utf8.substr(start, end - start)) + "\r\n";
        start = end + 1;
    }
    EXPECT_EQ(back, text);
}

TEST_F(BatchOutputTest, WebPageHoldsEveryPartAndNeedsNothingFromOutside) {
    ASSERT_EQ(RunProgram({SampleQuotes, "-q", "1", "-w", "17", "--seed", "3", "--format", "html",
                          "--copyright", "(c) Puzzles & Co", "-o", Scratch.Path("one.html")}),
              0);
    std::string page = Scratch.Read("one.html");
    for (const char* outside : {"<script", "http:", "https:", "src=", "url(", "@import", "<link"})
        EXPECT_EQ(page.find(outside), std::string::npos) << outside;
    EXPECT_NE(page.find("<title>Well done</title>"), std::string::npos);
    EXPECT_NE(page.find("<h1>Puzzle 1: Well done</h1>"), std::string::npos);
    EXPECT_NE(page.find("Benjamin Franklin, Poor Richard's Almanack"), std::string::npos);
    EXPECT_NE(page.find("(c) Puzzles &amp; Co"), std::string::npos);
    EXPECT_NE(page.find("@media"), std::string::npos);
    EXPECT_NE(page.find("break-after: page"), std::string::npos);
    // One clue cell per letter, one grid and one key cell per cell.
    size_t letters = 0, blacks = 0;
    for (int i = 1; i <= RowCount; ++i)
        for (int j = 1; j <= ColumnCount; ++j)
            (static_cast<uint8_t>(AnswerGrid[i][j - 1]) == DelimiterChar ? blacks : letters)++;
    EXPECT_EQ(Occurrences(page, "<td class=\"clue\">"), letters);
    EXPECT_EQ(Occurrences(page, "<td class=\"cell\">"), letters);
    EXPECT_EQ(Occurrences(page, "<td class=\"letter\">"), letters);
    EXPECT_EQ(Occurrences(page, "<td class=\"black\">"), 2 * blacks);
    EXPECT_NE(page.find("<td class=\"letter\">W</td><td class=\"letter\">e</td>"),
              std::string::npos); // the key in the quote's own case

    ASSERT_EQ(RunProgram({SampleQuotes, "-q", "all", "--auto-width", "--seed", "3", "--format",
                          "html", "--no-key", "-o", Scratch.Path("all.html")}),
              0);
    std::string all = Scratch.Read("all.html");
    EXPECT_EQ(Occurrences(all, "<section class=\"sheet puzzle\""), 20u);
    EXPECT_EQ(Occurrences(all, "<section class=\"sheet key\""), 0u);
    EXPECT_NE(all.find("<title>Skelvane puzzles</title>"), std::string::npos);
    EXPECT_NE(all.find(": Café society</h1>"), std::string::npos);
}

// Every puzzle of a run is numbered in the order written, its key titled the
// same; the keys follow their puzzles or, with --keys end, all the puzzles.
TEST_F(BatchOutputTest, PuzzlesAndKeysAreNumberedAndPlaced) {
    std::string quotes =
        Scratch.Write("three.txt", "* Well done\nWell done is better than well said.\n\n"
                                   "Go confidently in the direction of your dreams.\n\n"
                                   "* Last\nThe early bird catches the worm, they say.\n\n");
    struct Case {
        std::vector<std::string> Options;
        std::vector<std::string> Headings; // h1 and h2 in page order
    };
    const std::vector<std::string> after = {"h1>Puzzle 1: Well done",
                                            "h2>Answer to puzzle 1: Well done",
                                            "h1>Puzzle 2",
                                            "h2>Answer to puzzle 2",
                                            "h1>Puzzle 3: Last",
                                            "h2>Answer to puzzle 3: Last"};
    const std::vector<std::string> atEnd = {
        "h1>Puzzle 1: Well done",           "h1>Puzzle 2",           "h1>Puzzle 3: Last",
        "h2>Answer to puzzle 1: Well done", "h2>Answer to puzzle 2", "h2>Answer to puzzle 3: Last"};
    const Case cases[] = {
        {{}, after},
        {{"--keys", "after"}, after},
        {{"--keys", "END"}, atEnd},
        {{"--keys", "end", "--no-key"},
         {"h1>Puzzle 1: Well done", "h1>Puzzle 2", "h1>Puzzle 3: Last"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = AllQuotesArgs(quotes, "html", Scratch.Path("n.html"));
        args.insert(args.end(), c.Options.begin(), c.Options.end());
        SCOPED_TRACE(testing::PrintToString(c.Options));
        ASSERT_EQ(RunProgram(args), 0);
        std::string page = Scratch.Read("n.html");
        std::vector<std::string> headings;
        for (size_t at = page.find("<h"); at != std::string::npos; at = page.find("<h", at + 1))
            if (page[at + 2] == '1' || page[at + 2] == '2')
                headings.push_back(page.substr(at + 1, page.find('<', at + 1) - at - 1));
        EXPECT_EQ(headings, c.Headings);
        // Every sheet is one of the headings.
        EXPECT_EQ(Occurrences(page, "<section class=\"sheet"), c.Headings.size());
    }
}

TEST_F(BatchOutputTest, InstructionsAndPaperOfThePages) {
    struct Case {
        std::vector<std::string> Options;
        std::string Instructions; // the line under each title; "" for none
        std::string Size;         // the @page rule
    };
    const Case cases[] = {
        {{}, DefaultInstructions, "size: A4; margin: 0;"},
        {{"--instructions", "Fill <the> grid & smile \xC3\xA9"},
         "Fill &lt;the&gt; grid &amp; smile \xC3\xA9",
         "size: A4;"},
        {{"--instructions", "", "--paper", "letter"}, "", "size: letter; margin: 0;"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {
            SampleQuotes, "-q",       "all",  "--auto-width", "--seed",
            "2",          "--format", "html", "-o",           Scratch.Path("i.html")};
        args.insert(args.end(), c.Options.begin(), c.Options.end());
        SCOPED_TRACE(testing::PrintToString(c.Options));
        ASSERT_EQ(RunProgram(args), 0);
        std::string page = Scratch.Read("i.html");
        EXPECT_NE(page.find(c.Size), std::string::npos);
        size_t puzzles = Occurrences(page, "<section class=\"sheet puzzle\"");
        EXPECT_EQ(Occurrences(page, "<p class=\"instructions\">"),
                  c.Instructions.empty() ? 0 : puzzles);
        if (!c.Instructions.empty()) {
            EXPECT_EQ(
                Occurrences(page, "</h1>\n<p class=\"instructions\">" + c.Instructions + "</p>"),
                puzzles);
        }
    }
    // The line is checked as the copyright notice is.
    EXPECT_EQ(RunProgram({SampleQuotes, "--instructions", "two\nlines"}), ExitBadUsage);
    EXPECT_EQ(RunProgram({SampleQuotes, "--instructions", "snow \xE2\x98\x83"}), ExitBadUsage);
    EXPECT_EQ(RunProgram({SampleQuotes, "--paper", "a5"}), ExitBadUsage);
}

// With -q all a quote that cannot be made is named with its reason and left
// out, and the others are written; exit 3 when any was left out, and nothing
// written when none was made.
TEST_F(BatchOutputTest, AllQuotesLeavesOutThoseThatCannotBeMade) {
    const std::string good1 = "Well done is better than well said.\n\n";
    const std::string never = "Aaa aaa, aaa aaa aaa aaa aaa aaa.\n\n"; // the clues spell AAA
    const std::string tooLong = std::string(85, 'x') + "\n\n";
    const std::string good2 = "* Second\nGo confidently in the direction of your dreams.\n\n";
    std::string mixed = Scratch.Write("mixed.txt", good1 + never + tooLong + good2);
    std::string bad = Scratch.Write("bad.txt", never + tooLong);
    struct Case {
        std::string Quotes;
        std::vector<std::string> Options;
        int Code;
        size_t Puzzles; // written; 0 for the old file left as it was
        std::vector<std::string> Messages;
    };
    const Case cases[] = {
        {mixed,
         {"-q", "all", "--attempts", "200"},
         3,
         2,
         {"quote 2: no width from 10 to 79 can scramble clean: at each a word of the quote always "
          "stands in the clues (at width 10, the word AAA (grid row 1) stands in clue row 1 at "
          "columns 1 to 3 whatever the scramble: each of those columns holds that one letter "
          "and no other); left out",
          "quote 3: the quote does not fit the grid at any width from 10 to 79; left out",
          "skelvn-batch: 2 of 4 quotes made; left out: quotes 2 and 3\n"}},
        // At 30 the short first quote is two rows of single-letter columns.
        {mixed,
         {"-q", "all", "-w", "30", "--attempts", "200"},
         3,
         1,
         {"skelvn-batch: quote 1: no scramble can be clean: the word WELL (grid row 1) stands in "
          "clue row 1 at columns 1 to 4 whatever the scramble",
          "skelvn-batch: quote 2: no scramble can be clean: the word AAA (grid row 1) stands in "
          "clue row 1 at columns 1 to 3",
          "quote 3: the word " + std::string(85, 'x') +
              " (85 letters) is too long for width 30, which holds words of at most 29 letters; "
              "left out",
          "1 of 4 quotes made; left out: quotes 1, 2 and 3"}},
        {bad,
         {"-q", "all", "--attempts", "200"},
         3,
         0,
         {"skelvn-batch: no quote could be made; nothing written\n"}},
        {mixed, {"-q", "2", "--attempts", "200"}, 3, 0, {"quote 2: no width from 10 to 79"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.Options) + (c.Quotes == bad ? " bad" : ""));
        std::string out = Scratch.Write("out.txt", "old");
        std::vector<std::string> args = {c.Quotes, "--seed", "4", "-o", out};
        args.insert(args.end(), c.Options.begin(), c.Options.end());
        std::string messages;
        EXPECT_EQ(RunProgram(args, &messages), c.Code);
        for (const std::string& m : c.Messages)
            EXPECT_NE(messages.find(m), std::string::npos) << m << "\nin:\n" << messages;
        std::string written = Scratch.Read("out.txt");
        if (c.Puzzles == 0) {
            EXPECT_EQ(written, "old");
        } else {
            EXPECT_EQ(Occurrences(written, "\f"), c.Puzzles - 1);
            EXPECT_NE(written.find("Second"), std::string::npos);
        }
    }
}

// The first run a user tries: every sample quote made, at a chosen width.
TEST_F(BatchOutputTest, EverySampleQuoteIsMadeWithoutOptions) {
    std::string messages;
    ASSERT_EQ(RunProgram({SampleQuotes, "-q", "all", "-o", Scratch.Path("all.txt")}, &messages), 0)
        << messages;
    EXPECT_EQ(Occurrences(Scratch.Read("all.txt"), "\f"), 19u);
    EXPECT_EQ(messages.find("left out"), std::string::npos);
    // A short quote, once one row at the fixed width of 60, gets rows to scramble.
    ASSERT_EQ(RunProgram({SampleQuotes, "-q", "1", "-o", Scratch.Path("one.txt")}, &messages), 0);
    EXPECT_NE(messages.find("quote 1: width "), std::string::npos) << messages;
    EXPECT_EQ(messages.find(" 1 rows"), std::string::npos) << messages;
}

TEST_F(BatchOutputTest, Utf8QuoteFiles) {
    std::string good = Scratch.Write(
        "good.txt", "\xEF\xBB\xBF* Café\n"
                    "Crème brûlée, señor!\n"
                    "% Zoë\n\n"
                    "\xE2\x80\x9CSo\xE2\x80\x94it\xE2\x80\x99s\xE2\x80\xA6\xE2\x80\x9D\n\n");
    std::string problem;
    ASSERT_TRUE(LoadBatchQuotes(good, EncodingUtf8, problem)) << problem;
    EXPECT_EQ(QuoteCount, 2);
    EXPECT_EQ(QuoteTitles[1], " Caf\x82");
    EXPECT_EQ(QuoteAuthors[1], " Zo\x89");
    EXPECT_EQ(std::string(QuoteSlots[1]), "Cr\x8Ame br\x96l\x82\x65, se\xA4or!\xFA");
    EXPECT_EQ(std::string(QuoteSlots[2]), "\"So-it's...\"\xFA"); // typographic to plain

    struct Case {
        const char* Bytes;
        const char* Problem;
    };
    const Case cases[] = {
        {"Fine line\nFive \xE2\x80\x9C\xE2\x82\xAC\xE2\x80\x9D\n\n",
         ": line 2, column 7: the character \xE2\x82\xAC has no CP437 form"},
        {"Snow \xE2\x98\x83 man\n\n",
         ": line 1, column 6: the character \xE2\x98\x83 has no CP437 form"},
        {"ok\n\nLatin-1 caf\xE9\n\n", ": line 3, column 12: not valid UTF-8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Problem);
        std::string path = Scratch.Write("bad.txt", c.Bytes);
        EXPECT_FALSE(LoadBatchQuotes(path, EncodingUtf8, problem));
        EXPECT_EQ(problem, path + c.Problem);
    }
    // The same bytes read as CP437 are taken as they stand.
    std::string latin = Scratch.Write("latin.txt", "caf\xE9 au lait\n\n");
    ASSERT_TRUE(LoadBatchQuotes(latin, EncodingCp437, problem));
    EXPECT_EQ(std::string(QuoteSlots[1]), "caf\xE9 au lait\xFA");
}

// The screen program's two fixtures: the UTF-8 one is told by its bytes and
// refused for its euro sign, by line and column; without it, it is read as
// the screen program reads it; the CP437 one reads as it did before.
TEST_F(BatchOutputTest, FixtureFilesByTheirOwnCoding) {
    const std::string fixtures = std::string(SKELVN_SOURCE_DIR) + "/tests/fixtures/";
    std::string problem;
    std::string utf8 = fixtures + "UTF8QUOT.TXT";
    EXPECT_FALSE(LoadBatchQuotes(utf8, EncodingAuto, problem));
    EXPECT_EQ(problem, utf8 + ": line 3, column 45: the character \u20AC has no CP437 form");

    std::string bytes = ReadHostFile(utf8);
    bytes.replace(bytes.find("\u20AC"), 3, "EUR");
    std::string noEuro = Scratch.Write("noeuro.txt", bytes);
    ASSERT_TRUE(LoadBatchQuotes(noEuro, EncodingAuto, problem)) << problem;
    EXPECT_EQ(QuoteCount, 2);
    EXPECT_EQ(std::string(QuoteSlots[1]),
              "Le caf\x82 - c'est la vie... \"M\x81\xE1iggang\" costs 5 EUR.\xFA");
    EXPECT_EQ(QuoteAuthors[1], " Zo\x89 \x8Fngstr\x94m");
    // Fixed as CP437, the same file is its bytes.
    ASSERT_TRUE(LoadBatchQuotes(noEuro, EncodingCp437, problem)) << problem;
    EXPECT_EQ(std::string(QuoteSlots[1]).substr(0, 9), "Le caf\xC3\xA9 ");

    // A byte-order mark makes a file UTF-8, so a CP437 byte in it is a fault.
    std::string marked = Scratch.Write("marked.txt", "\xEF\xBB\xBFone\n\ncaf\x82\n\n");
    EXPECT_FALSE(LoadBatchQuotes(marked, EncodingAuto, problem));
    EXPECT_EQ(problem, marked + ": line 3, column 4: not valid UTF-8");

    std::string cp437 = fixtures + "CP437QUO.DAT";
    ASSERT_TRUE(LoadBatchQuotes(cp437, EncodingAuto, problem)) << problem;
    std::string autoText = QuoteSlots[2];
    ASSERT_TRUE(LoadBatchQuotes(cp437, EncodingCp437, problem)) << problem;
    EXPECT_EQ(autoText, std::string(QuoteSlots[2]));
    EXPECT_EQ(autoText.substr(0, 5), "Stra\xE1");
}

TEST_F(BatchOutputTest, ScrambleLimit) {
    // One row: every column holds one letter, so the clues are the words.
    StringToZ("Well done is better than well said.", QuoteSlots[1]);
    ASSERT_EQ(LayOutBatchQuote(1, 60).Rows, 1);
    EXPECT_EQ(ScrambleUntilClean(50, true), 0);
    EXPECT_EQ(FoundWord, "WELL");
    // Words of fewer than three letters are never looked for.
    StringToZ("If it is to be, it is up to me.", QuoteSlots[2]);
    ASSERT_EQ(LayOutBatchQuote(2, 60).Fault, LayoutFits);
    EXPECT_EQ(ScrambleUntilClean(50, true), 1);
}

// A run keeps nothing of an earlier one in the same process: the words of a
// word list given before do not count the answers of a run without one.
TEST_F(BatchOutputTest, ARunCountsWithTheWordsItWasGivenOnly) {
    const std::string words = Scratch.Write("words", "hive\nlave\n");
    const std::vector<std::string> args = {SampleQuotes, "-q",     "2", "-w", "20",
                                           "--unique",   "--seed", "1", "-o", "/dev/null"};
    auto answers = [](const std::string& messages) {
        size_t end = messages.find(" answers");
        return end == std::string::npos ? messages : messages.substr(0, end);
    };
    std::vector<std::string> withWords = args;
    withWords.insert(withWords.end(), {"--dict", words});
    BatchOutcome before = RunBatchWith(args);
    BatchOutcome with = RunBatchWith(withWords);
    BatchOutcome after = RunBatchWith(args);
    ASSERT_EQ(before.Code, ExitNotUnique) << before.Stderr; // made, but not unique
    EXPECT_EQ(answers(before.Stderr), "skelvn-batch: quote 2: 4");
    EXPECT_EQ(answers(with.Stderr), "skelvn-batch: quote 2: 8"); // HIVE and LAVE for LIVE and HAVE
    EXPECT_EQ(answers(after.Stderr), answers(before.Stderr));
    EXPECT_EQ(answers(RunBatchWith(withWords).Stderr), answers(with.Stderr));
}

} // namespace
