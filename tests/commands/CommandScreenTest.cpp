// The Quote and Columns commands run headless on key scripts: the file
// prompt, listing and quote question; the width keys, their bounds, the typed
// width and where the grid stands on the screen.
#include "commands/ColumnsCommand.h"
#include "commands/QuoteCommand.h"
#include "dialogs/AppState.h"
#include "platform/dos/Dos.h"
#include "support/PuzzleFixture.h"
#include "support/ScreenAttrs.h"
#include "support/UiFixture.h"
#include "ui/Screen.h"
#include "ui/TextUtil.h"
#include <filesystem>
#include <fstream>

namespace {

std::string Words(int count, const char* word) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += std::string(word) + " ";
    return text;
}

class ColumnsTest : public ::testing::Test {
  protected:
    // Runs Columns on the quote text (stored as the reader leaves it) from width.
    void Run(const std::string& keys, const std::string& quote, int width) {
        UiReset(keys);
        ResetPuzzleState();
        SetWorkArea(1, 2, 80, 24);
        StringToZ("", QuoteSlots[1]);
        ZAppend(QuoteSlots[1], quote, QuoteSlots[1]);
        ZTrim(QuoteSlots[1], QuoteSlots[1]);
        ZAppend(QuoteSlots[1], Black("#"), QuoteSlots[1]);
        CurrentQuote = 1;
        ColumnCount = width;
        ASSERT_FALSE(RunUntilKeysEnd(ColumnsCommand)) << "Columns still waiting\n" << ScreenDump();
        EXPECT_EQ(HeadlessKeysLeft(), 0);
    }
    // Screen row of grid row 1, found by the grid's first row on screen.
    int GridTop() {
        int col = (80 - ColumnCount) / 2 + 1;
        for (int r = 2; r <= 24; ++r)
            if (ScreenBytes(r, col, ColumnCount) == AnswerGrid[1]) return r;
        return 0;
    }
};

TEST_F(ColumnsTest, ArrowsStayWithinTenAndSeventyNine) {
    struct {
        const char* Keys;
        int From, Expected;
    } cases[] = {
        {"<Left><Enter>", 10, 10},
        {"<Left><Left><Enter>", 11, 10},
        {"<Right><Enter>", 79, 79},
        {"<Right><Right><Enter>", 78, 79},
        {"x<Up><Enter>", 40, 40},
        {"<Esc>80<Enter><Enter>", 60, 80},
        {"<Esc>80<Enter><Right><Enter>", 60, 80}, // Right from 80 is refused too
        {"<Esc><Esc>", 33, 33},
        {"<Esc>12<Enter><Left><Enter>", 60, 11},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.Keys);
        Run(c.Keys, "Go on.", c.From);
        EXPECT_EQ(ColumnCount, c.Expected);
        EXPECT_EQ(RowCount, 1);
        EXPECT_EQ(AnswerGrid[1].size(), static_cast<size_t>(c.Expected));
    }
}

TEST_F(ColumnsTest, LeftIsRefusedWithTwentyOneRowsOnScreen) {
    // "ab" words: four to a row at width 12, three at width 11.
    Run("<Left><Enter>", Words(84, "ab"), 12);
    EXPECT_EQ(ColumnCount, 12);
    EXPECT_EQ(RowCount, 21);

    Run("<Left><Left><Enter>", Words(80, "ab"), 12); // 20 rows: one step, then 22 rows
    EXPECT_EQ(ColumnCount, 11);
    EXPECT_EQ(RowCount, 22);
}

