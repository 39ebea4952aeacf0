// The window's view at the ends of the text and of long lines, Ctrl-Q B and
// Ctrl-Q K without a block, and the line end new lines get (the text's own:
// LF alone in a text of LF lines, CR LF otherwise), headless.
#include "EditorFixture.h"
#include "platform/screen/Headless.h"
#include "platform/screen/Video.h"

namespace {

class ViewAndLineEnds : public EditorTest {
  protected:
    // Lines "line 1" to "line n", each ended by CR LF.
    void PutLines(int n) {
        std::string text;
        for (int i = 1; i <= n; i++)
            text += "line " + std::to_string(i) + "\n";
        Put(text);
    }
    // Raw bytes as the text, the cursor at offset cursor.
    void PutBytes(const std::string& bytes, int cursor) {
        Put("");
        bytes.copy(reinterpret_cast<char*>(Ed.Text), bytes.size());
        Ed.Length = static_cast<uint16_t>(bytes.size());
        Ed.Cursor = static_cast<uint16_t>(cursor);
    }
    static std::string Row(int row, int col = 1, int length = 80) {
        return ScreenBytes(row, col, length);
    }
    static std::string Line(const std::string& s) { return s + std::string(80 - s.size(), ' '); }
};

TEST_F(ViewAndLineEnds, TheViewNeverStartsPastTheLastFullWindow) {
    // 30 lines and the empty line after the last line end: 31 lines, so the
    // furthest view shows lines 9 to 31.
    const struct {
        const char* Keys;
        const char* FirstRow; // what row 2 shows
        int CursorRow;
        const char* Status;
    } cases[] = {
        {"<PgDn>", "line 9", 16, " Line 23 "},
        {"<PgDn><PgDn>", "line 9", 24, " Line 31 "},
        {"<PgDn><PgDn><PgDn><PgDn><PgDn>", "line 9", 24, " Line 31 "},
        {"<Ctrl-PgDn><Ctrl-Z><Ctrl-Z>", "line 9", 24, " Line 31 "},
        {"<Ctrl-PgDn><PgUp>", "line 1", 10, " Line 9 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Keys);
        PutLines(30);
        ASSERT_EQ(Run(c.Keys), 1);
        EXPECT_EQ(Row(2), Line(c.FirstRow));
        EXPECT_EQ(Row(23), Line(c.FirstRow == std::string("line 9") ? "line 30" : "line 22"));
        EXPECT_EQ(CursorRow, c.CursorRow);
        EXPECT_EQ(Row(1, 1, static_cast<int>(std::string(c.Status).size())), c.Status);
    }

    // A text shorter than the window stays at the top.
    PutLines(5);
    ASSERT_EQ(Run("<PgDn><PgDn><Ctrl-Z>"), 1);
    EXPECT_EQ(Row(2), Line("line 1"));
    EXPECT_EQ(CursorRow, 7);

    // Holding PgDn through a text of 52 KB ends with its last line at the bottom.
    std::string big;
    for (int i = 1; i <= 2000; i++)
        big += "line " + std::to_string(i) + " of a long text\n";
    Put(big);
    std::string keys;
    for (int i = 0; i < 100; i++)
        keys += "<PgDn>";
    ASSERT_EQ(Run(keys), 1);
    EXPECT_EQ(Row(23), Line("line 2000 of a long text"));
    EXPECT_EQ(Row(24), Line(""));
    EXPECT_EQ(Row(2), Line("line 1979 of a long text"));
}

TEST_F(ViewAndLineEnds, TheViewFollowsTheCursorBackLeft) {
    std::string wide;
    for (int i = 0; i < 25; i++)
        wide += "abcdefghi" + std::to_string(i % 10);
    ASSERT_EQ(wide.size(), 250u);
    std::string middle = wide.substr(0, 150);
    Put("|" + wide + "\nshort\n" + middle);

    // End on the long line, Down to the short one: all of it in sight.
    ASSERT_EQ(Run("<End><Down>"), 1);
    EXPECT_EQ(Row(3), Line("short"));
    EXPECT_EQ(Row(2), wide.substr(0, 80));
    EXPECT_EQ(CursorRow, 3);
    EXPECT_EQ(CursorCol, 6);

    // To a line of 150 columns: the view ends at the cursor.
    Put("|" + wide + "\n" + middle);
    ASSERT_EQ(Run("<End><Down>"), 1);
    EXPECT_EQ(Row(3), middle.substr(71) + " ");
    EXPECT_EQ(Row(2), wide.substr(71, 80));
    EXPECT_EQ(CursorCol, 80);
    // Home goes back to the line's start and the view with it.
    ASSERT_EQ(Run("<Home>"), 1);
    EXPECT_EQ(Row(3), middle.substr(0, 80));
    EXPECT_EQ(CursorCol, 1);
}

TEST_F(ViewAndLineEnds, CtrlQBAndKGoToABlockOnly) {
    const struct {
        const char* Name;
        int Start, End;
        const char* Keys;
        int Cursor;
    } cases[] = {
        {"no block, B", 0, 0, "<Ctrl-Q>B", 13},
        {"no block, K", 0, 0, "<Ctrl-Q>K", 13},
        {"block ends the wrong way round", 6, 2, "<Ctrl-Q>b", 13},
        {"a block, B", 2, 6, "<Ctrl-Q>B", 2},
        {"a block, K", 2, 6, "<Ctrl-Q><Ctrl-K>", 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Put("one\ntwo\nthr|ee");
        Ed.BlockStart = static_cast<uint16_t>(c.Start);
        Ed.BlockEnd = static_cast<uint16_t>(c.End);
        ASSERT_EQ(Run(c.Keys), 1);
        EXPECT_EQ(Ed.Cursor, c.Cursor);
    }
}

TEST_F(ViewAndLineEnds, NewLinesTakeTheTextsOwnLineEnd) {
    const struct {
        const char* Name;
        std::string Text;
        int Cursor;
        const char* Keys;
        std::string After;
    } cases[] = {
        {"Enter in an LF text", "one\ntwo\n", 2, "<Enter>", "on\ne\ntwo\n"},
        {"Enter in a CR LF text", "one\r\ntwo\r\n", 2, "<Enter>", "on\r\ne\r\ntwo\r\n"},
        {"Enter in a text of one line", "one", 3, "<Enter>", "one\r\n"},
        {"Enter in an empty text", "", 0, "<Enter><Enter>", "\r\n\r\n"},
        {"the first line end decides", "a\nb\r\nc", 6, "<Enter>", "a\nb\r\nc\n"},
        {"indentation kept in an LF text", "  one\n", 5, "<Enter>x", "  one\n  x\n"},
        {"Ctrl-N in an LF text", "one\ntwo", 1, "<Ctrl-N>", "o\nne\ntwo"},
        {"Enter in overwrite mode on the last line", "one\ntwo", 7, "<Ins><Enter>", "one\ntwo\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        PutBytes(c.Text, c.Cursor);
        ASSERT_EQ(Run(c.Keys), 1);
        EXPECT_EQ(Bytes(), c.After);
    }
}

TEST_F(ViewAndLineEnds, LongLineBreaksTakeTheTextsOwnLineEnd) {
    const std::string full(EditorLineLength, 'a');
    // Typing past column 250, and joining two lines into one too long.
    PutBytes(full + "\nnext\n", EditorLineLength);
    RunToEnd("b");
    EXPECT_EQ(Bytes(), full + "\nb\nnext\n");
    EXPECT_EQ(StatusLine().substr(0, 27), "Line too long - CR inserted");

    PutBytes(std::string(200, 'a') + "\n" + std::string(100, 'b') + "\n", 200);
    ASSERT_EQ(Run("<Del>"), 1);
    EXPECT_EQ(Bytes(),
              std::string(200, 'a') + std::string(50, 'b') + "\n" + std::string(50, 'b') + "\n");

    PutBytes(full + "\r\nnext", EditorLineLength);
    ASSERT_EQ(Run("b"), 1);
    EXPECT_EQ(Bytes(), full + "\r\nb\r\nnext");
}

} // namespace
