// The Quote command's reading of a quote file on the headless screen: the
// reports of a failed open or read, Esc stopping a long read, and the count
// of characters read as "?".
#include "commands/ReadQuoteFile.h"
#include "platform/screen/Keys.h"
#include "support/HostFiles.h"
#include "support/PuzzleFixture.h"
#include "support/UiFixture.h"

namespace {

using ReadQuoteFileTest = QuoteDriveTest;

TEST_F(ReadQuoteFileTest, FailedOpenIsReportedOnTheStatusLine) {
    UiReset("<Wait 1>x");
    MountScratchDrive('Q');
    EXPECT_EQ(ReadQuoteFile("Q:\\NONE.DAT"), 0);
    EXPECT_EQ(ScreenBytes(25, 1, 28), "Cannot open file Q:\\NONE.DAT");
    EXPECT_EQ(ScreenAttr(25, 1), NormalColor);
    EXPECT_EQ(HeadlessKeysLeft(), 0); // the report waited for the key
}

TEST_F(ReadQuoteFileTest, ReadErrorIsReportedOnTheStatusLine) {
    // This process's memory file opens, and its first read fails (address 0
    // is not mapped): a read error after a successful open.
    UiReset("<Wait 1>x");
    DosMount('P', "/proc/self");
    StringToZ("kept", QuoteSlots[1]);
    EXPECT_EQ(ReadQuoteFile("P:\\MEM"), 0);
    EXPECT_EQ(ScreenBytes(25, 1, 23), "Cannot read file P:\\MEM");
    EXPECT_EQ(HeadlessKeysLeft(), 0); // the report waited for the key
    EXPECT_EQ(SlotText(1), "kept");
}

TEST_F(ReadQuoteFileTest, EscStopsALongReadAndKeepsTheQuotesRead) {
    // Three quotes (one with a CP437 letter, so that the file is told from
    // UTF-8 at once and read by lines), 4 MB of comment lines, two more
    // quotes; and a file that never ends (this process's page map, a regular
    // file of size 0).
    std::string comments;
    while (comments.size() < (4u << 20))
        comments += "; a comment line of a long quote file\r\n";
    struct {
        const char* Name;
        std::string Content; // "" for the page map
        int Count;
    } cases[] = {
        {"Q:\\LONG.DAT",
         CrLfLines({"caf\x82", "", "two", "", "three", ""}) + comments +
             CrLfLines({"four", "", "five", ""}),
         3},
        {"P:\\PAGEMAP", "", 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.Name);
        UiReset("<Esc><Wait 1>x");
        Host = MountScratchDrive('Q');
        DosMount('P', "/proc/self");
        if (!c.Content.empty()) WriteHostFile(Host + "/LONG.DAT", c.Content);
        EXPECT_EQ(ReadQuoteFile(c.Name), c.Count);
        std::string shown =
            std::string("Reading of ") + c.Name + " stopped: the quotes read so far are kept";
        EXPECT_EQ(ScreenBytes(25, 1, static_cast<int>(shown.size())), shown);
        EXPECT_EQ(HeadlessKeysLeft(), 0); // Esc stopped it, x answered the report
        if (c.Count > 0) {
            EXPECT_EQ(SlotText(3), "three\xFA"); // its black square ends it
        }
    }
    // Without Esc the whole long file is read; the key typed meanwhile is kept.
    UiReset("a");
    Host = MountScratchDrive('Q');
    WriteHostFile(Host + "/LONG.DAT", CrLfLines({"one", ""}) + comments + CrLfLines({"two", ""}));
    EXPECT_EQ(ReadQuoteFile("Q:\\LONG.DAT"), 2);
    EXPECT_TRUE(KeyAvailable());
    EXPECT_EQ(KeyRead().Char, 'a');
}

TEST_F(ReadQuoteFileTest, ReplacedCharactersAreReportedOnceOnTheStatusLine) {
    struct {
        const char* Content;
        const char* Shown; // row 25, "" for no report
    } cases[] = {
        {"5 \xE2\x82\xAC\n\n", "1 character has no CP437 form and reads as \"?\""},
        {"\xE2\x82\xAC\n\xE4\xB8\xAD \xE4\xB8\xAD\n\n",
         "3 characters have no CP437 form and read as \"?\""},
        {"caf\xC3\xA9\n\n", ""},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.Content);
        UiReset("<Wait 1>x");
        Host = MountScratchDrive('Q');
        WriteHostFile(Host + "/R.TXT", c.Content);
        EXPECT_EQ(ReadQuoteFile("Q:\\R.TXT"), 1);
        std::string shown = c.Shown;
        EXPECT_EQ(ScreenBytes(25, 1, static_cast<int>(shown.size()) + 1), shown + " ");
        EXPECT_EQ(HeadlessKeysLeft(), shown.empty() ? 1 : 0); // the report waited for a key
    }
}

} // namespace