TEST_F(ColumnsTest, GridPlacementAndStatusLine) {
    struct {
        int Words;
        int Top;
    } cases[] = {{4, 10}, {64, 3}, {88, 3}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.Words);
        Run("<Enter>", Words(c.Words, "ab"), 12);
        int rows = (c.Words + 3) / 4;
        ASSERT_EQ(RowCount, std::min(rows, 22));
        EXPECT_EQ(GridTop(), c.Top);
        EXPECT_EQ(ScreenBytes(c.Top + RowCount - 1, 35, 12), AnswerGrid[RowCount]);
        EXPECT_EQ(ScreenAttr(c.Top, 35), NormalColor);
    }
    // The width stands in columns 75..79 of row 25 while the command runs; the
    // command ends with row 25 cleared.
    UiReset("");
    ResetPuzzleState();
    StringToZ(Black("#ab#"), QuoteSlots[1]);
    ColumnCount = 60;
    EXPECT_TRUE(RunUntilKeysEnd(ColumnsCommand));
    EXPECT_EQ(ScreenBytes(25, 75, 5), "   60");
    EXPECT_EQ(ScreenBytes(25, 1, 74),
              "Use arrows <\x1B\x1A> to change size, <CR> to accept. Press ESC for manual entry");
    EXPECT_TRUE(RowAttrsAre(25, 1, 79, {{1, PromptsColor}, {75, StatusColor}}));
}

TEST_F(ColumnsTest, ManualEntryTextsAndColours) {
    auto start = [&](const std::string& keys) {
        UiReset(keys);
        ResetPuzzleState();
        // Black() needs the delimiter of the settings UiReset has just loaded.
        StringToZ(Black("Some words here to lay out in the grid#"), QuoteSlots[1]);
        ColumnCount = 20;
        EXPECT_TRUE(RunUntilKeysEnd(ColumnsCommand));
    };
    // Esc: the help text on row 25, the field on row 24, both as given.
    start("<Esc>");
    EXPECT_EQ(ScreenBytes(25, 1, 80),
              PadRight("Enter columns for puzzle. Or press escape to accept current size. ", 80));
    EXPECT_TRUE(RowAttrsAre(25, {{1, HelpColor}}));
    EXPECT_EQ(ScreenBytes(24, 1, 18), "Enter Columns: 20 ");
    EXPECT_TRUE(RowAttrsAre(24, 1, 17, {{1, NormalColor}}));
    // A typed width: row 24 blanked, the arrow text back, the new width shown.
    start("<Esc>45<Enter>");
    EXPECT_EQ(ScreenBytes(24, 1, 80), std::string(80, ' '));
    EXPECT_EQ(
        ScreenBytes(25, 1, 80),
        "Use arrows <\x1B\x1A> to change size, <CR> to accept. Press ESC for manual entry   45 ");
    EXPECT_TRUE(RowAttrsAre(25, 1, 79, {{1, PromptsColor}, {75, StatusColor}}));
    EXPECT_EQ(ScreenBytes(10, 18, 45), Black("###Some#words#here#to#lay#out#in#the#grid####"));
}

TEST_F(ColumnsTest, PreparesTheStoredTextAndShowsTheAuthor) {
    UiReset("<Enter>");
    ResetPuzzleState();
    StringToZ(Black("It's well-known!#"), QuoteSlots[2]);
    QuoteAuthors[2] = " Somebody";
    CurrentQuote = 2;
    ColumnCount = 20;
    EXPECT_FALSE(RunUntilKeysEnd(ColumnsCommand));
    EXPECT_EQ(std::string(QuoteSlots[2]), Black("#It's#well#known#"));
    EXPECT_EQ(ScreenBytes(2, 1, 9), " Somebody");
    EXPECT_EQ(ScreenAttr(2, 2), BrightColor);
    EXPECT_EQ(AnswerGrid[1], Black("##It's#well#known###"));
    EXPECT_EQ(ScreenBytes(25, 1, 80), std::string(80, ' '));
}

TEST_F(ColumnsTest, PunctuationOnlyQuoteGivesNoRows) {
    Run("<Enter>", "?!...", 30);
    EXPECT_EQ(RowCount, 0);
    for (int r = 3; r <= 24; ++r)
        EXPECT_EQ(ScreenBytes(r, 1, 80), std::string(80, ' ')) << r;
}

