// The program's spine run headless: start-up, the menu, refusals, hot keys, exit.
#include "app/MainMenu.h"
#include "app/Skelvane.h"
#include "dialogs/AppState.h"
#include "platform/dos/Dos.h"
#include "platform/screen/Headless.h"
#include "puzzle/PuzzleState.h"
#include "puzzle/SetupBlock.h"
#include "support/ProgramRun.h"
#include <gtest/gtest.h>

namespace {

std::string Row(int r) {
    return ScreenRowBytes(r);
}

using Spine = ProgramTest;

} // namespace

TEST_F(Spine, StartsWithDeliveredSettingsAndPromptsForcedTo3F) {
    SetupBlock.PromptsColor = 0x1E;
    EXPECT_FALSE(RunProgram(""));
    EXPECT_EQ(PromptsColor, 0x3F);
    EXPECT_EQ(SetupBlock.PromptsColor, 0x1E);
    EXPECT_TRUE(StrictCheck);
    EXPECT_EQ(BlockChar, 0xDB);
    EXPECT_EQ(DelimiterChar, 0xFA);
    EXPECT_EQ(QuoteFileName, "QUOTES.DAT");
    EXPECT_EQ(RowCount, 22);
    EXPECT_EQ(ColumnCount, 60);
    EXPECT_EQ(SetupFileName, "SK.PRN");
    EXPECT_TRUE(WriteKey);
    EXPECT_FALSE(QuotesLoaded || ColumnsSet || PuzzleMade);
    // The title screen waits for its key.
    EXPECT_NE(Row(10).find(" \xAE\xAE SKELVANE \xAF\xAF "), std::string::npos) << ScreenDump();
    EXPECT_EQ(Row(25).substr(26, 27), " Press any key to continue ");
    EXPECT_EQ(ScreenAttr(25, 30), 0x1F);
}

TEST_F(Spine, MenuBarAndHelpLine) {
    EXPECT_FALSE(RunProgram("~ "));
    std::string bar = Row(1);
    struct {
        const char* Label;
        int Col;
    } items[] = {{"Quote", 1}, {"Columns", 10},  {"Editor", 21}, {"Make", 31}, {"Print", 39},
                 {"File", 48}, {"Settings", 56}, {"Info", 68},   {"eXit", 75}};
    for (auto& it : items)
        EXPECT_EQ(bar.substr(it.Col - 1, strlen(it.Label)), it.Label) << it.Label << "\n"
                                                                      << ScreenDump();
    EXPECT_EQ(Row(25).substr(4, 72),
              std::string("Use Arrow <\x1B\x1A> keys to select item from menu, <CR> to select.  "
                          "F1 ALT-F1"));
    EXPECT_EQ(ScreenAttr(25, 5), 0x1F);
    EXPECT_EQ(ScreenAttr(1, 1), 0x70);  // Quote highlighted
    EXPECT_EQ(ScreenAttr(1, 10), 0x0F); // hot letter of Columns
    EXPECT_EQ(ScreenAttr(1, 11), 0x07); // body
}

TEST_F(Spine, RefusalsOfTheCommandChain) {
    struct {
        const char* Keys;
        int Row;
        const char* Text;
        uint8_t Attr;
    } cases[] = {
        {"~ c", 18, " You must load quotations first.  Press any key to continue ", 0x1F},
        {"~ m", 16, "You must set COLUMNS before making puzzle. Press a key to continue. ", 0x70},
        {"~ p", 15, " You must MAKE puzzle first. Press a key to continue ", 0x70},
        {"~ f", 15, " You must MAKE puzzle first. Press a key to continue ", 0x70},
    };
    for (auto& c : cases) {
        EXPECT_FALSE(RunProgram(c.Keys));
        std::string row = Row(c.Row + 1);
        size_t at = row.find(c.Text);
        ASSERT_NE(at, std::string::npos) << c.Keys << "\n" << ScreenDump();
        EXPECT_EQ(ScreenAttr(c.Row + 1, static_cast<int>(at) + 2), c.Attr) << c.Keys;
        EXPECT_EQ(ScreenAttr(c.Row, static_cast<int>(at) + 1), 0x0F) << c.Keys; // frame
        ReleaseProgramState();
    }
}

TEST_F(Spine, ExitRestoresTheScreen) {
    HeadlessStart("");
    for (int c = 1; c <= 80; c++)
        VideoPut(5, c, static_cast<uint8_t>('a' + c % 26), 0x1E);
    HeadlessKeys("<Wait 1> x");
    RunSkelvane(1, nullptr);
    EXPECT_EQ(ScreenChar(5, 2), 'c');
    EXPECT_EQ(ScreenAttr(5, 2), 0x1E);
    EXPECT_EQ(ScreenChar(1, 1), ' ');
}

TEST_F(Spine, EscOnTheBarEndsOnlyWhenExitIsHighlighted) {
    // Esc with Quote highlighted runs nothing and the menu comes back.
    EXPECT_FALSE(RunProgram("~ <Esc>"));
    EXPECT_EQ(Row(1).substr(0, 5), "Quote");
    // Move to eXit (Left wraps from Quote) and press Esc: the program ends.
    EXPECT_TRUE(RunProgram("~ <Left><Esc>"));
}

TEST_F(Spine, F2TogglesTheCheckModeWithATimedNotice) {
    EXPECT_FALSE(RunProgram("~ <F2>"));
    EXPECT_FALSE(StrictCheck);
    EXPECT_EQ(HeadlessMillis(), 1200u);
    EXPECT_EQ(SetupBlock.StrictCheck, 1);
    EXPECT_FALSE(RunProgram("~ <F2><F2>"));
    EXPECT_TRUE(StrictCheck);
    EXPECT_EQ(HeadlessMillis(), 2400u);
}

TEST_F(Spine, CommandLineArgumentBecomesTheQuoteFileUnchanged) {
    EXPECT_FALSE(RunProgram("", {"some/quotes.txt"}));
    EXPECT_EQ(QuoteFileName, "some/quotes.txt");
}

TEST_F(Spine, InfoPagesShowTheCurrentCharacters) {
    SetupBlock.CommentChar = '#';
    // F1 from another highlighted item: page 1, then page 2 and page 4.
    EXPECT_FALSE(RunProgram("~ <Right><F1>"));
    EXPECT_NE(Row(7).find("Program SKELVN.EXE makes a type of word game"), std::string::npos)
        << ScreenDump();
    EXPECT_EQ(ScreenAttr(7, 15), 0x1F);
    EXPECT_NE(Row(5).find(" < Program Info > "), std::string::npos);
    EXPECT_FALSE(RunProgram("~ <F1>~a"));
    EXPECT_NE(Row(8).find("(default is \"#\")"), std::string::npos) << ScreenDump();
    EXPECT_FALSE(RunProgram("~ <F1>~a~b~c"));
    EXPECT_NE(Row(15).find("preceding it with (#)"), std::string::npos) << ScreenDump();
    EXPECT_NE(Row(16).find("(#)"), std::string::npos);
    EXPECT_NE(Row(17).find("number (35) If you want"), std::string::npos);
}

TEST_F(Spine, SubmenusComeBackOpenAfterACommand) {
    // Settings, Files open; Alt-F2 runs no command; the menu comes back with both open.
    EXPECT_FALSE(RunProgram("~ sf<F9>~ "));
    EXPECT_NE(Row(13).find("Quotes"), std::string::npos) << ScreenDump();
    EXPECT_NE(Row(7).find("Block"), std::string::npos);
}
