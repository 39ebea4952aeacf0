// The colour chooser and the Colors command headless: the grid and its start
// cell, every moving key, Esc and Enter, a colour beyond the grid, and
// EditColours storing into the record while ColourMenu keeps its colours.
#include "settings/ColourChooser.h"
#include "SettingsFixture.h"
#include "ui/Menus.h"

namespace {

class ColourTest : public SettingsTest {
  protected:
    void TearDown() override {
        DisposeColourMenu();
        SettingsTest::TearDown();
    }
    // The chooser at column 11, row 6 on colour with the keys; the colour it gave.
    uint8_t Choose(uint8_t colour, const std::string& keys) {
        Run(keys, [&] { ColourChooser(11, 6, colour); });
        return colour;
    }
};

TEST_F(ColourTest, GridAndStartCell) {
    WriteAt("underneath", 10, 15, 0x1E);
    std::string before = ScreenDump();
    uint8_t colour = 0x70;
    HeadlessKeys("");
    EXPECT_THROW(ColourChooser(11, 6, colour), KeyScriptEnded);
    EXPECT_EQ(ScreenBytes(6, 11, 18), "\xDA\xC4\xC4\xC4\xC4 Colors \xC4\xC4\xC4\xC4\xBF");
    EXPECT_EQ(ScreenChar(15, 11), 0xC0);
    EXPECT_EQ(ScreenChar(15, 28), 0xD9);
    EXPECT_EQ(ScreenAttr(6, 11), 0x07);
    for (int b = 0; b < 8; b++) {
        for (int f = 0; f < 16; f++) {
            SCOPED_TRACE(testing::Message() << "f " << f << " b " << b);
            EXPECT_EQ(ScreenAttr(7 + b, 12 + f), f + 16 * b);
            EXPECT_EQ(ScreenChar(7 + b, 12 + f), (f == 0 && b == 7) ? 8 : 4);
        }
    }
    EXPECT_EQ(CursorRow, 14);
    EXPECT_EQ(CursorCol, 12);

    // Once the cursor has left it, the start cell shows a small square; the
    // screen comes back whole when the chooser closes.
    SetUp();
    WriteAt("underneath", 10, 15, 0x1E);
    CursorState cursor = SaveCursor();
    EXPECT_EQ(Choose(0x70, "<Right>"), 0x71);
    EXPECT_EQ(ScreenChar(14, 12), 0xFE);
    EXPECT_EQ(ScreenChar(14, 13), 8);
    SetUp();
    WriteAt("underneath", 10, 15, 0x1E);
    RestoreCursor(cursor);
    EXPECT_EQ(Choose(0x70, "<Right><Enter>"), 0x71);
    EXPECT_EQ(ScreenDump(), before);
    EXPECT_EQ(CursorRow, cursor.Row);
    EXPECT_EQ(CursorCol, cursor.Col);
}

TEST_F(ColourTest, Keys) {
    struct {
        uint8_t Start;
        const char* Keys;
        uint8_t Result;
    } cases[] = {
        {0x70, "<Right><Enter>", 0x71},
        {0x70, "<Right><Esc>", 0x70},
        {0x1F, "<Right><Enter>", 0x10},
        {0x10, "<Left><Enter>", 0x1F},
        {0x70, "<Down><Enter>", 0x00},
        {0x05, "<Up><Enter>", 0x75},
        {0x34, "<Up><Down><Down><Enter>", 0x44},
        {0x34, "<PgDn><Enter>", 0x7F},
        {0x34, "<Home><Enter>", 0x00},
        {0x34, "<PgUp><Enter>", 0x0F},
        {0x34, "<End><Enter>", 0x70},
        {0x34, "<Enter>", 0x34},
        {0x34, "<Right><Right>xy<F1><Tab><Enter>", 0x36},
        {0x34, "<PgDn><Left><Up><Esc>", 0x34},
        // Background 8 or more: kept until moved; Down goes to background 0.
        {0x9F, "<Enter>", 0x9F},
        {0x9F, "<Down><Enter>", 0x0F},
        {0x9F, "<Up><Enter>", 0x8F},
        {0x8F, "<Up><Enter>", 0x7F},
        {0xF1, "<Right><Enter>", 0xF2},
        {0x9F, "<Right><Esc>", 0x9F},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.Start) << " " << c.Keys);
        HeadlessStart("");
        EXPECT_EQ(Choose(c.Start, c.Keys), c.Result);
    }
}