class QuoteCommandTest : public QuoteDriveTest {
  protected:
    void SetUp() override {
        QuoteDriveTest::SetUp();
        ASSERT_TRUE(DosSetDrive('Q'));
        QuotesLoaded = false;
    }
    void Write(const std::string& name, const std::string& content) {
        std::ofstream(Host + "/" + name, std::ios::binary) << content;
    }
    // Runs the command; true when it returned (rather than waiting for keys).
    bool Run(const std::string& keys) {
        HeadlessStart(keys);
        return !RunUntilKeysEnd(QuoteCommand);
    }
};

TEST_F(QuoteCommandTest, OffersTheFullNameListsAndAsks) {
    Write("T.DAT", "* Title\r\nWell done is better than well said.\r\n\r\n\r\nGo on.\r\n\r\n");
    QuoteFileName = "  t.dat ";
    HeadlessStart("");
    EXPECT_TRUE(RunUntilKeysEnd(QuoteCommand)); // waiting in the name field
    EXPECT_EQ(QuoteFileName, "Q:\\T.DAT");
    EXPECT_EQ(ScreenBytes(18, 12, 21), "Quote file : Q:\\T.DAT");
    EXPECT_EQ(ScreenBytes(25, 1, 80),
              PadRight(" Enter name of QUOTES file.   Press <ESC> to pick from Directory. ", 80));
    EXPECT_EQ(ScreenAttr(25, 80), HelpColor);

    ASSERT_TRUE(Run("<Enter>3<Enter>"));
    EXPECT_EQ(QuoteCount, 3);
    EXPECT_EQ(CurrentQuote, 3);
    EXPECT_TRUE(QuotesLoaded);
    EXPECT_EQ(ScreenBytes(2, 1, 40), " 1 Well done is better than well said.\xFA ");
    EXPECT_EQ(ScreenBytes(3, 1, 5), " 2   "); // the empty quote: its number only
    EXPECT_EQ(ScreenBytes(4, 1, 10), " 3 Go on.\xFA");
    EXPECT_EQ(ScreenAttr(2, 4), NormalColor);
    EXPECT_EQ(ScreenBytes(25, 1, 15), "Which quote: 3 ");
}

TEST_F(QuoteCommandTest, QuestionAcceptsOnlyTheQuotesRead) {
    Write("ONE.DAT", "Only one.\r\n\r\n");
    QuoteFileName = "Q:\\ONE.DAT";
    CurrentQuote = 5;
    // 2 is refused ("Invalid number", a key), then Esc keeps the old choice.
    ASSERT_TRUE(Run("<Enter>2<Enter><Wait 1>x<Esc>"));
    EXPECT_EQ(CurrentQuote, 5);
    EXPECT_TRUE(QuotesLoaded);

    Write("NOTE.DAT", "; nothing but remarks\r\n; here\r\n");
    QuoteFileName = "Q:\\NOTE.DAT";
    QuotesLoaded = true;
    ASSERT_TRUE(Run("<Enter><Esc>"));
    EXPECT_EQ(QuoteCount, 0);
    EXPECT_FALSE(QuotesLoaded);
}

TEST_F(QuoteCommandTest, MissingFileChangesNothing) {
    QuoteFileName = "Q:\\NONE.DAT";
    QuoteCount = 4;
    QuotesLoaded = true;
    HeadlessStart("<Enter>");
    EXPECT_TRUE(RunUntilKeysEnd(QuoteCommand)); // the message waits for a key
    EXPECT_EQ(ScreenBytes(12, 1, 80).find(" File Q:\\NONE.DAT not found "), 25u);
    ASSERT_TRUE(Run("<Enter><Wait 1>x"));
    EXPECT_EQ(QuoteCount, 4);
    EXPECT_TRUE(QuotesLoaded);
}

