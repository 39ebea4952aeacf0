// The quote file reader on small fixture files: classification, trimming,
// where quotes end, the 255, 1024 and 20 limits, the count of rule "last
// non-empty quote", line ends and Ctrl-Z, and a shorter file after a longer.
#include "puzzle/QuoteReader.h"
#include "platform/screen/Keys.h"
#include "support/HostFiles.h"
#include "support/PuzzleFixture.h"
#include "support/UiFixture.h"
#include <cstring>
#include <vector>

namespace {

class QuoteReaderTest : public QuoteDriveTest {
  protected:
    // Writes the file and reads it; the open must succeed.
    int Read(const std::string& content) {
        WriteHostFile(Host + "/T.DAT", content);
        int openError = -1, readError = -1;
        int count = LoadQuoteFile("Q:\\T.DAT", openError, readError);
        EXPECT_EQ(openError, DosOk);
        EXPECT_EQ(readError, DosOk);
        return count;
    }
};

struct ReaderCase {
    const char* Name;
    std::string Content;
    int Count;
    std::vector<std::string> Texts; // slots 1.. after reading ("#" black square)
};

TEST_F(QuoteReaderTest, QuotesOfTable) {
    std::string long300(300, 'L');
    ReaderCase cases[] = {
        {"title, author, two text lines",
         CrLfLines({"; remark", "* Title", "% Name", "line one", "line two", ""}),
         1,
         {"line one line two#"}},
        {"last quote without its empty line is lost",
         CrLfLines({"first", "", "second"}),
         1,
         {"first#", "old 2"}},
        {"two empty lines give an empty quote 2",
         CrLfLines({"a", "", "", "b", ""}),
         3,
         {"a#", "", "b#"}},
        {"empty quotes at the top count", CrLfLines({"", "", "q", ""}), 3, {"", "", "q#"}},
        {"empty quotes at the end do not", CrLfLines({"a", "", "", "", ""}), 1, {"a#", "", ""}},
        {"only comments", CrLfLines({"; one", "; two", ""}), 0, {""}},
        {"lines trimmed, blanks inside kept",
         CrLfLines({" \t  two  words \t", ""}),
         1,
         {"two  words#"}},
        {"over-long line cut at 255", CrLfLines({long300, ""}), 1, {std::string(255, 'L') + "#"}},
        {"LF-only lines", "x\ny\n\nz\n\n", 2, {"x y#", "z#"}},
        {"Ctrl-Z ends the file",
         CrLfLines({"a", ""}) + "\x1A" + CrLfLines({"b", ""}),
         1,
         {"a#", "old 2"}},
        {"author or title only: an empty quote", CrLfLines({"% A", "", "t", ""}), 2, {"", "t#"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ResetPuzzleState();
        for (int n = 1; n <= MaxQuotes; ++n)
            StringToZ("old " + std::to_string(n), QuoteSlots[n]);
        EXPECT_EQ(Read(c.Content), c.Count);
        for (int n = 1; n <= static_cast<int>(c.Texts.size()); ++n)
            EXPECT_EQ(SlotText(n), Black(c.Texts[static_cast<size_t>(n - 1)])) << n;
    }
}

TEST_F(QuoteReaderTest, TitlesAndAuthorsAttachAnywhereInTheirQuote) {
    EXPECT_EQ(Read(CrLfLines(
                  {"* T1", "text", "% first", "more", "% second", "", "x", "%", "*  B  ", ""})),
              2);
    EXPECT_EQ(QuoteTitles[1], " T1");
    EXPECT_EQ(QuoteAuthors[1], " second"); // a later author line replaces the first
    EXPECT_EQ(SlotText(1), Black("text more#"));
    EXPECT_EQ(QuoteAuthors[2], ""); // "%" alone
    EXPECT_EQ(QuoteTitles[2], "  B");
    std::string longAuthor = "%" + std::string(100, 'a');
    Read(CrLfLines({longAuthor, "q", ""}));
    EXPECT_EQ(QuoteAuthors[1].size(), 80u);
    EXPECT_EQ(QuoteTitles[1], ""); // every reading empties the old ones
}

TEST_F(QuoteReaderTest, EarlierKindWinsWhenMarkersAreEqual) {
    AuthorChar = ';'; // same as CommentChar: comment first
    UserChar = '%';
    EXPECT_EQ(Read(CrLfLines({"; not an author", "% a title", "w", ""})), 1);
    EXPECT_EQ(QuoteAuthors[1], "");
    EXPECT_EQ(QuoteTitles[1], " a title");
}

TEST_F(QuoteReaderTest, LongQuoteKeepsTheLinesThatFit) {
    std::string l200(200, 'a');
    // Five lines of 200 take 1005 characters with their blanks. A further line
    // fits only while the text before it plus the line stays under 1024.
    EXPECT_EQ(Read(CrLfLines({l200, l200, l200, l200, l200, l200, std::string(19, 'x'),
                              std::string(18, 'y'), "z", ""})),
              1);
    std::string expected;
    for (int i = 0; i < 5; ++i)
        expected += l200 + " ";
    expected += std::string(18, 'y'); // 1005 + 18 < 1024; the 19 x did not fit
    expected += Black("#");
    EXPECT_EQ(SlotText(1), expected);
    EXPECT_EQ(SlotText(1).size(), 1024u);
}

TEST_F(QuoteReaderTest, StopsAfterTwentyQuotes) {
    std::string content;
    for (int n = 1; n <= 25; ++n)
        content += "* T" + std::to_string(n) + "\r\nq" + std::to_string(n) + "\r\n\r\n";
    EXPECT_EQ(Read(content), 20);
    EXPECT_EQ(SlotText(20), Black("q20#"));
    EXPECT_EQ(QuoteTitles[20], " T20");
    // Nothing after the 20th quote is read, empty quotes before it counted.
    EXPECT_EQ(Read(std::string(19, '\n') + "last\n\n" + "more\n\n"), 20);
}

TEST_F(QuoteReaderTest, ShorterFileLeavesOlderTextsBeyondItsCount) {
    EXPECT_EQ(Read(CrLfLines({"one", "", "two", "", "three", ""})), 3);
    EXPECT_EQ(Read(CrLfLines({"uno", ""})), 1);
    EXPECT_EQ(SlotText(1), Black("uno#"));
    EXPECT_EQ(SlotText(2), Black("two#"));
    EXPECT_EQ(SlotText(3), Black("three#"));
}

TEST_F(QuoteReaderTest, MissingFileLeavesTheStoreAlone) {
    StringToZ("kept", QuoteSlots[1]);
    QuoteTitles[1] = "kept";
    int openError = 0, readError = 0;
    EXPECT_EQ(LoadQuoteFile("Q:\\NONE.DAT", openError, readError), 0);
    EXPECT_EQ(openError, DosFileNotFound);
    EXPECT_EQ(SlotText(1), "kept");
    EXPECT_EQ(QuoteTitles[1], "kept");
}

TEST_F(QuoteReaderTest, ReadErrorEndsTheReading) {
    // This process's memory file opens, and its first read fails (address 0
    // is not mapped): a read error after a successful open.
    DosMount('P', "/proc/self");
    StringToZ("kept", QuoteSlots[1]);
    int openError = -1, readError = 0;
    EXPECT_EQ(LoadQuoteFile("P:\\MEM", openError, readError), 0);
    ASSERT_EQ(openError, DosOk);
    EXPECT_NE(readError, DosOk);
    EXPECT_EQ(SlotText(1), "kept");
}

TEST_F(QuoteReaderTest, ZWriteWritesTheWholeTextInPieces) {
    ZText text;
    std::string long600;
    for (int i = 0; i < 600; ++i)
        long600 += static_cast<char>('a' + i % 26);
    std::memcpy(text, long600.c_str(), 601);
    DosFile file = -1;
    ASSERT_EQ(DosCreate("Q:\\OUT.TXT", file), DosOk);
    EXPECT_TRUE(ZWrite(file, text));
    DosClose(file);
    EXPECT_EQ(ReadHostFile(Host + "/OUT.TXT"), long600);
}

// The two fixtures: a UTF-8 file as a modern editor saves it, and a CP437
// file of the DOS program with the same kinds of letters.
std::string Fixture(const char* name) {
    return ReadHostFile(std::string(SKELVN_SOURCE_DIR "/tests/fixtures/") + name);
}

TEST_F(QuoteReaderTest, Utf8FileIsConvertedAndItsUnknownCharacterCounted) {
    WriteHostFile(Host + "/U.TXT", Fixture("UTF8QUOT.TXT"));
    int openError = -1, readError = -1;
    QuoteFileText text;
    EXPECT_EQ(LoadQuoteFileAs("Q:\\U.TXT", QuoteCodingAuto, openError, readError, text), 2);
    EXPECT_TRUE(text.Utf8);
    EXPECT_EQ(QuoteTitles[1], " Caf\x82 society");
    EXPECT_EQ(SlotText(1), Black("Le caf\x82 - c'est la vie... \"M\x81\xE1iggang\" costs 5 ?.#"));
    EXPECT_EQ(QuoteAuthors[1], " Zo\x89 \x8Fngstr\x94m");
    EXPECT_EQ(SlotText(2), Black("Stra\xE1"
                                 "e, na\x8Bve fa\x87"
                                 "ade - d\x82j\x85 vu.#"));
    EXPECT_EQ(text.Replaced, 1); // the euro sign
    EXPECT_EQ(text.FaultLine, 3);
    EXPECT_EQ(text.FaultColumn, 45);
    EXPECT_EQ(text.FaultShown, "\u20AC");
    EXPECT_FALSE(text.Malformed);
}

TEST_F(QuoteReaderTest, Cp437FileReadsByteForByteAsBefore) {
    std::string bytes = Fixture("CP437QUO.DAT");
    WriteHostFile(Host + "/C.DAT", bytes);
    int openError = -1, readError = -1;
    QuoteFileText text;
    EXPECT_EQ(LoadQuoteFileAs("Q:\\C.DAT", QuoteCodingAuto, openError, readError, text), 2);
    EXPECT_FALSE(text.Utf8);
    EXPECT_EQ(text.Replaced, 0);
    // Each text line as it stands in the file.
    std::vector<std::string> lines;
    for (size_t at = 0, end; (end = bytes.find("\r\n", at)) != std::string::npos; at = end + 2)
        lines.push_back(bytes.substr(at, end - at));
    EXPECT_EQ(SlotText(1), lines[2] + Black("#"));
    EXPECT_EQ(QuoteTitles[1], lines[1].substr(1));
    EXPECT_EQ(QuoteAuthors[1], lines[3].substr(1));
    EXPECT_EQ(SlotText(2), lines[5] + Black("#"));
}

TEST_F(QuoteReaderTest, CodingOfTheBytes) {
    std::string big(70000, 'a'); // the first pass reads in pieces of 65,536 bytes
    struct {
        const char* Name;
        std::string Bytes;
        bool Utf8;
    } cases[] = {
        {"ASCII only", "plain text\n\n", false},
        {"a two-byte letter", "caf\xC3\xA9\n\n", true},
        {"a byte-order mark and ASCII", "\xEF\xBB\xBFplain\n\n", true},
        {"CP437 accents", "caf\x82 cr\x8Ame\n\n", false},
        {"CP437 that starts like UTF-8", "\xC3\xA9t\xC3\n\n", false},
        {"UTF-8 then a CP437 byte", "caf\xC3\xA9 \x82\n\n", false},
        {"an overlong form", "\xC0\xAF\n\n", false},
        {"a sequence cut by the end", "ok\xE2\x80", false},
        {"a letter across the pieces", big.substr(0, 65535) + "\xC3\xA9\n\n", true},
        {"a CP437 byte after the first piece", big + "\xC3\xA9 \x82\n\n", false},
        {"CP437 after a Ctrl-Z is not read", "caf\xC3\xA9\n\n\x1A\x82", true},
        // Long runs of ASCII, which the first pass steps over many bytes at a time.
        {"a letter after a long run", std::string(45, 'a') + "\xC3\xA9\n\n", true},
        {"a CP437 byte after a long run", std::string(45, 'a') + "\x82\n\n", false},
        {"a Ctrl-Z after a long run",
         big.substr(0, 45) + "\xC3\xA9" + big.substr(0, 40) + "\x1A\x82", true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(QuoteBytesAreUtf8(c.Bytes), c.Utf8);
        WriteHostFile(Host + "/K.TXT", c.Bytes);
        int openError = -1, readError = -1;
        QuoteFileText text;
        LoadQuoteFileAs("Q:\\K.TXT", QuoteCodingAuto, openError, readError, text);
        EXPECT_EQ(openError, DosOk);
        EXPECT_EQ(readError, DosOk);
        EXPECT_EQ(text.Utf8, c.Utf8);
    }
}

// Everything a reading leaves: the count, the coding and its faults, and
// every slot, title and author (slots beyond the count hold "stale" first,
// so that a slot written and not put back shows).
struct Reading {
    int Count = 0;
    bool Utf8 = false;
    int Replaced = 0, FaultLine = 0;
    bool Malformed = false;
    std::vector<std::string> Slots, Titles, Authors;
    bool operator==(const Reading&) const = default;
};

Reading ReadAs(const std::string& name, QuoteFileCoding coding) {
    for (int i = 1; i <= MaxQuotes; ++i)
        std::strcpy(QuoteSlots[i], "stale");
    Reading r;
    int openError = -1, readError = -1;
    QuoteFileText text;
    r.Count = LoadQuoteFileAs(name, coding, openError, readError, text);
    EXPECT_EQ(openError, DosOk);
    EXPECT_EQ(readError, DosOk);
    r.Utf8 = text.Utf8;
    r.Replaced = text.Replaced;
    r.FaultLine = text.FaultLine;
    r.Malformed = text.Malformed;
    for (int i = 1; i <= MaxQuotes; ++i) {
        r.Slots.push_back(SlotText(i));
        r.Titles.push_back(QuoteTitles[i]);
        r.Authors.push_back(QuoteAuthors[i]);
    }
    return r;
}

TEST_F(QuoteReaderTest, OnePassReadsAsTheCodingTheWholeFileTells) {
    // The coding is settled while the file is read: each file must read
    // exactly as with its coding fixed to the one the rule gives the whole
    // file, however far into it the deciding byte lies.
    std::string comments; // more than one block of the line reader (65,536 bytes)
    while (comments.size() < 70000)
        comments += "; a comment line of a quote file, long enough to fill it\r\n";
    std::string control; // every ASCII byte a line can hold
    for (int b = 0; b < 128; ++b)
        if (b != '\r' && b != '\n' && b != 0x1A) control += static_cast<char>(b);
    std::string twenty;
    for (int i = 1; i <= 21; ++i)
        twenty += "*title " + std::to_string(i) + "\r\nquote " + std::to_string(i) + "\r\n\r\n";
    std::string longLine(70000, 'a'); // longer than a UTF-8 line is kept
    const std::string utf8Quotes =
        "*Plain title\r\ncaf\xC3\xA9 " + control + "\r\n%Zo\xC3\xAB\r\n\r\nsecond\r\n\r\n";
    struct {
        const char* Name;
        std::string Bytes;
        bool Utf8;
    } cases[] = {
        {"ASCII only, past the first block", comments + "x " + control + "\r\n\r\n", false},
        {"a letter only past the first block", comments + "one\r\n\r\n" + utf8Quotes, true},
        {"a CP437 byte only past the first block", comments + "caf\x82\r\n\r\n", false},
        {"a CP437 byte after valid UTF-8", utf8Quotes + "third \x82\r\n\r\n", false},
        {"a CP437 byte on a comment line after valid UTF-8",
         utf8Quotes + "; caf\x82\r\nthird\r\n\r\n", false},
        {"a CP437 byte a block after valid UTF-8", utf8Quotes + comments + "\x82\r\n\r\n", false},
        {"a CP437 byte after valid UTF-8, other line ends",
         "one\rcaf\xC3\xA9\r\rtwo\n\n*t\xC3\xA9\nthree \x82\n\n", false},
        // A no-break space alone is an empty line in UTF-8, text in CP437:
        // the quotes are numbered otherwise until the CP437 byte shows.
        {"a CP437 byte after a line empty only in UTF-8",
         "one\r\n\r\n\xC2\xA0\r\n*t2\r\n%a2\r\ntwo\r\n\r\nthree \x82\r\n\r\n", false},
        {"a CP437 byte after a quote ended only in UTF-8", "one\r\n\r\n\xC2\xA0\r\nlast \x82",
         false},
        {"a CP437 byte after the twentieth quote", "caf\xC3\xA9\r\n" + twenty + "\x82", false},
        {"a letter after the twentieth quote", twenty + "caf\xC3\xA9\r\n\r\n", true},
        {"a byte-order mark and ASCII", "\xEF\xBB\xBFplain\r\n\r\n" + comments, true},
        {"a file cut in a sequence", utf8Quotes + "end\xE2\x80", false},
        {"a sequence cut by a line end", "one\r\n\r\ncaf\xC3\r\n\xA9\r\n\r\n", false},
        {"CP437 after a Ctrl-Z is not read", utf8Quotes + "\x1A\x82", true},
        {"a CP437 byte in the cut part of a long line",
         longLine + "\x82\r\n\r\ncaf\xC3\xA9\r\n\r\n", false},
        {"a letter in the cut part of a long line", longLine + "\xC3\xA9\r\n\r\nok\r\n\r\n", true},
        {"a CP437 byte in the cut part of a long line after UTF-8",
         utf8Quotes + longLine + "\x82\r\n\r\nlast\r\n\r\n", false},
        {"a byte-order mark that does not start the file, on a long line",
         "one\r\n\r\n\xEF\xBB\xBF" + longLine + "\x82\r\n\r\n", false},
        {"a letter in the cut part of a long line after UTF-8",
         utf8Quotes + longLine + "\xC3\xA9\r\n\r\nlast\r\n\r\n", true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_EQ(QuoteBytesAreUtf8(c.Bytes), c.Utf8);
        WriteHostFile(Host + "/K.TXT", c.Bytes);
        Reading fixed = ReadAs("Q:\\K.TXT", c.Utf8 ? QuoteCodingUtf8 : QuoteCodingCp437);
        fixed.Utf8 = c.Utf8;
        Reading told = ReadAs("Q:\\K.TXT", QuoteCodingAuto);
        EXPECT_EQ(told.Utf8, c.Utf8);
        EXPECT_TRUE(told == fixed);
        EXPECT_GE(told.Count, 1);
    }
    // The quotes of a file found not to be UTF-8 after all are its bytes.
    WriteHostFile(Host + "/K.TXT", utf8Quotes + "third \x82\r\n\r\n");
    Reading told = ReadAs("Q:\\K.TXT", QuoteCodingAuto);
    EXPECT_EQ(told.Count, 3);
    EXPECT_EQ(told.Titles[0], "Plain title");
    EXPECT_EQ(told.Authors[0], "Zo\xC3\xAB");
    EXPECT_EQ(told.Slots[2], Black("third \x82#"));
    EXPECT_EQ(told.Slots[3], "stale");
}

TEST_F(QuoteReaderTest, ControlBytesInsideLongRunsOfAUtf8Line) {
    // Plain ASCII is taken a run at a time: a DEL and a tab inside the runs
    // stay themselves, and a character without a form is counted at its column.
    std::string a(20, 'a'), b(20, 'b'), c(20, 'c');
    WriteHostFile(Host + "/R.TXT",
                  "caf\xC3\xA9 " + a + "\x7F" + b + "\t" + c + " \xE2\x82\xAC\n\n");
    int openError = -1, readError = -1;
    QuoteFileText text;
    EXPECT_EQ(LoadQuoteFileAs("Q:\\R.TXT", QuoteCodingAuto, openError, readError, text), 1);
    EXPECT_TRUE(text.Utf8);
    EXPECT_EQ(SlotText(1), Black("caf\x82 " + a + "\x7F" + b + "\t" + c + " ?#"));
    EXPECT_EQ(text.FaultColumn, 69);
}

TEST_F(QuoteReaderTest, Utf8LimitsCountCharactersAfterConversion) {
    // 300 two-byte letters: the line keeps 255 letters, not 255 bytes; the
    // euro signs past the cut and on the comment line are not counted.
    std::string e300, line;
    for (int i = 0; i < 300; ++i)
        e300 += "\xC3\xA9";
    int openError = -1, readError = -1;
    QuoteFileText text;
    WriteHostFile(Host + "/L.TXT", "; \xE2\x82\xAC\n" + e300 + "\xE2\x82\xAC\n\n\xE2\x80\xA6\n\n");
    EXPECT_EQ(LoadQuoteFileAs("Q:\\L.TXT", QuoteCodingAuto, openError, readError, text), 2);
    EXPECT_EQ(SlotText(1), std::string(255, '\x82') + Black("#"));
    EXPECT_EQ(SlotText(2), Black("...#"));
    EXPECT_EQ(text.Replaced, 0);
    EXPECT_EQ(text.FaultLine, 0);

    // Forced UTF-8: a CP437 byte stops the reading at its place.
    WriteHostFile(Host + "/M.TXT", "one\n\ncaf\x82 \xE2\x82\xAC\n\nthree\n\n");
    EXPECT_EQ(LoadQuoteFileAs("Q:\\M.TXT", QuoteCodingUtf8, openError, readError, text), 1);
    EXPECT_TRUE(text.Malformed);
    EXPECT_TRUE(text.FaultMalformed);
    EXPECT_EQ(text.FaultLine, 3);
    EXPECT_EQ(text.FaultColumn, 4);
    // A character without a form before the malformed byte is the first fault.
    WriteHostFile(Host + "/M.TXT", "\xE2\x82\xAC caf\x82\n\n");
    LoadQuoteFileAs("Q:\\M.TXT", QuoteCodingUtf8, openError, readError, text);
    EXPECT_FALSE(text.FaultMalformed);
    EXPECT_EQ(text.FaultColumn, 1);
    EXPECT_EQ(text.FaultShown, "\xE2\x82\xAC");
    // A byte-order mark makes the file UTF-8; a CP437 byte in it is read as
    // "?", counted, and the reading goes on.
    WriteHostFile(Host + "/B.TXT", "\xEF\xBB\xBFone\n\ncaf\x82 au lait\n\nthree\n\n");
    EXPECT_EQ(LoadQuoteFileAs("Q:\\B.TXT", QuoteCodingAuto, openError, readError, text), 3);
    EXPECT_TRUE(text.Utf8);
    EXPECT_EQ(SlotText(2), Black("caf? au lait#"));
    EXPECT_EQ(SlotText(3), Black("three#"));
    EXPECT_EQ(text.Replaced, 1);
    EXPECT_TRUE(text.FaultMalformed);
    EXPECT_EQ(text.FaultLine, 3);
    EXPECT_EQ(text.FaultColumn, 4);
    // Forced CP437 takes UTF-8 bytes as they stand.
    WriteHostFile(Host + "/M.TXT", "caf\xC3\xA9\n\n");
    LoadQuoteFileAs("Q:\\M.TXT", QuoteCodingCp437, openError, readError, text);
    EXPECT_FALSE(text.Utf8);
    EXPECT_EQ(SlotText(1), Black("caf\xC3\xA9#"));
}

TEST_F(QuoteReaderTest, DeliveredSampleFile) {
    int openError = -1, readError = -1;
    std::string name = DosNameOfHostPath(SKELVN_SOURCE_DIR "/data/QUOTES.DAT");
    ASSERT_FALSE(name.empty());
    int count = LoadQuoteFile(name, openError, readError);
    EXPECT_EQ(openError, DosOk);
    EXPECT_GE(count, 5);
    EXPECT_EQ(SlotText(1), Black("Well done is better than well said.#"));
    EXPECT_EQ(QuoteTitles[1], " Well done");
    EXPECT_EQ(QuoteAuthors[1], " Benjamin Franklin, Poor Richard's Almanack");
}

} // namespace
