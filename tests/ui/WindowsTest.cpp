// Windows, frames and saved rectangles: what a window covers comes back
// exactly, and memory shortage stops a copy before anything is drawn.
#include "ui/Windows.h"
#include "platform/dos/Dos.h"
#include "support/UiFixture.h"
#include "ui/Screen.h"

// The two windows overlap in columns 30 to 40 and rows 7 to 9, so the second one saves cells that
// belong to the first. Closing therefore has to run in reverse order of opening, and each close is
// compared with the snapshot taken just before the matching open.
TEST(Windows, ClosingRestoresCellsAndAttributesExactly) {
    UiReset();
    FillPattern();
    ScreenCopy before = TakeScreen();
    ASSERT_TRUE(OpenWindow(10, 5, 40, 9, 0x70, 0x0F, 0x0E, "Title"));
    ScreenCopy withOne = TakeScreen();
    ASSERT_TRUE(OpenWindow(30, 7, 60, 12, 0x1F, 0x0E, 0x0E, ""));
    EXPECT_EQ(OpenWindowCount(), 2);
    CloseTopWindow();
    EXPECT_EQ(ScreenDiff(withOne), "");
    CloseTopWindow();
    EXPECT_EQ(ScreenDiff(before), "");
    EXPECT_EQ(OpenWindowCount(), 0);
    CloseTopWindow(); // none open: nothing happens
    EXPECT_EQ(ScreenDiff(before), "");
}

TEST(Windows, FrameBodyAndCentredTitle) {
    UiReset();
    FillPattern();
    ASSERT_TRUE(OpenWindow(10, 5, 40, 9, 0x70, 0x0F, 0x0E, "Title"));
    // OpenWindow takes column before row, but the screen readers take row before column, so corner
    // (10, 5) is read as (5, 10).
    EXPECT_EQ(ScreenChar(5, 10), 0xDA);
    EXPECT_EQ(ScreenChar(5, 40), 0xBF);
    EXPECT_EQ(ScreenChar(9, 10), 0xC0);
    EXPECT_EQ(ScreenChar(9, 40), 0xD9);
    EXPECT_EQ(ScreenChar(7, 10), 0xB3);
    EXPECT_EQ(ScreenChar(9, 25), 0xC4);
    EXPECT_EQ(ScreenAttr(7, 40), 0x0F);
    // 29 inner cells, a title of 5: 12 cells before it.
    EXPECT_EQ(ScreenBytes(5, 23, 5), "Title");
    EXPECT_EQ(ScreenAttr(5, 23), 0x0E);
    // The inner cells start at column 11, so twelve line cells fill columns 11 to 22 and the title
    // begins at 23.
    EXPECT_EQ(ScreenChar(5, 22), 0xC4);
    for (int r = 6; r <= 8; r++) {
        EXPECT_EQ(ScreenBytes(r, 11, 29), std::string(29, ' ')) << r;
        EXPECT_EQ(ScreenAttr(r, 11), 0x70);
        EXPECT_EQ(ScreenAttr(r, 39), 0x70);
    }
    EXPECT_NE(ScreenChar(6, 41), ' '); // outside untouched
    CloseTopWindow();
}

TEST(Windows, FramelessWindowClearsWholeRectangle) {
    UiReset();
    FillPattern();
    // Without a frame the border cells are cleared too, so all 80 columns of row 1 are blank.
    ASSERT_TRUE(OpenWindow(1, 1, 80, 24, 0x0F, 0, 0, "", false));
    EXPECT_EQ(ScreenRowBytes(1), std::string(80, ' '));
    EXPECT_EQ(ScreenAttr(24, 80), 0x0F);
    EXPECT_NE(ScreenChar(25, 1), ' ');
    CloseTopWindow();
}

TEST(Windows, ShortMemoryFailsBeforeDrawing) {
    UiReset();
    FillPattern();
    ScreenCopy before = TakeScreen();
    // 31 x 5 cells of two bytes need 310 bytes.
    DosSetLargestFreeBlock(309);
    // The limit is one byte short. The copy must be obtained before any drawing, since a window
    // drawn without it could not be undone.
    EXPECT_FALSE(OpenWindow(10, 5, 40, 9, 0x70, 0x0F, 0x0F, "T"));
    EXPECT_EQ(OpenWindowCount(), 0);
    EXPECT_EQ(ScreenDiff(before), "");
    SavedRect saved;
    // The full screen needs 80 x 25 x 2 = 4000 bytes, and a failed save leaves the pointer null.
    EXPECT_FALSE(SaveRect(1, 1, 80, 25, saved));
    EXPECT_EQ(saved.Cells, nullptr);
    // Exactly 310 bytes is enough, which fixes the boundary between failure and success.
    DosSetLargestFreeBlock(310);
    EXPECT_TRUE(OpenWindow(10, 5, 40, 9, 0x70, 0x0F, 0x0F, "T"));
    CloseTopWindow();
    EXPECT_EQ(ScreenDiff(before), "");
}

TEST(Windows, SaveRectAndRestoreRect) {
    UiReset();
    FillPattern();
    ScreenCopy before = TakeScreen();
    SavedRect saved;
    ASSERT_TRUE(SaveRect(5, 3, 20, 6, saved));
    FillRect(1, 1, 80, 25, 0x07);
    RestoreRect(saved);
    // Restoring uses up the saved copy and leaves its pointer null.
    EXPECT_EQ(saved.Cells, nullptr);
    // Screen positions count from 1 and the snapshot arrays from 0, so row 3, column 5 is
    // Cells[2][4].
    EXPECT_EQ(VideoGet(3, 5).Ch, before.Cells[2][4].Ch);
    EXPECT_EQ(VideoGet(6, 20).Attr, before.Cells[5][19].Attr);
    // These cells lie just below and just right of the saved rectangle, so they keep the blank
    // fill.
    EXPECT_EQ(ScreenChar(7, 5), ' ');
    EXPECT_EQ(ScreenChar(3, 21), ' ');
}

TEST(Windows, WindowPastTheEdgeIsClippedToTheScreen) {
    UiReset();
    FillPattern();
    ScreenCopy before = TakeScreen();
    ASSERT_TRUE(OpenWindow(70, 20, 90, 30, 0x70, 0x0F, 0x0F, ""));
    EXPECT_EQ(ScreenChar(20, 70), 0xDA);
    // Column 80 shows body, not border: the right edge at column 90 is cut off, not moved to the
    // screen edge.
    EXPECT_EQ(ScreenChar(21, 80), ' ');
    CloseTopWindow();
    EXPECT_EQ(ScreenDiff(before), "");
}

TEST(Windows, OtherFrameCharacters) {
    UiReset();
    SetFrameChars('1', '2', '3', '4', '-', '|');
    DrawFrame(2, 2, 6, 4, 0x07, 0x07, "");
    EXPECT_EQ(ScreenBytes(2, 2, 5), "1---2");
    EXPECT_EQ(ScreenBytes(3, 2, 5), "|   |");
    EXPECT_EQ(ScreenBytes(4, 2, 5), "3---4");
    // The frame characters are shared state that outlasts DrawFrame, so the single-line set is put
    // back for later windows.
    SetSingleFrame();
}
