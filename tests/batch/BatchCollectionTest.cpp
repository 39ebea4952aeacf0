// Whole collections through a run of the program: 2,000 quotes made and
// numbered, each cut named and the quote left out (or made with --cut),
// choosing quotes by letters, words, author and tags with a count and a
// reproducible shuffle, dated titles across a month's end, the output format
// from the file's extension, --quiet, a fortune file, standard input and a
// folder given as input.
#include "BatchFixture.h"
#include "ui/TextUtil.h"
#include <fcntl.h>
#include <unistd.h>

namespace {

// Drives the whole batch program in-process through RunProgram and judges each run by its exit
// code, its standard error and the file it wrote. A test writes a quote file to the scratch
// directory, runs the program on it, reads the output back and usually cuts it into puzzles with
// Titles. MadeUpQuote supplies the larger collections, and the choosing tests count on the bounds
// it sets for letters and word length. Fixed seeds make a run repeatable. The locale setting and
// standard input belong to the whole process, so the tests that change them put them right again.
class BatchCollectionTest : public BatchTest {
  protected:
    // Googletest builds a new fixture object for each test, so each test gets a ScratchDirectory
    // of its own and can reuse names such as out.txt.
    ScratchDirectory Scratch;
};

// The title lines of a text output (the first line of each puzzle).
std::vector<std::string> Titles(const std::string& text) {
    // The list has one more entry than the text has form feeds, so its size counts puzzles: 19
    // feeds give 20 titles. Empty text still gives one empty title.
    std::vector<std::string> titles;
    size_t start = 0;
    for (;;) {
        // If no line end follows, find returns npos and the count becomes huge; substr then stops
        // at the end of the text, so the rest is taken as the title.
        titles.push_back(text.substr(start, text.find("\r\n", start) - start));
        size_t feed = text.find('\f', start);
        if (feed == std::string::npos) break;
        start = feed + 1;
    }
    return titles;
}

// A quote of made-up words, different for each n.
std::string MadeUpQuote(int n) {
    // Each syllable has two or three letters and a word has two or three syllables, so words run
    // from 4 to 9 letters. The length tests below rely on both ends.
    static const char* const syllables[] = {"ka",  "lo", "mi",  "ter", "sun", "va",  "ro",  "pel",
                                            "dis", "ne", "bor", "fa",  "gu",  "lin", "hor", "ze"};
    std::string text;
    // Unsigned arithmetic wraps by definition where int would overflow. The same n therefore gives
    // the same quote in every run.
    unsigned x = static_cast<unsigned>(n) * 2654435761u;
    // From 6 to 12 words: n = 7 gives 6, n = 13 gives 12. The shortest quote possible has 6 words
    // of 4 letters, 24 in all; the longest has 12 words of 9 letters, 120 characters with spaces
    // and full stop, so it stays below the 255 characters kept of a line.
    int words = 6 + n % 7;
    for (int w = 0; w < words; ++w) {
        if (w > 0) text += ' ';
        int length = 2 + static_cast<int>((x >> 7) % 2);
        for (int s = 0; s < length; ++s) {
            // The low bits of a generator of this kind repeat after a short cycle, so the syllable
            // is picked from bit 16 upward.
            x = x * 1103515245u + 12345u;
            text += syllables[(x >> 16) % 16];
        }
    }
    return text + ".";
}

// No width is given, so the program finds one for each quote, and the run must still end with code
// 0. Any quote left out would change the exit code, the count of titles and the numbers after it.
TEST_F(BatchCollectionTest, TwoThousandQuotesAreAllMadeAndNumbered) {
    std::string file;
    for (int n = 1; n <= 2000; ++n)
        file += "* Number " + std::to_string(n) + "\n" + MadeUpQuote(n) + "\n% Writer " +
                std::to_string(n) + (n < 2000 ? "\n\n" : ""); // the last has no empty line
    std::string quotes = Scratch.Write("q2000.txt", file);
    std::string messages;
    ASSERT_EQ(
        RunProgram({quotes, "-q", "all", "--seed", "1", "--quiet", "-o", Scratch.Path("all.txt")},
                   &messages),
        0)
        << messages;
    // With --quiet and nothing wrong, standard error stays empty, so any text here is an
    // unexpected complaint.
    EXPECT_EQ(messages, "");
    // Every one, in the file's order.
    std::vector<std::string> titles = Titles(Scratch.Read("all.txt"));
    // An assertion rather than an expectation: the loop below indexes up to 1999 and must not run
    // on a shorter list.
    ASSERT_EQ(titles.size(), 2000u);
    // The title keeps the space that followed the asterisk in the quote file, hence the leading
    // space.
    for (int n = 1; n <= 2000; ++n)
        ASSERT_EQ(titles[static_cast<size_t>(n - 1)], " Number " + std::to_string(n));
}

// Quote 1 is sound, quote 2 is one line that is too long and quote 3 needs too many rows. The same
// file is run without and then with --cut, so only the option accounts for the different exit code
// and messages.
TEST_F(BatchCollectionTest, EachCutIsNamedAndTheQuoteLeftOutUnlessCutIsGiven) {
    // Three characters a hundred times make the 300 of the message. Words of two letters are never
    // looked for in the clues, so they cannot spoil a scramble.
    std::string words;
    for (int i = 0; i < 100; ++i)
        words += "ab ";
    // Each line has 69 characters, so the eight hold 552, more than the 440 cells of 22 rows of
    // 20. No line comes near the limit of 255, so only the rows run out.
    std::string tall;
    for (int i = 0; i < 8; ++i)
        tall += "we go up to it as he is on my way so do an ox by me we go up to it as\n";
    std::string quotes = Scratch.Write("cuts.txt", "Well done is better than well said.\n\n" +
                                                       words + "\n\n" + tall);
    std::string messages;
    EXPECT_EQ(
        RunProgram({quotes, "-q", "all", "-w", "20", "--seed", "1", "-o", Scratch.Path("out.txt")},
                   &messages),
        ExitQuotesLeftOut);
    EXPECT_NE(messages.find(quotes + ": quote 2, line 3: the line has 300 characters; the first "
                                     "255 are kept; left out (--cut makes it from what was kept)"),
              std::string::npos)
        << messages;
    EXPECT_NE(messages.find(quotes + ": quote 3 needs more than 22 rows at width 20; give a wider "
                                     "width; left out (--cut makes it from its first 22 rows)"),
              std::string::npos)
        << messages;
    EXPECT_NE(messages.find("1 of 3 quotes made; left out: quotes 2 and 3"), std::string::npos);

    EXPECT_EQ(RunProgram({quotes, "-q", "all", "-w", "20", "--seed", "1", "--cut", "-o",
                          Scratch.Path("out.txt")},
                         &messages),
              0)
        << messages;
    EXPECT_NE(messages.find("quote 2, line 3: the line has 300 characters; the first 255 are "
                            "kept; made from what was kept"),
              std::string::npos)
        << messages;
    EXPECT_NE(messages.find("quote 3 needs more than 22 rows at width 20; made from its first 22 "
                            "rows, "),
              std::string::npos)
        << messages;
    // The quotes have no titles of their own; only the number of puzzles counts here.
    EXPECT_EQ(Titles(Scratch.Read("out.txt")).size(), 3u);

    // A character with no CP437 form leaves its quote out, named by line and column, and
    // fails a run of that quote alone.
    std::string snow = Scratch.Write("snow.txt", "A snow \xE2\x98\x83 man.\n\nWell done is "
                                                 "better than well said.\n");
    // The snowman comes after "A snow ", which is seven characters, and so stands in column 8. The
    // second quote is still made, so the output holds one puzzle.
    EXPECT_EQ(RunProgram({snow, "-q", "all", "-o", Scratch.Path("snow.out")}, &messages),
              ExitQuotesLeftOut);
    EXPECT_NE(messages.find(snow + ": quote 1, line 1, column 8: the character \xE2\x98\x83 has "
                                   "no CP437 form; left out"),
              std::string::npos)
        << messages;
    EXPECT_EQ(Titles(Scratch.Read("snow.out")).size(), 1u);
    EXPECT_EQ(RunProgram({snow, "-q", "1"}, &messages), ExitBadInput);
    // Compared whole: for a single quote the message gives the file, line and column without a
    // quote number, and nothing else is said.
    EXPECT_EQ(messages, "skelvn-batch: " + snow +
                            ": line 1, column 8: the character \xE2\x98\x83 has no CP437 form\n");

    // One quote asked for and cut: nothing is written.
    EXPECT_EQ(RunProgram({quotes, "-q", "2", "-w", "20", "-o", Scratch.Path("one.txt")}, &messages),
              ExitQuotesLeftOut);
    EXPECT_FALSE(std::filesystem::exists(Scratch.Path("one.txt")));
}

TEST_F(BatchCollectionTest, QuotesAreChosenCountedAndShuffledAlike) {
    // Quote n: n letters-ish of words, an author on the even ones, tags on every third.
    std::string file;
    for (int n = 1; n <= 30; ++n) {
        file += "* Q" + std::to_string(n) + "\n";
        if (n % 3 == 0) file += "# tags: Third, any\n";
        if (n % 2 == 0) file += "% Someone\n";
        file += MadeUpQuote(n) + (n == 7 ? " extraordinarily" : "") + "\n\n";
    }
    file += "* Q31\nTiny quote here.\n"; // 13 letters: every other quote has 24 or more
    std::string quotes = Scratch.Write("choose.txt", file);
    // Runs the program with extra options and returns the trimmed titles in output order. No -q is
    // given, because the choosing options pick from the whole file. The exit code is checked with
    // EXPECT, since a googletest ASSERT cannot be used in a function that returns a value.
    auto titles = [&](std::vector<std::string> more) {
        std::vector<std::string> args{quotes,    "--seed", "1",
                                      "--quiet", "-o",     Scratch.Path("o.txt")};
        args.insert(args.end(), more.begin(), more.end());
        std::string messages;
        EXPECT_EQ(RunProgram(args, &messages), 0) << messages;
        std::vector<std::string> got = Titles(Scratch.Read("o.txt"));
        for (std::string& t : got)
            t = Trim(t);
        return got;
    };
    using Names = std::vector<std::string>;
    // Even numbers have an author and multiples of three have the tags, so both conditions
    // together leave the multiples of six.
    EXPECT_EQ(titles({"--with-author", "--tag", "third"}),
              (Names{"Q6", "Q12", "Q18", "Q24", "Q30"}));
    // The file spells the tag "Third", so case does not matter in the match. The count then keeps
    // the first two in file order.
    EXPECT_EQ(titles({"--tag", "THIRD", "--tag", "any", "--count", "2"}), (Names{"Q3", "Q6"}));
    // Made-up words reach 9 letters at most; only quote 7 has the 15 letters of "extraordinarily".
    EXPECT_EQ(titles({"--longest-word", "15-"}), (Names{"Q7"}));
    // Q31 has 4 + 5 + 4 = 13 letters. The next two ranges end at 13 and begin at 14, which shows
    // that the bounds are inclusive and that together they cover all 31 quotes.
    EXPECT_EQ(titles({"--letters", "10-14"}), (Names{"Q31"}));
    EXPECT_EQ(titles({"--letters", "-13"}), (Names{"Q31"}));
    EXPECT_EQ(titles({"--letters", "14-"}).size(), 30u);
    Names shuffled = titles({"--shuffle", "42", "--count", "10"});
    EXPECT_EQ(shuffled.size(), 10u);
    // The options are given in the other order too: where --count stands must not change which
    // quotes are drawn.
    EXPECT_EQ(titles({"--count", "10", "--shuffle", "42"}), shuffled); // the same seed, the same
    EXPECT_NE(titles({"--shuffle", "43", "--count", "10"}), shuffled);
    EXPECT_NE(shuffled, (Names{"Q1", "Q2", "Q3", "Q4", "Q5", "Q6", "Q7", "Q8", "Q9", "Q10"}));

    std::string messages;
    // A tag takes one word: the quote file after it stays the quote file.
    EXPECT_EQ(RunProgram({"--tag", "third", quotes, "--count", "1", "-o", Scratch.Path("t.txt")},
                         &messages),
              0)
        << messages;
    // An empty choice is bad input, since the options are well formed but fit no quote. A count
    // beside an explicit -q and a range that runs backwards are bad usage.
    EXPECT_EQ(RunProgram({quotes, "--letters", "5000-"}, &messages), ExitBadInput);
    EXPECT_NE(messages.find("no quote is left to make: none is chosen (of 31 quotes)"),
              std::string::npos)
        << messages;
    EXPECT_EQ(RunProgram({quotes, "-q", "3", "--count", "2"}, &messages), ExitBadUsage);
    EXPECT_EQ(RunProgram({quotes, "--letters", "9-4"}, &messages), ExitBadUsage);
    EXPECT_NE(messages.find("--letters: 9-4 is not a range"), std::string::npos) << messages;
}

TEST_F(BatchCollectionTest, DatesAcrossAMonthsEndStampTheTitles) {
    // The day and month names follow the locale, so it is fixed before the first run; otherwise
    // the expected titles would depend on the machine.
    setenv("LC_ALL", "C", 1);
    std::string file;
    for (int n = 1; n <= 4; ++n)
        file += (n == 4 ? "* Own title\n" : "") + MadeUpQuote(n) + "\n\n";
    std::string quotes = Scratch.Write("dated.txt", file);
    struct Case {
        const char* First;
        const char* Every;
        // This member hides the function Titles only inside the struct, so the loop below can
        // still call the function.
        std::vector<std::string> Titles;
    };
    // Quote 4 has a title of its own, which follows the date after a dash. From Friday 29 January
    // the weekday step passes over the 30th and 31st to Monday. 2028 is a leap year, so a week
    // after 22 February is the 29th and the next is 7 March.
    const Case cases[] = {
        {"2027-01-30",
         "day",
         {"Saturday 30 January 2027", "Sunday 31 January 2027", "Monday 1 February 2027",
          "Tuesday 2 February 2027 - Own title"}},
        {"2027-01-29",
         "weekday",
         {"Friday 29 January 2027", "Monday 1 February 2027", "Tuesday 2 February 2027",
          "Wednesday 3 February 2027 - Own title"}},
        {"2027-01-30",
         "weekday", // a Saturday: from the Monday after
         {"Monday 1 February 2027", "Tuesday 2 February 2027", "Wednesday 3 February 2027",
          "Thursday 4 February 2027 - Own title"}},
        {"2028-02-22",
         "week",
         {"Tuesday 22 February 2028", "Tuesday 29 February 2028", "Tuesday 7 March 2028",
          "Tuesday 14 March 2028 - Own title"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.First) + " " + c.Every);
        std::string messages;
        ASSERT_EQ(RunProgram({quotes, "-q", "all", "--seed", "1", "--dates", c.First, "--every",
                              c.Every, "-o", Scratch.Path("d.txt")},
                             &messages),
                  0)
            << messages;
        EXPECT_EQ(Titles(Scratch.Read("d.txt")), c.Titles);
    }
    // A locale the C library does not have names the days in English.
    setenv("LC_ALL", "xx_XX.UTF-8", 1);
    // Without --every the step is one day: the second puzzle falls on the day after 31 December,
    // in the new year.
    ASSERT_EQ(RunProgram({quotes, "-q", "all", "--seed", "1", "--dates", "2027-12-31", "-o",
                          Scratch.Path("d.txt")}),
              0);
    EXPECT_EQ(Titles(Scratch.Read("d.txt"))[1], "Saturday 1 January 2028");
    std::string messages;
    // 2027 is not a leap year, so 29 February is refused although the text has the form of a date.
    // Below, --every without --dates is refused as well.
    EXPECT_EQ(RunProgram({quotes, "--dates", "2027-02-29"}, &messages), ExitBadUsage);
    EXPECT_NE(messages.find("--dates: 2027-02-29 is not a date"), std::string::npos) << messages;
    EXPECT_EQ(RunProgram({quotes, "--every", "week"}, &messages), ExitBadUsage);
    unsetenv("LC_ALL");
}

TEST_F(BatchCollectionTest, TheOutputFilesExtensionTellsTheFormat) {
    struct Case {
        const char* Name;
        const char* Starts;
    };
    // The extension is matched whatever its case, and .htm counts as .html.
    const Case cases[] = {{"p.pdf", "%PDF-"},
                          {"p.html", "<!DOCTYPE html>"},
                          {"P.HTM", "<!DOCTYPE html>"},
                          {"p.txt", " Well done\r\n"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_EQ(RunProgram({SampleQuotes, "-q", "1", "-w", "20", "--seed", "1", "-o",
                              Scratch.Path(c.Name)}),
                  0);
        // Searching backwards from position 0 can match only at the very start, so this tests the
        // first bytes of the file.
        EXPECT_EQ(Scratch.Read(c.Name).rfind(c.Starts, 0), 0u);
    }
    std::string messages;
    EXPECT_EQ(
        RunProgram({SampleQuotes, "-o", Scratch.Path("x.pdf"), "--format", "text"}, &messages),
        ExitBadUsage);
    EXPECT_NE(messages.find("names a pdf file: --format text cannot go with it"), std::string::npos)
        << messages;
    // The clash is found before any output is written, so no file is left behind.
    EXPECT_FALSE(std::filesystem::exists(Scratch.Path("x.pdf")));
    // utf8 is text, the playable page a web page: they go with their names.
    EXPECT_EQ(
        RunProgram({SampleQuotes, "-w", "20", "-o", Scratch.Path("u.txt"), "--format", "utf8"}), 0);
    EXPECT_EQ(
        RunProgram({SampleQuotes, "-w", "20", "-o", Scratch.Path("w.html"), "--format", "web"}), 0);
}

TEST_F(BatchCollectionTest, QuietLeavesOutThePerPuzzleLinesOnly) {
    std::string messages;
    // Quote 7 has no unique width: both runs end with exit code 4.
    ASSERT_EQ(RunProgram({SampleQuotes, "-q", "all", "--seed", "1", "--unique", "-o",
                          Scratch.Path("a.txt")},
                         &messages),
              ExitNotUnique);
    EXPECT_NE(messages.find("quote 1: width "), std::string::npos) << messages;
    EXPECT_NE(messages.find("quote 1: answer unique"), std::string::npos) << messages;
    // The same seed and options as above, so the two files can be compared byte for byte: --quiet
    // may change standard error but neither the puzzles nor the exit code.
    ASSERT_EQ(RunProgram({SampleQuotes, "-q", "all", "--seed", "1", "--unique", "--quiet", "-o",
                          Scratch.Path("b.txt")},
                         &messages),
              ExitNotUnique);
    EXPECT_EQ(messages, "");
    EXPECT_EQ(Scratch.Read("a.txt"), Scratch.Read("b.txt"));
    // A problem is still told.
    std::string two =
        Scratch.Write("two.txt", "Fine words here.\n\nSupercalifragilisticexpialidocious!\n");
    // The long word has 34 letters and cannot stand in a row of 20, so its quote is reported even
    // with --quiet.
    EXPECT_EQ(RunProgram({two, "-q", "all", "-w", "20", "--quiet"}, &messages), ExitQuotesLeftOut);
    EXPECT_NE(messages.find("quote 2: the word"), std::string::npos) << messages;
}

TEST_F(BatchCollectionTest, AFortuneFileStandardInputAndAFolder) {
    // No --input option is given in the first run: the program must tell from the contents that
    // these are fortunes, parted by lines holding a lone percent sign, each with its author after
    // two dashes.
    std::string fortunes = Scratch.Write(
        "wit", "A black cat crossing your path signifies that the animal is going somewhere.\n"
               "\t\t-- Groucho Marx\n%\nA lot of people are afraid of heights. Not me. I'm "
               "afraid of widths.\n\t\t-- Steven Wright\n%\n");
    ASSERT_EQ(RunProgram({fortunes, "-q", "all", "--seed", "2", "--format", "html", "-o",
                          Scratch.Path("f.html")}),
              0);
    std::string page = Scratch.Read("f.html");
    EXPECT_NE(page.find("Groucho Marx"), std::string::npos);
    EXPECT_NE(page.find("Steven Wright"), std::string::npos);
    EXPECT_NE(page.find("Puzzle 2"), std::string::npos);
    // The same quotes as a quote file: one quote, no authors.
    std::string messages;
    EXPECT_EQ(RunProgram({fortunes, "--input", "quote", "-q", "2"}, &messages), ExitBadInput);
    EXPECT_NE(messages.find("quote 2 out of range: the file holds 1 quote"), std::string::npos)
        << messages;

    int input = open(fortunes.c_str(), O_RDONLY);
    ASSERT_GE(input, 0);
    // The program runs inside this process, so its standard input is replaced by putting the file
    // on descriptor 0. The old descriptor is kept first, or it could not be restored.
    int saved = dup(STDIN_FILENO);
    dup2(input, STDIN_FILENO);
    close(input);
    int code = RunProgram({"-", "-q", "2", "--seed", "2", "-o", Scratch.Path("s.txt")}, &messages);
    // Standard input is restored before the results are checked, so a failed check cannot leave
    // later tests reading the fortune file.
    dup2(saved, STDIN_FILENO);
    close(saved);
    EXPECT_EQ(code, 0) << messages;
    EXPECT_NE(Scratch.Read("s.txt").find("Steven Wright"), std::string::npos);

    std::filesystem::create_directory(Scratch.Path("folder"));
    EXPECT_EQ(RunProgram({Scratch.Path("folder")}, &messages), ExitBadInput);
    EXPECT_EQ(messages, "skelvn-batch: " + Scratch.Path("folder") +
                            ": is a folder, not a quote file; give a file in it\n");
}

} // namespace
