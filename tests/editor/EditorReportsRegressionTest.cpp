// Error boxes the random-key run of the whole program found mishandled, kept
// so that they stay mended.
#include "EditorShellFixture.h"
#include "editor/ShellCommands.h"
#include "support/UiFixture.h"
#include "ui/Windows.h"

namespace {

class EditorReportsRegression : public EditorShellTest {};

// Texts of 74 and 75 characters are too wide for a one-line box (the frame
// and margins need 6 more columns) yet fit the first of two lines: the box
// takes the whole width and its second line stays empty.
TEST_F(EditorReportsRegression, TextJustTooWideForOneLine) {
    for (int length : {73, 74, 75, 76}) {
        SCOPED_TRACE(length);
        std::string text = "Illegal file name C:\\" + std::string(length - 21, 'Q');
        ASSERT_EQ(static_cast<int>(text.size()), length);
        HeadlessStart("");
        EXPECT_TRUE(RunUntilKeysEnd([&] { EditorErrorBox(10, text, 0x0F, 0x0F); }));
        EXPECT_NE(ScreenRowBytes(11).find(text), std::string::npos) << ScreenDump();
        if (length >= 74) {
            EXPECT_EQ(ScreenChar(10, 1), 0xDA) << ScreenDump();
            EXPECT_EQ(ScreenBytes(12, 3, 76), std::string(76, ' '));
        }
        while (OpenWindowCount() > 0)
            CloseTopWindow();
    }
}

} // namespace
