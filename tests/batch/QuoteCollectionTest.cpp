// Reading whole collections: quote files past 20 quotes, the last quote with
// no empty line after it, each cut named with its line and what was kept,
// fortune files (separators, attributions, tags), the shape told by the
// lines, tag lines of a quote file, going back to a quote read before, a file
// that reads on past its size, and standard input from a pipe.
#include "batch/QuoteCollection.h"
#include "BatchFixture.h"
#include <fcntl.h>
#include <unistd.h>

namespace {

class QuoteCollectionTest : public BatchTest {
  protected:
    ScratchDirectory Scratch;

    // Every quote of the file (empty ones left out), or fails the test.
    std::vector<CollectionQuote> ReadAll(const std::string& bytes,
                                         CollectionShape shape = ShapeAuto,
                                         QuoteEncoding encoding = EncodingAuto) {
        std::string path = Scratch.Write("c.txt", bytes);
        QuoteCollection c;
        std::string problem;
        std::vector<CollectionQuote> quotes;
        EXPECT_TRUE(OpenQuoteCollection(path, encoding, shape, c, problem)) << problem;
        if (c.File == nullptr) return quotes;
        Fortunes = c.Fortunes;
        CollectionQuote q;
        int got;
        while ((got = NextCollectionQuote(c, q, problem)) == 1)
            if (!q.Empty) quotes.push_back(q);
        EXPECT_EQ(got, 0) << problem;
        CloseQuoteCollection(c);
        return quotes;
    }
    bool Fortunes = false;
};

std::string Delimited(const std::string& text) {
    return text + static_cast<char>(DelimiterChar);
}

TEST_F(QuoteCollectionTest, EveryQuoteOfALongFileAndTheLastWithoutItsEmptyLine) {
    std::string file;
    for (int n = 1; n <= 45; ++n)
        file += "* Title " + std::to_string(n) + "\nQuote number " + std::to_string(n) +
                "\n%  Author\n\n";
    file += "The last one, no empty line after it."; // nor a line end
    std::vector<CollectionQuote> quotes = ReadAll(file);
    ASSERT_EQ(quotes.size(), 46u);
    EXPECT_FALSE(Fortunes);
    EXPECT_EQ(quotes[44].Number, 45);
    EXPECT_EQ(quotes[44].Text, Delimited("Quote number 45"));
    EXPECT_EQ(quotes[44].Title, " Title 45");
    EXPECT_EQ(quotes[44].Author, "  Author"); // as the Quote command keeps it
    EXPECT_EQ(quotes[44].Line, 177);
    EXPECT_EQ(quotes[45].Text, Delimited("The last one, no empty line after it."));
    for (const CollectionQuote& q : quotes)
        EXPECT_TRUE(q.Cuts.empty()) << q.Number;
}

TEST_F(QuoteCollectionTest, EachCutIsNamedWithItsLineAndWhatWasKept) {
    std::string longLine(300, 'a');
    std::string tenLines;
    for (int i = 0; i < 10; ++i)
        tenLines += std::string(120, 'b') + "\n"; // 1,210 characters in all
    std::string file = "Short.\n" + longLine + "\n\n" + tenLines + "\n%" + std::string(90, 'c') +
                       "\nFine.\n\n" + "Fine too, its blanks past 255 are no cut." +
                       std::string(300, ' ') + "\n";
    std::vector<CollectionQuote> quotes = ReadAll(file);
    ASSERT_EQ(quotes.size(), 4u);
    ASSERT_EQ(quotes[0].Cuts.size(), 1u);
    EXPECT_EQ(quotes[0].Cuts[0], "line 2: the line has 300 characters; the first 255 are kept");
    EXPECT_EQ(quotes[0].Text, Delimited("Short. " + std::string(255, 'a')));
    ASSERT_EQ(quotes[1].Cuts.size(), 1u);
    // 8 lines of 120 and a blank each fit (968), the ninth would pass 1,024.
    EXPECT_EQ(quotes[1].Cuts[0], "line 12: the text passes 1,024 characters here; 2 lines (to "
                                 "line 13) are left out, the first 967 characters kept");
    EXPECT_EQ(quotes[1].Letters, 1200); // the letters of the whole text, cut or not
    ASSERT_EQ(quotes[2].Cuts.size(), 1u);
    EXPECT_EQ(quotes[2].Cuts[0], "line 15: the author line has 90 characters; the first 80 are "
                                 "kept");
    EXPECT_EQ(quotes[2].Author, std::string(80, 'c'));
    EXPECT_TRUE(quotes[3].Cuts.empty());
}

TEST_F(QuoteCollectionTest, FortuneFilesWithAttributionsAndTags) {
    const std::string file = "A black cat crossing your path signifies that the animal is going "
                             "somewhere.\n\t\t-- Groucho Marx\n%\n"
                             "First paragraph.\n\nSecond paragraph.\n"
                             "\t\t-- A very long attribution\n\t\t   continued, \"Its Book\"\n%\n"
                             "tags: Animals, wit  cats\nCats rule.\n\xE2\x80\x95 Anonymous\n%\n"
                             "%\n"
                             "The last, with no % after it.\n";
    std::vector<CollectionQuote> quotes = ReadAll(file);
    EXPECT_TRUE(Fortunes);
    ASSERT_EQ(quotes.size(), 4u);
    EXPECT_EQ(quotes[0].Text, Delimited("A black cat crossing your path signifies that the "
                                        "animal is going somewhere."));
    EXPECT_EQ(quotes[0].Author, " Groucho Marx");
    EXPECT_EQ(quotes[1].Text, Delimited("First paragraph. Second paragraph."));
    EXPECT_EQ(quotes[1].Author, " A very long attribution continued, \"Its Book\"");
    EXPECT_EQ(quotes[2].Text, Delimited("Cats rule."));
    EXPECT_EQ(quotes[2].Author, " Anonymous");
    EXPECT_EQ(quotes[2].Tags, (std::vector<std::string>{"animals", "wit", "cats"}));
    // The empty entry between two separators keeps its number.
    EXPECT_EQ(quotes[3].Number, 5);
    EXPECT_EQ(quotes[3].Text, Delimited("The last, with no % after it."));
}

TEST_F(QuoteCollectionTest, TheShapeIsToldByTheLinesOrGiven) {
    // A quote file's "%" lines are authors: it stays a quote file.
    std::vector<CollectionQuote> quotes = ReadAll("One.\n% Ann\n\nTwo.\n%\n\n");
    EXPECT_FALSE(Fortunes);
    ASSERT_EQ(quotes.size(), 2u);
    EXPECT_EQ(quotes[0].Author, " Ann");
    // The same lines read as a fortune file when asked.
    quotes = ReadAll("One.\n% Ann\n\nTwo.\n%\n\n", ShapeFortunes);
    EXPECT_TRUE(Fortunes);
    ASSERT_EQ(quotes.size(), 1u);
    EXPECT_EQ(quotes[0].Text, Delimited("One. % Ann Two."));
    // And a fortune file as a quote file: "%" is then an empty author line.
    quotes = ReadAll("One.\n%\nTwo.\n%\n", ShapeQuotes);
    EXPECT_FALSE(Fortunes);
    ASSERT_EQ(quotes.size(), 1u);
}

TEST_F(QuoteCollectionTest, TagLinesOfAQuoteFile) {
    std::vector<CollectionQuote> quotes =
        ReadAll("# tags: Love, work\n; tags: wisdom\nAll you need.\n\n# not a tag line\n\n");
    ASSERT_EQ(quotes.size(), 2u);
    EXPECT_EQ(quotes[0].Tags, (std::vector<std::string>{"love", "work", "wisdom"}));
    EXPECT_EQ(quotes[0].Text, Delimited("All you need."));
    EXPECT_EQ(quotes[1].Text, Delimited("# not a tag line")); // a text line as before
}

TEST_F(QuoteCollectionTest, AUtf8CharacterWithNoFormIsTheFaultOfItsQuote) {
    std::string path =
        Scratch.Write("u.txt", "Caf\xC3\xA9 one.\n\nA snow \xE2\x98\x83 man.\n\nFine.\n");
    QuoteCollection c;
    std::string problem;
    ASSERT_TRUE(OpenQuoteCollection(path, EncodingAuto, ShapeAuto, c, problem)) << problem;
    EXPECT_TRUE(c.Utf8);
    CollectionQuote q;
    ASSERT_EQ(NextCollectionQuote(c, q, problem), 1);
    EXPECT_EQ(q.Text, Delimited("Caf\x82 one."));
    EXPECT_EQ(q.Fault, "");
    // The fault is the quote's: the quotes after it are read on.
    ASSERT_EQ(NextCollectionQuote(c, q, problem), 1);
    EXPECT_EQ(q.Fault, "line 3, column 8: the character \xE2\x98\x83 has no CP437 form");
    ASSERT_EQ(NextCollectionQuote(c, q, problem), 1);
    EXPECT_EQ(q.Text, Delimited("Fine."));
    CloseQuoteCollection(c);
}

TEST_F(QuoteCollectionTest, AQuoteReadBeforeIsReadAgainTheSame) {
    std::string path = Scratch.Write("s.txt", "\xEF\xBB\xBF* First\nOne \xC3\xA9.\n\nTwo.\n\n"
                                              "Three\nlines\nlong.\n\nFour.");
    QuoteCollection c;
    std::string problem;
    ASSERT_TRUE(OpenQuoteCollection(path, EncodingAuto, ShapeAuto, c, problem)) << problem;
    std::vector<CollectionQuote> first;
    CollectionQuote q;
    while (NextCollectionQuote(c, q, problem) == 1)
        first.push_back(q);
    ASSERT_EQ(first.size(), 4u);
    for (size_t i : {2, 0, 3, 1}) {
        ASSERT_TRUE(SeekCollectionQuote(c, first[i]));
        ASSERT_EQ(NextCollectionQuote(c, q, problem), 1);
        EXPECT_EQ(q.Number, first[i].Number);
        EXPECT_EQ(q.Text, first[i].Text);
        EXPECT_EQ(q.Title, first[i].Title);
        EXPECT_EQ(q.Line, first[i].Line);
    }
    EXPECT_EQ(first[0].Title, " First"); // the byte-order mark is no part of it
    CloseQuoteCollection(c);
}

TEST_F(QuoteCollectionTest, AFileThatReadsOnPastItsSizeIsStopped) {
    // As a pseudo-file of size 0 does (/proc/self/pagemap): here a file that
    // grows by 17 MB once its size was taken.
    std::string path = Scratch.Write("grows.txt", "A\n");
    QuoteCollection c;
    std::string problem;
    ASSERT_TRUE(OpenQuoteCollection(path, EncodingCp437, ShapeQuotes, c, problem)) << problem;
    {
        std::ofstream more(path, std::ios::binary | std::ios::app);
        std::string block(1 << 20, 'a');
        for (size_t i = 99; i < block.size(); i += 100)
            block[i] = '\n';
        for (int i = 0; i < 17; ++i)
            more << block;
    }
    CollectionQuote q;
    EXPECT_EQ(NextCollectionQuote(c, q, problem), -1);
    EXPECT_EQ(problem, path + ": cannot read: it reads on past its size without end (not a quote "
                              "file)");
    CloseQuoteCollection(c);
}

TEST_F(QuoteCollectionTest, StandardInputFromAPipeIsReadWhole) {
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    std::string bytes;
    for (int n = 1; n <= 30; ++n)
        bytes += "Quote " + std::to_string(n) + " from a pipe.\n\n";
    ASSERT_EQ(write(pipeEnds[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    close(pipeEnds[1]);
    int savedInput = dup(STDIN_FILENO);
    dup2(pipeEnds[0], STDIN_FILENO);
    close(pipeEnds[0]);
    QuoteCollection c;
    std::string problem;
    bool opened = OpenQuoteCollection("-", EncodingAuto, ShapeAuto, c, problem);
    dup2(savedInput, STDIN_FILENO);
    close(savedInput);
    ASSERT_TRUE(opened) << problem;
    EXPECT_EQ(c.Name, "standard input");
    CollectionQuote q, thirtieth;
    int count = 0;
    while (NextCollectionQuote(c, q, problem) == 1)
        if (!q.Empty) {
            ++count;
            thirtieth = q;
        }
    EXPECT_EQ(count, 30);
    ASSERT_TRUE(SeekCollectionQuote(c, thirtieth)); // it can be read twice as a file can
    ASSERT_EQ(NextCollectionQuote(c, q, problem), 1);
    EXPECT_EQ(q.Text, Delimited("Quote 30 from a pipe."));
    CloseQuoteCollection(c);
}

} // namespace
