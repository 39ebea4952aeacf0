// The File command to a name ending in .PDF, .HTM or .HTML: the puzzle's PDF
// pages or its playable web page instead of the text, the key's page only
// when asked for, the system's paper, no editor afterwards, and no appending.
#include "pages/PageItems.h"
#include "pages/WebPage.h"
#include "platform/screen/Headless.h"
#include "support/FaultSupport.h"
#include "support/OutputFixture.h"
#include "support/PrintServer.h"

namespace {

class FileCommandPagesTest : public FileCommandFixture {
  protected:
    void TearDown() override {
        unsetenv("PAPERSIZE");
        FileCommandFixture::TearDown();
    }
    // Runs the command on keys that must all be used and must not reach the
    // editor (which would wait for keys the script does not hold).
    void Run(const std::string& keys) {
        HeadlessStart(keys);
        FileCommand();
        EXPECT_EQ(HeadlessKeysLeft(), 0) << ScreenDump();
    }
};

TEST_F(FileCommandPagesTest, PdfNameGetsThePdfPages) {
    struct Case {
        const char* Typed;
        const char* Leaf;
        const char* Key;
        const char* Paper; // PAPERSIZE
        const char* Pages;
        const char* Size;
    } cases[] = {
        {"d:\\puz.pdf", "PUZ.PDF", "Y", "a4", "2", "595.276 x 841.89 pts (A4)"},
        {"D:\\PUZ2.PDF", "PUZ2.PDF", "N", "letter", "1", "612 x 792 pts (letter)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Typed);
        setenv("PAPERSIZE", c.Paper, 1);
        HeadlessStart(std::string(c.Typed) + "<Enter>" + c.Key);
        EXPECT_THROW(FileCommand(), KeyScriptEnded);
        std::string shown = std::string(" PDF written to D:\\") + c.Leaf + " ";
        EXPECT_TRUE(ScreenShows(shown)) << ScreenDump();
        CloseTopWindow();
        std::string pdf = Drive.Read(c.Leaf);
        EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
        EXPECT_EQ(PdfInfo(pdf, "Pages"), c.Pages);
        EXPECT_EQ(PdfInfo(pdf, "Page size"), c.Size);
        std::string puzzle = WithoutBlanks(PdfToText(pdf, 1, 1));
        EXPECT_EQ(puzzle.find("Puzzle1Dropeachcolumn'sletters"), 0u) << puzzle;
        EXPECT_NE(puzzle.find("CDEAB"), std::string::npos) << puzzle; // the clue rows
        if (std::string(c.Pages) == "2") {
            EXPECT_EQ(WithoutBlanks(PdfToText(pdf, 2, 2)), "Answertopuzzle1Abcde");
        }
        EXPECT_EQ(PuzzleFileName, std::string("D:\\") + c.Leaf);
    }
}

TEST_F(FileCommandPagesTest, HtmAndHtmlNamesGetThePlayableWebPage) {
    QuoteTitles[1] = " Well done";
    struct Case {
        const char* Typed;
        const char* Leaf;
        const char* Key;
        KeyPlacement Keys;
    } cases[] = {
        {"d:\\puzzle.html", "PUZZLE.HTM", "Y", KeysAfterEach}, // the name is cut to 8.3
        {"d:\\p.htm", "P.HTM", "N", KeysNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Typed);
        Run(std::string(c.Typed) + "<Enter>" + c.Key + "<Wait 1><Enter>");
        std::vector<PuzzlePage> pages = {CurrentPuzzlePage(1, DefaultInstructions)};
        EXPECT_EQ(Drive.Read(c.Leaf), WebPage(pages, c.Keys, PaperA4, "Well done"));
    }
}

TEST_F(FileCommandPagesTest, AppendingToAPageIsRefused) {
    struct Case {
        const char* Leaf;
        const char* Message;
    } cases[] = {
        {"OLD.PDF", " Cannot append to a PDF file: answer O to overwrite it "},
        {"OLD.HTM", " Cannot append to a web page: answer O to overwrite it "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Leaf);
        Drive.Write(c.Leaf, "old\r\n");
        std::string typed = std::string("d:\\") + c.Leaf + "<Enter>";
        HeadlessStart(typed + "A");
        EXPECT_THROW(FileCommand(), KeyScriptEnded);
        EXPECT_TRUE(ScreenShows(c.Message)) << ScreenDump();
        CloseTopWindow();
        Run(typed + "<Esc><Wait 1><Enter>"); // Esc keeps the last answer, A
        EXPECT_EQ(Drive.Read(c.Leaf), "old\r\n");
        EXPECT_TRUE(AppendMode);

        Run(typed + "ON<Wait 1><Enter>");
        EXPECT_NE(Drive.Read(c.Leaf), "old\r\n");
        EXPECT_EQ(Drive.Read(c.Leaf).rfind(c.Leaf[4] == 'P' ? "%PDF-" : "<!DOCTYPE html>", 0), 0u);
        EXPECT_FALSE(AppendMode);
        AppendMode = true;
    }
}

// A file typed by its real name is the one overwritten; it is named by its
// DOS name, as every file is.
TEST_F(FileCommandPagesTest, ARealNameTypedIsThePageOverwritten) {
    Drive.Write("My Puzzle.pdf", "old\r\n");
    HeadlessStart("d:\\My Puzzle.pdf<Enter>ON");
    EXPECT_THROW(FileCommand(), KeyScriptEnded);
    EXPECT_TRUE(ScreenShows(" PDF written to D:\\MYPUZZ~1.PDF ")) << ScreenDump();
    CloseTopWindow();
    EXPECT_EQ(Drive.Read("My Puzzle.pdf").rfind("%PDF-", 0), 0u);
    EXPECT_EQ(PuzzleFileName, "D:\\MYPUZZ~1.PDF");
}

// A failed write leaves no part of a page: a new file goes again, an old one
// keeps its bytes.
TEST_F(FileCommandPagesTest, AFailedWriteLeavesNoPartOfAPage) {
    Drive.Write("OLD.HTM", "old\r\n");
    for (const char* typed : {"d:\\full.pdf", "d:\\full.htm", "d:\\old.htm<Enter>O"}) {
        SCOPED_TRACE(typed);
        {
            FileSizeLimit full(20);
            HeadlessStart(std::string(typed) + "<Enter>N");
            EXPECT_THROW(FileCommand(), KeyScriptEnded);
        }
        EXPECT_TRUE(ScreenShows(": disk full or write error (DOS error 101) ")) << ScreenDump();
        CloseTopWindow();
    }
    EXPECT_FALSE(Drive.Exists("FULL.PDF"));
    EXPECT_FALSE(Drive.Exists("FULL.HTM"));
    EXPECT_EQ(Drive.Read("OLD.HTM"), "old\r\n");
}

} // namespace
