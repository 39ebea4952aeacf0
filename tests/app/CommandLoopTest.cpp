// The command loop and start-up run headless beyond the basic spine: the
// submenus of the real main menu, the Settings banner, the rebuilt menu after
// a menu colour changed, the help-document hot key, and the two start-up
// failures for lack of memory.
#include "app/MainMenu.h"
#include "app/Skelvane.h"
#include "dialogs/AppState.h"
#include "platform/dos/Dos.h"
#include "platform/screen/Headless.h"
#include "puzzle/SetupBlock.h"
#include "support/ProgramRun.h"
#include "ui/Screen.h"
#include <gtest/gtest.h>

namespace {

std::string Row(int r) {
    return ScreenRowBytes(r);
}

using CommandLoop = ProgramTest;

} // namespace

TEST_F(CommandLoop, SettingsAndFilesSubmenusAtTheirCorners) {
    EXPECT_FALSE(RunProgram("~ sf"));
    EXPECT_EQ(ScreenChar(6, 11), 0xDA) << ScreenDump();
    EXPECT_EQ(ScreenAttr(6, 11), 0x0E);
    EXPECT_EQ(Row(7).substr(11, 6), " Block");
    EXPECT_EQ(ScreenAttr(7, 13), 0x0F); // hot letter B
    EXPECT_EQ(ScreenAttr(7, 14), 0x07); // body
    EXPECT_EQ(Row(18).substr(11, 11), " Save Setup");
    EXPECT_EQ(ScreenChar(12, 32), 0xDA);
    EXPECT_EQ(ScreenAttr(12, 32), 0x0E);
    EXPECT_EQ(Row(13).substr(32, 7), " Quotes");
    EXPECT_EQ(ScreenAttr(13, 33), 0x70); // first item highlighted
    EXPECT_EQ(Row(16).substr(32, 7), " Editor");
}

// Seen while the command of the pass waits for its key.
TEST_F(CommandLoop, MenuExitKeyIsTheKeyThatClosedTheMenu) {
    struct {
        const char* Keys;
        int Key;
    } cases[] = {{"~ <F1>", 187}, {"~ sb", 13}, {"~ <Right><F9>", 195}};
    for (const auto& c : cases) {
        EXPECT_FALSE(RunProgram(c.Keys));
        EXPECT_EQ(MenuExitKey, c.Key) << c.Keys;
        ReleaseProgramState();
    }
}

TEST_F(CommandLoop, SettingsItemRunsUnderTheBanner) {
    EXPECT_FALSE(RunProgram("~ sb"));
    EXPECT_EQ(Row(1), BannerLine) << ScreenDump();
    EXPECT_EQ(ScreenAttr(1, 3), ReverseColor);
}

TEST_F(CommandLoop, MenuColourChangeRebuildsTheMenuClosed) {
    // Normal colour changed: the Settings submenu comes back open.
    EXPECT_FALSE(RunProgram("~ slN<Right><Enter><Esc>"));
    EXPECT_EQ(ScreenChar(6, 11), 0xDA) << ScreenDump();
    // Menu body colour changed: a new menu, closed, in the new body colour.
    EXPECT_FALSE(RunProgram("~ slMB<Right><Enter><Esc><Esc>"));
    EXPECT_NE(ScreenChar(6, 11), 0xDA) << ScreenDump();
    EXPECT_EQ(MenuBodyColor, 0x08);
    EXPECT_EQ(Row(1).substr(0, 5), "Quote");
    EXPECT_EQ(ScreenAttr(1, 12), 0x08);
}

TEST_F(CommandLoop, HelpDocumentNotFound) {
    StoreRecordName(SetupBlock.HelpFileName, "NOSUCH.DOC");
    EXPECT_FALSE(RunProgram("~ <Alt-F1>"));
    EXPECT_NE(Row(11).find("Cannot find DOCFILE NOSUCH.DOC"), std::string::npos) << ScreenDump();
    EXPECT_EQ(ScreenAttr(10, 30), BrightColor);
    EXPECT_EQ(ScreenAttr(11, 31), ReverseColor);
    // A key closes it; the menu is back and the scratch name is empty again.
    EXPECT_FALSE(RunProgram("~ <Alt-F1>~k"));
    EXPECT_EQ(Row(11).find("Cannot find DOCFILE"), std::string::npos) << ScreenDump();
    EXPECT_EQ(Row(1).substr(0, 5), "Quote");
    EXPECT_TRUE(WorkFileName.empty());
}

TEST_F(CommandLoop, NoMemoryForTheQuoteBuffers) {
    HeadlessStart("");
    DosSetLargestFreeBlock(2050);
    static std::string name = "skelvn";
    char* argv[] = {name.data(), nullptr};
    HeadlessKeys("<Wait 1>");
    EXPECT_THROW(RunSkelvane(1, argv), KeyScriptEnded);
    EXPECT_NE(Row(11).find("Not enough memory for quotes "), std::string::npos) << ScreenDump();
    HeadlessKeys("<Wait 1>k");
    EXPECT_EQ(RunSkelvane(1, argv), 0);
}

TEST_F(CommandLoop, NoMemoryToSaveTheScreen) {
    HeadlessStart("");
    DosSetLargestFreeBlock(3000); // the quote buffers fit, the 4000-byte screen copy not
    static std::string name = "skelvn";
    char* argv[] = {name.data(), nullptr};
    testing::internal::CaptureStdout();
    EXPECT_EQ(RunSkelvane(1, argv), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Insufficient memory\n");
}

TEST_F(CommandLoop, ExitRestoresCursorAndTextAttribute) {
    HeadlessStart("");
    GotoRowCol(7, 9);
    SetCursorShape(CursorBlock);
    TextAttr = 0x1E;
    HeadlessKeys("<Wait 1> x");
    RunSkelvane(1, nullptr);
    EXPECT_EQ(CursorRow, 7);
    EXPECT_EQ(CursorCol, 9);
    EXPECT_EQ(CursorKind, CursorBlock);
    EXPECT_EQ(TextAttr, 0x1E);
}