TEST_F(ColourTest, BlinkingColourShowsOnTheRowOfItsBackgroundLessEight) {
    uint8_t colour = 0x9F;
    HeadlessKeys("");
    EXPECT_THROW(ColourChooser(11, 6, colour), KeyScriptEnded);
    EXPECT_EQ(ScreenChar(8, 27), 8); // foreground 15, background 9 - 8
    EXPECT_EQ(ScreenAttr(8, 27), 0x9F);
    EXPECT_EQ(CursorRow, 8);
    EXPECT_EQ(CursorCol, 27);
    HeadlessStart("");
    EXPECT_EQ(Choose(0x9F, "<Down>"), 0x0F);
    EXPECT_EQ(ScreenChar(8, 27), 0xFE) << "the start cell";
    EXPECT_EQ(ScreenAttr(8, 27), 0x1F) << "in the grid's own colour";
    EXPECT_EQ(ScreenChar(7, 27), 8);
}

TEST_F(ColourTest, NoMemoryForTheChooserKeepsTheColour) {
    DosSetLargestFreeBlock(100);
    std::string before = ScreenDump();
    EXPECT_EQ(Choose(0x70, "<Right><Enter>"), 0x70);
    EXPECT_EQ(HeadlessKeysLeft(), 2) << "no key was read";
    EXPECT_EQ(ScreenDump(), before);
}

TEST_F(ColourTest, EditColoursStoresEachColourInTheRecord) {
    BuildColourMenu();
    ASSERT_NE(ColourMenu, 0);
    struct {
        const char* Keys;
        uint8_t* Working;
        int Offset;
        uint8_t Result;
    } cases[] = {
        {"N<Right><Enter><Esc>", &NormalColor, 8, 0x08},
        {"R<Right><Enter><Esc>", &ReverseColor, 9, 0x71},
        {"P<Left><Enter><Esc>", &PromptsColor, 10, 0x3E},
        {"S<Up><Enter><Esc>", &StatusColor, 11, 0x0F},
        {"B<Down><Enter><Esc>", &BrightColor, 12, 0x1F},
        {"H<Home><Enter><Esc>", &HelpColor, 13, 0x00},
        {"MB<Right><Enter><Esc><Esc>", &MenuBodyColor, 14, 0x08},
        {"MS<PgDn><Enter><Esc><Esc>", &MenuSelectColor, 15, 0x7F},
        {"MP<End><Enter><Esc><Esc>", &MenuPickColor, 16, 0x70},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Keys);
        SetUp();
        ResetMenu(ColourMenu);
        EXPECT_TRUE(Run(c.Keys, [] { EditColours(); })) << ScreenDump();
        EXPECT_EQ(*c.Working, c.Result);
        EXPECT_EQ(RecordByte(c.Offset), c.Result);
        EXPECT_EQ(MenuIntact, c.Offset < 14) << "a menu colour asks for a new MainMenu";
        if (c.Offset == 8) {
            EXPECT_EQ(TextAttr, 0x08);
        }
    }
    // ColourMenu keeps the menu colours it was built with.
    EXPECT_EQ(Menus[ColourMenu].Colors.Body, 0x07);
    EXPECT_EQ(Menus[ColourMenu].Colors.Select, 0x70);
    EXPECT_EQ(Menus[ColourMenu].Colors.Pick, 0x0F);
}

TEST_F(ColourTest, EditColoursKeepsTheHighlightAndStoresAnUnmovedColour) {
    BuildColourMenu();
    SetupBlock.PromptsColor = 0x12; // the record may hold another Prompts colour
    EXPECT_FALSE(Run("P<Enter>", [] { EditColours(); }));
    EXPECT_EQ(SetupBlock.PromptsColor, 0x3F);
    // The bar is back with "Prompts" highlighted: at column 11 + 19, row 18.
    EXPECT_EQ(ScreenBytes(18, 30, 7), "Prompts");
    EXPECT_EQ(ScreenAttr(18, 30), 0x70);
    EXPECT_EQ(ScreenAttr(18, 36), 0x70);
    EXPECT_EQ(ScreenAttr(18, 21), 0x0F) << "hot letter of Reverse";
    EXPECT_EQ(ScreenAttr(18, 22), 0x07);
    EXPECT_EQ(ScreenChar(17, 11), 0xDA);

    // Entering the submenu shows it above the bar at column 57, row 12.
    SetUp();
    ResetMenu(ColourMenu);
    EXPECT_FALSE(Run("M", [] { EditColours(); }));
    EXPECT_EQ(ScreenChar(12, 57), 0xDA);
    EXPECT_NE(ScreenRowBytes(12).find("Menu"), std::string::npos);
    EXPECT_EQ(ScreenBytes(13, 58, 6), " Body ");
}

} // namespace
