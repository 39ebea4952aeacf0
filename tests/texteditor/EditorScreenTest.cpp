// The component's window, headless: the status line on row 1, the text in
// rows 2 to 24 in the colour set, tabs as blanks, the block in its colour,
// scrolling down and sideways, and EditorWrite.
#include "EditorFixture.h"
#include "platform/screen/Headless.h"
#include "platform/screen/Video.h"

namespace {

// Checks what a run leaves on the headless screen: characters, attributes and the cursor's place
// and shape. A test puts a text in the buffer, runs a few keys, then reads screen rows back by row
// and column, both counted from 1. The text's first line starts on row 2, so 23 lines are in view.
// Later runs in a test start from the view and cursor of the run before.
class EditorScreen : public EditorTest {
  protected:
    std::string Row(int row, int col = 1, int length = 80) { return ScreenBytes(row, col, length); }
    // s must not be longer than n, since the count of blanks is unsigned.
    static std::string Pad(const std::string& s, size_t n = 80) {
        return s + std::string(n - s.size(), ' ');
    }
};

TEST_F(EditorScreen, TextRowsAndStatusLine) {
    // There is no such file; the load is here for the name it leaves in the status line.
    EditorLoad(Ed, "NOTES.TXT");
    EditorStart(Ed);
    Put("hel|lo\tworld\nsecond \x02 line");
    ASSERT_EQ(Run(""), 1);
    // The tab fills columns 6 to 8, up to the next multiple of 8, so "world" starts in column 9.
    EXPECT_EQ(Row(2), Pad("hello   world"));
    EXPECT_EQ(Row(3), Pad("second \x02 line"));
    EXPECT_EQ(Row(4), Pad(""));
    EXPECT_EQ(Row(24), Pad(""));
    for (int col : {1, 6, 9, 80})
        EXPECT_EQ(ScreenAttr(2, col), 0x0E) << col;
    EXPECT_EQ(Row(1), Pad(" Line 1      Col 4    Insert    Indent   D:\\NOTES.TXT"));
    EXPECT_EQ(ScreenAttr(1, 2), 0x07);
    EXPECT_EQ(CursorRow, 2);
    EXPECT_EQ(CursorCol, 4);
    EXPECT_EQ(CursorKind, CursorNormal);

    // After the tab, in overwrite mode, indentation off, changed.
    ASSERT_EQ(Run("<Right><Right><Right><Ctrl-V><Ctrl-Q>iW<Down>"), 1);
    // Three steps right lead from column 4 over "lo" and the whole tab to column 9; W overwrites
    // the w there, and Down keeps column 10.
    EXPECT_EQ(Row(1), Pad(" Line 2      Col 10   Overwrite        * D:\\NOTES.TXT"));
    EXPECT_EQ(Row(2), Pad("hello   World"));
    EXPECT_EQ(CursorRow, 3);
    EXPECT_EQ(CursorCol, 10);
    EXPECT_EQ(CursorKind, CursorBlock);
}

TEST_F(EditorScreen, TheBlockInItsColour) {
    Put("abcdef|");
    // The end is exclusive: offsets 1 and 3 colour b and c, in columns 2 and 3.
    Ed.BlockStart = 1;
    Ed.BlockEnd = 3;
    ASSERT_EQ(Run(""), 1);
    EXPECT_EQ(ScreenAttr(2, 1), 0x0E);
    EXPECT_EQ(ScreenAttr(2, 2), 0x3F);
    EXPECT_EQ(ScreenAttr(2, 3), 0x3F);
    EXPECT_EQ(ScreenAttr(2, 4), 0x0E);
    ASSERT_EQ(Run("<Ctrl-K>H"), 1);
    EXPECT_EQ(ScreenAttr(2, 2), 0x0E);
}

TEST_F(EditorScreen, ScrollingDownByPages) {
    std::string text;
    for (int i = 1; i <= 100; i++)
        text += "line " + std::to_string(i) + "\n";
    Put(text);
    ASSERT_EQ(Run("<PgDn>"), 1);
    EXPECT_EQ(Row(2, 1, 8), "line 23 ");
    EXPECT_EQ(Row(24, 1, 8), "line 45 ");
    EXPECT_EQ(CursorRow, 2);
    ASSERT_EQ(Run("<Ctrl-PgDn>"), 1); // the empty line after the last line break
    EXPECT_EQ(Row(23, 1, 9), "line 100 ");
    EXPECT_EQ(Row(24), Pad(""));
    EXPECT_EQ(CursorRow, 24);
    EXPECT_EQ(Row(1, 1, 12), " Line 101   ");
    ASSERT_EQ(Run("<Ctrl-PgUp>"), 1);
    EXPECT_EQ(Row(2, 1, 7), "line 1 ");
    // Down past the bottom row scrolls one line; Ctrl-Z scrolls the view.
    ASSERT_EQ(Run("<Ctrl-End><Down>"), 1);
    EXPECT_EQ(Row(2, 1, 7), "line 2 ");
    EXPECT_EQ(CursorRow, 24);
    ASSERT_EQ(Run("<Ctrl-Z><Ctrl-Z>"), 1);
    EXPECT_EQ(Row(2, 1, 7), "line 4 ");
    EXPECT_EQ(CursorRow, 22);
    ASSERT_EQ(Run("<Ctrl-W>"), 1);
    EXPECT_EQ(Row(2, 1, 7), "line 3 ");
    EXPECT_EQ(CursorRow, 23);
}

TEST_F(EditorScreen, LongLinesScrollSideways) {
    std::string digits;
    for (int i = 0; i < 12; i++)
        digits += "0123456789";
    Put("|" + digits + "\nshort");
    ASSERT_EQ(Run("<End>"), 1);
    EXPECT_EQ(CursorCol, 80);
    // The cursor stands in column 121 of the text. Shown in screen column 80, it puts text column
    // 42 (index 41) at the left edge, leaving 79 digits and one blank.
    EXPECT_EQ(Row(2), digits.substr(41, 79) + " ");
    EXPECT_EQ(Row(3), Pad("")); // "short" is left of the view
    ASSERT_EQ(Run("<Home>"), 1);
    EXPECT_EQ(Row(2), digits.substr(0, 80));
    EXPECT_EQ(Row(3), Pad("short"));
    EXPECT_EQ(CursorCol, 1);
}

TEST_F(EditorScreen, MessagesUseTheStatusLine) {
    Put("one\ntwo|");
    RunToEnd("<Ctrl-Q>Fzz<Enter><Enter>");
    // The message waits for Esc and the script has none, so the keys run out with it still on the
    // screen.
    EXPECT_EQ(Row(1), Pad("Search string not found. Press <ESC>"));
    EXPECT_EQ(ScreenAttr(1, 1), 0x1E);
    EXPECT_EQ(Row(3, 1, 3), "two"); // the text stays in sight
    RunToEnd("<Ctrl-Q>Fab");
    EXPECT_EQ(Row(1), Pad("Find: ab"));
    EXPECT_EQ(ScreenAttr(1, 7), 0x0E);
    EXPECT_EQ(CursorRow, 1);
    EXPECT_EQ(CursorCol, 9);
}

TEST_F(EditorScreen, EditorWriteAndTheColourSets) {
    VideoSetCursor(5, 5);
    EditorWrite(78, 25, "abcdef");
    // Only three columns are left from 78 on, so the rest of the string is cut off.
    EXPECT_EQ(Row(25, 78, 3), "abc");
    EXPECT_EQ(ScreenAttr(25, 78), 0x0E);
    EXPECT_EQ(CursorRow, 5);
    EXPECT_EQ(CursorCol, 5);
    struct {
        int Mode;
        EditorColourSet Set;
    } cases[] = {{7, {0x0F, 0x07, 0x70, 0x70}},
                 {0, {0x0F, 0x07, 0x70, 0x70}},
                 {2, {0x0F, 0x07, 0x70, 0x70}},
                 {3, {0x0E, 0x07, 0x3F, 0x1E}}};
    for (auto& c : cases) {
        EditorColourSet s = EditorColoursFor(c.Mode);
        EXPECT_EQ(s.Text, c.Set.Text) << c.Mode;
        EXPECT_EQ(s.Prompt, c.Set.Prompt) << c.Mode;
        EXPECT_EQ(s.Block, c.Set.Block) << c.Mode;
        EXPECT_EQ(s.Error, c.Set.Error) << c.Mode;
    }
}

} // namespace
