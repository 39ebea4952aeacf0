// Screen writes and the work area: clipping at column 80, wrapping and
// scrolling inside the area, cursor save and restore.
#include "ui/Screen.h"
#include "support/ScreenAttrs.h"
#include "support/UiFixture.h"

TEST(Screen, WriteAtClipsAndKeepsCursor) {
    UiReset();
    GotoRowCol(3, 3);
    // Columns 77 to 80 hold four of the six characters; "ef" is dropped, not carried over to row
    // 3.
    WriteAt("abcdef", 2, 77, 0x1F);
    EXPECT_EQ(ScreenBytes(2, 77, 4), "abcd");
    EXPECT_EQ(ScreenAttr(2, 80), 0x1F);
    EXPECT_EQ(ScreenChar(3, 1), ' ');
    EXPECT_EQ(CursorRow, 3);
    EXPECT_EQ(CursorCol, 3);
    ChangeAttr(2, 78, 5, 0x70);
    EXPECT_EQ(ScreenAttr(2, 77), 0x1F);
    EXPECT_EQ(ScreenAttr(2, 78), 0x70);
    EXPECT_EQ(ScreenChar(2, 78), 'b');
}

TEST(Screen, RowAttributeRunsFindAWrongColourAnywhereOnTheRow) {
    UiReset();
    WriteAt(std::string(80, ' '), 3, 1, 0x07);
    WriteAt("ab", 3, 10, 0x70);
    // Each pair gives the column where a colour starts, and it holds until the next pair: "ab"
    // covers 10 and 11, so 12 is back to 07.
    EXPECT_TRUE(RowAttrsAre(3, {{1, 0x07}, {10, 0x70}, {12, 0x07}}));
    EXPECT_TRUE(RowAttrsAre(3, 9, 11, {{9, 0x07}, {10, 0x70}}));
    ChangeAttr(3, 79, 1, 0x1F);
    ::testing::AssertionResult stray = RowAttrsAre(3, {{1, 0x07}, {10, 0x70}, {12, 0x07}});
    EXPECT_FALSE(stray);
    EXPECT_STREQ(stray.message(), "row 3, column 79: attribute 1F, expected 07; the row has "
                                  "1:07 10:70 12:07 79:1F 80:07");
    EXPECT_FALSE(RowAttrsAre(3, 9, 11, {{10, 0x70}})) << "runs must start at the first column";
}

TEST(Screen, WorkAreaWrapsAndScrolls) {
    UiReset();
    // Rows 1 and 5 lie just outside the work area and show whether clearing or scrolling spills
    // over its edges.
    WriteAt(std::string(80, '#'), 1, 1, 0x07);
    WriteAt(std::string(80, '#'), 5, 1, 0x07);
    TextAttr = 0x1E;
    // Columns 1 to 10 and rows 2 to 4 of the screen.
    SetWorkArea(1, 2, 10, 4);
    WorkClear();
    WorkWriteLine("one");
    WorkWriteLine("two");
    WorkWrite("abcdefghijKL"); // wraps at column 10, scrolls once
    // "one" and "two" took rows 2 and 3, and ten letters filled row 4. K needed another row, so
    // "one" scrolled out and the rest moved up by one.
    EXPECT_EQ(ScreenBytes(2, 1, 10), "two       ");
    EXPECT_EQ(ScreenBytes(3, 1, 10), "abcdefghij");
    EXPECT_EQ(ScreenBytes(4, 1, 10), "KL        ");
    EXPECT_EQ(ScreenAttr(4, 1), 0x1E);
    EXPECT_EQ(CursorRow, 4);
    EXPECT_EQ(WorkCursorCol(), 3);
    EXPECT_EQ(ScreenRowBytes(1), std::string(80, '#'));
    EXPECT_EQ(ScreenRowBytes(5), std::string(80, '#'));
    EXPECT_EQ(ScreenChar(2, 11), ' ');
    // On the bottom row a line end scrolls the area and the cursor stays on row 4.
    WorkEndLine();
    EXPECT_EQ(ScreenBytes(2, 1, 3), "abc");
    EXPECT_EQ(CursorRow, 4);
    // Column first, then row, both counted from the area's corner: this is screen row 2, column 2,
    // so just the "a" survives.
    WorkGoto(2, 1);
    WorkClearEndOfLine();
    EXPECT_EQ(ScreenBytes(2, 1, 10), "a         ");
}

TEST(Screen, CursorSavedAndRestored) {
    UiReset();
    GotoRowCol(7, 9);
    BlockCursor();
    CursorState saved = SaveCursor();
    // Position and shape are both changed, so the restore has to bring back each of them.
    GotoRowCol(1, 1);
    HideCursor();
    RestoreCursor(saved);
    EXPECT_EQ(CursorRow, 7);
    EXPECT_EQ(CursorCol, 9);
    EXPECT_EQ(CursorKind, CursorBlock);
}

TEST(Screen, PauseAdvancesTheClockAndCtrlBreakSwitchReportsPrevious) {
    UiReset();
    uint64_t t = HeadlessMillis();
    Pause(250);
    EXPECT_EQ(HeadlessMillis() - t, 250u);
    bool was = SetCtrlBreak(false);
    // The call returns the false set just before while putting the first value back.
    EXPECT_FALSE(SetCtrlBreak(was));
    EXPECT_EQ(CtrlBreakChecking, was);
}

TEST(Screen, WorkReadLineEchoesAndEditsWithBackspace) {
    UiReset("abx<BS>c<Enter>");
    SetWorkArea(1, 1, 80, 25);
    GotoRowCol(1, 5);
    EXPECT_EQ(WorkReadLine(10), "abc");
    // Echo starts at the cursor's column 5; c lands in column 7, where the deleted x stood.
    EXPECT_EQ(ScreenBytes(1, 5, 4), "abc ");
    EXPECT_EQ(CursorRow, 2);
}
