// The title screen's rows, frame and shadow, and the information pages'
// window, page turning and behaviour when the window cannot be opened.
#include "app/InfoScreens.h"
#include "dialogs/AppState.h"
#include "platform/dos/Dos.h"
#include "puzzle/SetupBlock.h"
#include "support/UiFixture.h"
#include "ui/Windows.h"

TEST(InfoScreens, TitleScreenLayout) {
    UiReset("");
    FillPattern();
    ShowTitleScreen();
    EXPECT_EQ(ScreenRowBytes(1), BannerLine);
    EXPECT_EQ(ScreenAttr(1, 40), ReverseColor);
    for (int row : {2, 24})
        EXPECT_EQ(ScreenRowBytes(row), std::string(80, '\xC4')) << row;
    for (int row : {3, 4, 22, 23})
        EXPECT_EQ(ScreenRowBytes(row), std::string(80, '\xB1')) << row;
    // Rows 5..20: shade, the frame at columns 8 and 72, shade again, with the
    // dark band of two blanks at columns 73..74 from row 6 on.
    EXPECT_EQ(ScreenRowBytes(5), std::string(7, '\xB1') + '\xDA' + std::string(63, '\xC4') +
                                     '\xBF' + std::string(8, '\xB1'));
    EXPECT_EQ(ScreenRowBytes(20), std::string(7, '\xB1') + '\xC0' + std::string(63, '\xC4') +
                                      '\xD9' + "  " + std::string(6, '\xB1'));
    EXPECT_EQ(ScreenRowBytes(15), std::string(7, '\xB1') + '\xB3' + std::string(63, ' ') + '\xB3' +
                                      "  " + std::string(6, '\xB1'));
    EXPECT_EQ(ScreenRowBytes(21),
              std::string(9, '\xB1') + std::string(65, ' ') + std::string(6, '\xB1'));
    EXPECT_EQ(ScreenBytes(10, 31, 16), " \xAE\xAE SKELVANE \xAF\xAF ");
    EXPECT_EQ(ScreenAttr(10, 31), ReverseColor);
    EXPECT_EQ(ScreenAttr(10, 30), NormalColor);
    EXPECT_EQ(ScreenBytes(12, 22, 34), " Scrambled Quotation Puzzle Maker ");
    EXPECT_EQ(ScreenAttr(12, 22), NormalColor);
}

TEST(InfoScreens, PagesTurnOnAnyFreshKeyAndTheWindowCloses) {
    UiReset("<Wait 1><F5><Wait 1>a<Wait 1>b<Wait 1><Down><Wait 1>");
    FillPattern();
    ScreenCopy before = TakeScreen();
    // Four keys turn four pages; the fifth page waits.
    EXPECT_TRUE(RunUntilKeysEnd([] { ShowProgramInfo(HelpColor); }));
    EXPECT_NE(ScreenRowBytes(7).find("   Skelvane, the scrambled"), std::string::npos)
        << ScreenDump();
    EXPECT_EQ(ScreenBytes(5, 31, 18), " < Program Info > ");
    EXPECT_EQ(ScreenAttr(5, 31), BrightColor);
    EXPECT_EQ(ScreenAttr(5, 8), NormalColor);
    EXPECT_EQ(ScreenAttr(6, 9), HelpColor);
    EXPECT_EQ(ScreenRowBytes(25),
              std::string(26, ' ') + " Press any key to continue " + std::string(27, ' '));
    EXPECT_EQ(ScreenAttr(25, 1), HelpColor);
    // Keys typed ahead of a page do not turn it.
    UiReset("abc<Wait 1>");
    EXPECT_TRUE(RunUntilKeysEnd([] { ShowProgramInfo(HelpColor); }));
    EXPECT_NE(ScreenRowBytes(7).find("Program SKELVN.EXE"), std::string::npos) << ScreenDump();
    // Five keys: the window is closed and row 25 cleared in the attribute.
    UiReset("<Wait 1>a<Wait 1>b<Wait 1>c<Wait 1>d<Wait 1>e");
    FillPattern();
    before = TakeScreen();
    ShowProgramInfo(0x1F);
    EXPECT_EQ(OpenWindowCount(), 0);
    EXPECT_EQ(ScreenRowBytes(25), std::string(80, ' '));
    EXPECT_EQ(ScreenAttr(25, 40), 0x1F);
    for (int r = 1; r <= 24; r++)
        for (int c = 1; c <= 80; c++) {
            VideoCell cell = VideoGet(r, c), was = before.Cells[r - 1][c - 1];
            ASSERT_TRUE(cell.Ch == was.Ch && cell.Attr == was.Attr) << r << "," << c;
        }
}

TEST(InfoScreens, NoWindowForThePagesClosesNothingOfTheCaller) {
    UiReset("<Wait 1>a<Wait 1>b<Wait 1>c<Wait 1>d<Wait 1>e");
    ASSERT_TRUE(OpenWindow(1, 1, 20, 5, 0x07, 0x07, 0x07, "")); // the caller's own window
    DosSetLargestFreeBlock(10);
    ShowProgramInfo(HelpColor);
    DosReset();
    EXPECT_EQ(OpenWindowCount(), 1);
    CloseTopWindow();
}
