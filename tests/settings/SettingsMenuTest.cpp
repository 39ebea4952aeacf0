// The Settings submenu inside the running program (headless): the rows with
// their values as the main menu draws them, a value changed and shown at
// once, and a menu colour change that rebuilds MainMenu while ColourMenu keeps
// the colours it was built with.
#include "SettingsFixture.h"
#include "app/MainMenu.h"
#include "app/Skelvane.h"
#include "settings/ColourChooser.h"
#include "support/ProgramRun.h"
#include "ui/Menus.h"
#include "ui/TextUtil.h"

namespace {

class SettingsMenuTest : public SettingsTest {
  protected:
    void TearDown() override {
        ReleaseProgramState();
        SettingsTest::TearDown();
    }
    // Runs the program on the keys ("~" waits for the title screen's key).
    bool RunProgram(const std::string& keys) {
        static std::string name = "skelvn";
        char* argv[] = {name.data(), nullptr};
        return Run(WithWaits(keys), [&] { RunSkelvane(1, argv); });
    }
};

TEST_F(SettingsMenuTest, RowsShowTheCurrentValues) {
    EXPECT_FALSE(RunProgram("~ s"));
    EXPECT_EQ(ScreenChar(6, 11), 0xDA) << ScreenDump();
    EXPECT_EQ(ScreenBytes(7, 12, 18), " Block      [ \xDB ] ");
    EXPECT_EQ(ScreenBytes(8, 12, 18), " Delimiter  [ \xFA ] ");
    EXPECT_EQ(ScreenBytes(10, 12, 18), " Space      [   ] ");
    EXPECT_EQ(ScreenBytes(14, 12, 18), " Copyright        ");
    EXPECT_EQ(ScreenBytes(16, 12, 18), " Check     STRICT ");
    EXPECT_EQ(ScreenChar(7, 30), 0xB3) << "the right frame";

    SetUp();
    EXPECT_FALSE(RunProgram("~ sf"));
    EXPECT_EQ(ScreenChar(12, 32), 0xDA) << ScreenDump();
    EXPECT_EQ(ScreenBytes(13, 33, 29), " Quotes         C:QUOTES.DAT ");
    EXPECT_EQ(ScreenBytes(14, 33, 29), " Puzzles        C:SKELVN.TXT ");
    EXPECT_EQ(ScreenBytes(15, 33, 29), " Help           C:SKELVN.DOC ");
    EXPECT_EQ(ScreenBytes(16, 33, 29), " Editor         C:QUOTES.DAT ");
}

TEST_F(SettingsMenuTest, ChangedValueShowsWhenTheMenuComesBack) {
    // Block gets "x"; Check toggles; the Settings submenu is open again after each.
    EXPECT_FALSE(RunProgram("~ sbxk"));
    EXPECT_EQ(SetupBlock.BlockChar, 'X');
    EXPECT_EQ(SetupBlock.StrictCheck, 0);
    EXPECT_EQ(ScreenBytes(7, 12, 18), " Block      [ X ] ") << ScreenDump();
    EXPECT_EQ(ScreenBytes(16, 12, 18), " Check     SIMPLE ");
    EXPECT_EQ(ScreenAttr(16, 13), MenuSelectColor) << "Check is still highlighted";
}

TEST_F(SettingsMenuTest, BodyColourRebuildsMainMenuButNotColourMenu) {
    // Settings, Colors, Menu, Body: one step right (0x07 to 0x08), Enter;
    // Esc closes the Menu submenu, Esc ends the command.
    EXPECT_FALSE(RunProgram("~ slmb<Right><Enter><Esc><Esc>"));
    EXPECT_EQ(MenuBodyColor, 0x08);
    EXPECT_EQ(SetupBlock.MenuBodyColor, 0x08);
    ASSERT_NE(MainMenu, 0);
    EXPECT_EQ(Menus[MainMenu].Colors.Body, 0x08);
    EXPECT_EQ(Menus[ColourMenu].Colors.Body, 0x07);
    // The new main menu is closed, with its first item highlighted.
    EXPECT_NE(ScreenChar(6, 11), 0xDA) << ScreenDump();
    EXPECT_EQ(ScreenAttr(1, 1), MenuSelectColor);
    EXPECT_EQ(ScreenAttr(1, 11), 0x08) << "an item in the new body colour";
    EXPECT_EQ(ScreenAttr(1, 10), MenuPickColor);

    // Colors again: ColourMenu is drawn in its start-up colours.
    EXPECT_FALSE(Run("sl", [] {
        while (CommandLoopPass()) {}
    }));
    EXPECT_EQ(ScreenBytes(18, 13, 6), "Normal") << ScreenDump();
    EXPECT_EQ(ScreenAttr(18, 22), 0x07) << "Reverse in ColourMenu's own body colour";
    EXPECT_EQ(ScreenBytes(25, 1, 80), CenterText(StatusHelpText, ' ', 80));
    EXPECT_EQ(ScreenAttr(25, 1), PromptsColor);
}

TEST_F(SettingsMenuTest, OtherColoursKeepTheMenuOpen) {
    EXPECT_FALSE(RunProgram("~ slr<Right><Enter><Esc>"));
    EXPECT_EQ(ReverseColor, 0x71);
    EXPECT_EQ(ScreenChar(6, 11), 0xDA) << "the Settings submenu is back open\n" << ScreenDump();
    EXPECT_EQ(ScreenAttr(15, 13), MenuSelectColor) << "Colors is highlighted";
}

} // namespace