TEST_F(QuoteCommandTest, ReadOnlyFileIsRead) {
    Write("RO.DAT", "Read only.\r\n\r\n");
    std::filesystem::permissions(Host + "/RO.DAT", std::filesystem::perms::owner_read);
    QuoteFileName = "Q:\\RO.DAT";
    ASSERT_TRUE(Run("<Enter>1<Enter>"));
    EXPECT_EQ(QuoteCount, 1);
    EXPECT_TRUE(QuotesLoaded);
}

TEST_F(QuoteCommandTest, EscapeGoesToThePickerAndItsEscKeepsTheName) {
    Write("T.DAT", "Picked.\r\n\r\n");
    QuoteFileName = "Q:\\T.DAT";
    ASSERT_TRUE(Run("<Esc><Esc>1<Enter>"));
    EXPECT_EQ(QuoteCount, 1);
    EXPECT_EQ(QuoteFileName, "Q:\\T.DAT");
}

TEST_F(QuoteCommandTest, LongQuotesAreListedInPieces) {
    std::string sentence = "Four score and seven years ago our fathers brought forth on this "
                           "continent, a new nation, conceived in Liberty.";
    Write("L.DAT", sentence + "\r\n\r\n" + std::string(80, 'x') + "\r\n\r\n");
    QuoteFileName = "Q:\\L.DAT";
    HeadlessStart("<Enter>");
    EXPECT_TRUE(RunUntilKeysEnd(QuoteCommand));
    // Quote 1: a piece ends on the last break within 73 characters.
    EXPECT_EQ(ScreenBytes(2, 1, 80),
              " 1 Four score and seven years ago our fathers brought forth on this "
              "            ");
    EXPECT_EQ(ScreenBytes(3, 1, 51), "   continent, a new nation, conceived in Liberty.\xFA ");
    // Quote 2 (81 characters with its square): one character a line while no
    // break lies within the window, then the rest once it is 72 or shorter.
    EXPECT_EQ(ScreenBytes(4, 1, 5), " 2 x ");
    for (int r = 5; r <= 12; ++r)
        EXPECT_EQ(ScreenBytes(r, 1, 5), "   x ") << r;
    EXPECT_EQ(ScreenBytes(13, 1, 76), "   " + std::string(71, 'x') + "\xFA ");
    EXPECT_EQ(ScreenBytes(25, 1, 13), "Which quote: ");
}

TEST_F(QuoteCommandTest, ListingPausesWhenTheAreaIsFull) {
    std::string content;
    for (int n = 1; n <= 20; ++n)
        content += "Quote number " + std::to_string(n) +
                   " is here, and it is long enough to "
                   "take two rows of the list.\r\n\r\n";
    Write("M.DAT", content);
    QuoteFileName = "Q:\\M.DAT";
    HeadlessStart("<Enter>");
    EXPECT_TRUE(RunUntilKeysEnd(QuoteCommand));
    // Quotes of two rows each: the 11th takes rows 22 and 23, the cursor
    // then stands on row 24 and the listing pauses.
    EXPECT_EQ(ScreenBytes(22, 1, 15), "11 Quote number");
    EXPECT_EQ(ScreenBytes(24, 1, 80), std::string(80, ' '));
    EXPECT_EQ(ScreenBytes(25, 27, 27), " Press any key to continue ");
    EXPECT_EQ(ScreenAttr(25, 1), PromptsColor);
    // After the key the area is cleared and quote 12 starts at the top.
    ASSERT_TRUE(Run("<Enter>x<Esc>"));
    EXPECT_EQ(ScreenBytes(2, 1, 15), "12 Quote number");
    EXPECT_EQ(ScreenBytes(18, 1, 15), "20 Quote number");
    EXPECT_EQ(ScreenBytes(20, 1, 80), std::string(80, ' '));
    EXPECT_EQ(QuoteCount, 20);
}

} // namespace
