// The menu engine on a small two-level tree: a frameless bar with two
// submenus. Navigation, ending keys, erase and redraw with the open
// submenus, the labelling function's rows, and the library file.
#include "ui/Menus.h"
#include "platform/dos/Dos.h"
#include "support/ScreenAttrs.h"
#include "support/UiFixture.h"
#include "ui/Screen.h"
#include <cstdio>
#include <fstream>
#include <unistd.h>
#include <vector>

namespace {

const MenuColors TestColors = {0x0E, 0x2E, 0x07, 0x70, 0x0F, 0x0E, 0x07, 0x07};

// Bar at row 1: Alpha(1) col 1, Beta(2) col 10 with One(21) Two(22) in a box
// at (9,3), Gamma(3) col 20 with Red(31) Rose(32) Blue(33) in a box at (19,3),
// Delta(4) col 30. Select keys F1 and F2.
MenuHandle BuildTestMenu() {
    MenuHandle m = NewMenu(TestColors);
    int bar = AddMenuFrame(m, 0, 0, 1, 1, MenuBar, false, "");
    AddMenuItem(m, bar, "Alpha", 1, 1, 1);
    int beta = AddMenuItem(m, bar, "Beta", 10, 1, 2);
    int gamma = AddMenuItem(m, bar, "Gamma", 20, 1, 3);
    AddMenuItem(m, bar, "Delta", 30, 1, 4);
    int betaBox = AddMenuFrame(m, bar, beta, 9, 3, MenuList, true, "");
    AddMenuItem(m, betaBox, "One", 1, 1, 21);
    AddMenuItem(m, betaBox, "Two", 2, 1, 22);
    int gammaBox = AddMenuFrame(m, bar, gamma, 19, 3, MenuList, true, "Hue");
    AddMenuItem(m, gammaBox, "Red", 1, 1, 31);
    AddMenuItem(m, gammaBox, "Rose", 2, 1, 32);
    AddMenuItem(m, gammaBox, "Blue", 3, 3, 33); // hot letter u
    AddMenuSelectKey(m, 0x3B);
    AddMenuSelectKey(m, 0x3C);
    return m;
}

struct MenuTest : ::testing::Test {
    MenuHandle Menu = 0;
    void SetUp() override { UiReset(); }
    void TearDown() override { DisposeMenu(Menu); }
    // Builds the menu and chooses with the keys; the code, and the exit key.
    long Choose(const std::string& keys, int& exitKey) {
        HeadlessKeys(keys);
        if (!Menu) Menu = BuildTestMenu();
        return ChooseFromMenu(Menu, exitKey);
    }
    bool ChooseUntilKeysEnd(const std::string& keys) {
        HeadlessKeys(keys);
        if (!Menu) Menu = BuildTestMenu();
        int exitKey;
        return RunUntilKeysEnd([&] { ChooseFromMenu(Menu, exitKey); });
    }
};

} // namespace

TEST_F(MenuTest, EndingKeysAndCodes) {
    struct {
        const char* Keys;
        long Code;
        int ExitKey;
    } cases[] = {
        {"d", 4, 13},                            // hot letter of a plain bar item picks it
        {"D", 4, 13},                            // either case
        {"bt", 22, 13},                          // hot letter opens the submenu, then picks
        {"BT", 22, 13},                          //
        {"<Right><Enter><Down><Enter>", 22, 13}, // Enter opens, Down moves in the list
        {"<Left><Enter>", 4, 13},                // Left wraps from the first bar item to the last
        {"<End><Right><Enter>", 1, 13},          // Right wraps from the last to the first
        {"b<Up><Enter>", 22, 13},                // Up wraps in a list
        {"b<Down><Down><Enter>", 21, 13},        // Down wraps in a list
        {"g<End><Enter>", 33, 13},               //
        {"gu", 33, 13},                          // hot letter not at the start
        {"<Right><Esc>", 2, 27},                 // Esc on the bar: the highlighted bar item
        {"b<Esc><Esc>", 2, 27},                  // Esc closes the submenu first
        {"b<Esc><Right><Right><Enter>", 4, 13},  // ... and the bar works on from Beta
        {"b<Down><F1>", 22, 187},                // a select key inside a submenu
        {"<F2>", 1, 188},                        // and on the bar
        {"b<Right><Enter>", 31, 13},             // Right in Beta's box opens Gamma's
        {"b<Right><Right><Enter>", 4, 13},       // ... then on to Delta, which has none
        {"g<Left><Down><Enter>", 22, 13},        // Left from Gamma's box to Beta's
        {"gr<Enter>", 32, 13},                   // two items share R: the letter moves on
        {"grr<Enter>", 31, 13},                  // ... round to the first again
        {"b<F9><Home><Enter>", 21, 13},          // other extended keys do nothing
    };
    for (auto c : cases) {
        UiReset();
        DisposeMenu(Menu);
        int exitKey = 0;
        EXPECT_EQ(Choose(c.Keys, exitKey), c.Code) << c.Keys;
        EXPECT_EQ(exitKey, c.ExitKey) << c.Keys;
        EXPECT_EQ(HeadlessKeysLeft(), 0) << c.Keys;
    }
}

TEST_F(MenuTest, DrawsBarAndListWithColours) {
    FillPattern();
    ASSERT_TRUE(ChooseUntilKeysEnd("b"));
    // The frameless bar fills row 1; Beta is highlighted, the others show
    // their hot letter in the pick colour.
    EXPECT_EQ(ScreenRowBytes(1).substr(0, 35), "Alpha    Beta      Gamma     Delta ");
    EXPECT_TRUE(RowAttrsAre(1, {{1, 0x0F},
                                {2, 0x07},
                                {10, 0x70},
                                {14, 0x07},
                                {20, 0x0F},
                                {21, 0x07},
                                {30, 0x0F},
                                {31, 0x07}}));
    EXPECT_EQ(ScreenChar(1, 80), ' ');
    // Beta's box: inner width = longest label + 2 = 5, two rows.
    EXPECT_EQ(ScreenBytes(3, 9, 7), "\xDA\xC4\xC4\xC4\xC4\xC4\xBF");
    EXPECT_EQ(ScreenBytes(4, 9, 7), "\xB3 One \xB3");
    EXPECT_EQ(ScreenBytes(5, 9, 7), "\xB3 Two \xB3");
    EXPECT_EQ(ScreenBytes(6, 9, 7), "\xC0\xC4\xC4\xC4\xC4\xC4\xD9");
    EXPECT_EQ(ScreenAttr(3, 9), 0x0E);
    // The whole highlighted row inside the frame; on the next, hot letter T.
    EXPECT_TRUE(RowAttrsAre(4, 9, 15, {{9, 0x0E}, {10, 0x70}, {15, 0x0E}}));
    EXPECT_TRUE(RowAttrsAre(5, 9, 15, {{9, 0x0E}, {10, 0x07}, {11, 0x0F}, {12, 0x07}, {15, 0x0E}}));
    EXPECT_NE(ScreenChar(7, 9), ' '); // the pattern below is untouched
}

TEST_F(MenuTest, EscInSubmenuRestoresWhatItCovered) {
    FillPattern();
    ScreenCopy before = TakeScreen();
    ASSERT_TRUE(ChooseUntilKeysEnd("g<Esc>"));
    for (int r = 2; r <= 25; r++)
        for (int c = 1; c <= 80; c++) {
            ASSERT_EQ(ScreenChar(r, c), before.Cells[r - 1][c - 1].Ch) << r << "," << c;
            ASSERT_EQ(ScreenAttr(r, c), before.Cells[r - 1][c - 1].Attr) << r << "," << c;
        }
    EXPECT_EQ(ScreenAttr(1, 20), 0x70); // Gamma stays highlighted on the bar
}

TEST_F(MenuTest, TitleCentredOnTheBoxTop) {
    ASSERT_TRUE(ChooseUntilKeysEnd("g"));
    // Gamma's box: inner width 6 (Rose, Blue), columns 19..26; "Hue" centred.
    EXPECT_EQ(ScreenBytes(3, 19, 8), "\xDA\xC4Hue\xC4\xC4\xBF");
    EXPECT_EQ(ScreenAttr(3, 21), 0x2E);
    EXPECT_EQ(ScreenBytes(6, 20, 6), " Blue ");
    EXPECT_EQ(ScreenAttr(6, 23), 0x0F); // hot letter u, index 3
}

TEST_F(MenuTest, EraseAndRedrawKeepOpenSubmenusAndHighlights) {
    FillPattern();
    ScreenCopy before = TakeScreen();
    int exitKey;
    EXPECT_EQ(Choose("g<Down><Enter>", exitKey), 32);
    ScreenCopy shown = TakeScreen();
    EraseMenu(Menu);
    EXPECT_EQ(ScreenDiff(before), "");
    // A command draws something over the place, then the menu comes back.
    WriteAt("command output", 5, 20, 0x1F);
    ScreenCopy afterCommand = TakeScreen();
    RedrawMenu(Menu);
    EXPECT_EQ(ScreenBytes(5, 19, 8), "\xB3 Rose \xB3");
    EXPECT_EQ(ScreenAttr(5, 20), 0x70);
    EXPECT_EQ(ScreenAttr(1, 20), 0x70);
    // The menu's cells are as they were shown; the command's text left of
    // the box is still there.
    for (int r = 3; r <= 7; r++)
        for (int c = 19; c <= 26; c++)
            ASSERT_EQ(ScreenChar(r, c), shown.Cells[r - 1][c - 1].Ch) << r << "," << c;
    EXPECT_EQ(ScreenChar(5, 19), 0xB3);
    EXPECT_EQ(ScreenBytes(5, 27, 7), " output");
    // Choosing again starts where it was: Enter picks Rose at once.
    EXPECT_EQ(Choose("<Enter>", exitKey), 32);
    EraseMenu(Menu);
    EXPECT_EQ(ScreenDiff(afterCommand), "");
    // Esc closed submenus stay closed across an erase.
    EXPECT_EQ(Choose("<Esc><Esc>", exitKey), 3);
    EXPECT_EQ(exitKey, 27);
    EraseMenu(Menu);
    RedrawMenu(Menu);
    EXPECT_EQ(ScreenAttr(1, 20), 0x70);
    EXPECT_EQ(ScreenDiff(afterCommand), "1,1"); // only the bar is drawn
    EXPECT_NE(ScreenChar(3, 19), 0xDA);
    // ResetMenu closes everything and goes back to the first items.
    ResetMenu(Menu);
    EXPECT_EQ(ScreenAttr(1, 1), 0x70);
    EXPECT_EQ(ScreenAttr(1, 20), 0x0F);
}

namespace {
std::vector<std::pair<std::string, long>> LabelCalls;
std::string ShowValue(const std::string& row, long code) {
    LabelCalls.push_back({row, code});
    if (code != 21) return row;
    std::string r = row;
    r.replace(r.size() - 3, 2, "[]");
    return r;
}
} // namespace

TEST_F(MenuTest, LabellingFunctionRewritesRowsBeforeDrawing) {
    Menu = BuildTestMenu();
    SetMenuLabel(Menu, ShowValue);
    LabelCalls.clear();
    ASSERT_TRUE(ChooseUntilKeysEnd("b"));
    // Every bar item with its label, then the two rows of Beta's box.
    std::vector<std::pair<std::string, long>> expected = {
        {"Alpha", 1}, {"Beta", 2}, {"Gamma", 3}, {"Delta", 4}, {" One ", 21}, {" Two ", 22}};
    std::vector<std::pair<std::string, long>> firstSeen;
    for (auto& call : LabelCalls) {
        bool seen = false;
        for (auto& f : firstSeen)
            seen = seen || f.second == call.second;
        if (!seen) firstSeen.push_back(call);
    }
    EXPECT_EQ(firstSeen, expected);
    EXPECT_EQ(ScreenBytes(4, 9, 7), "\xB3 O[] \xB3");
    EXPECT_EQ(ScreenAttr(4, 12), 0x70);
    // Moving redraws with the label again; the hot letter keeps its place.
    HeadlessKeys("<Down>");
    int exitKey;
    EXPECT_TRUE(RunUntilKeysEnd([&] { ChooseFromMenu(Menu, exitKey); }));
    EXPECT_EQ(ScreenBytes(4, 9, 7), "\xB3 O[] \xB3");
    EXPECT_EQ(ScreenAttr(4, 11), 0x0F);
    EXPECT_EQ(ScreenAttr(5, 10), 0x70);
}

TEST_F(MenuTest, FramedBarEndsOneBlankAfterItsLastItem) {
    MenuHandle m = NewMenu(TestColors);
    int bar = AddMenuFrame(m, 0, 0, 11, 17, MenuBar, true, "");
    AddMenuItem(m, bar, "Normal", 2, 1, 1);
    int menuItem = AddMenuItem(m, bar, "Menu", 50, 1, 7);
    int sub = AddMenuFrame(m, bar, menuItem, 57, 12, MenuList, true, "Menu");
    AddMenuItem(m, sub, "Body", 1, 1, 71);
    HeadlessKeys("m<Up>");
    int exitKey;
    EXPECT_TRUE(RunUntilKeysEnd([&] { ChooseFromMenu(m, exitKey); }));
    // Box 11..66 (last item 61..64, one blank), rows 17..19.
    EXPECT_EQ(ScreenChar(17, 11), 0xDA);
    EXPECT_EQ(ScreenChar(17, 66), 0xBF);
    EXPECT_EQ(ScreenBytes(18, 13, 6), "Normal");
    EXPECT_EQ(ScreenBytes(18, 61, 4), "Menu");
    EXPECT_EQ(ScreenChar(13, 58), ' ');
    EXPECT_EQ(ScreenBytes(13, 59, 4), "Body");
    DisposeMenu(m);
    EXPECT_EQ(m, 0);
    EXPECT_EQ(ScreenChar(17, 11), ' '); // disposing erased it
}

TEST_F(MenuTest, LibraryRoundTripKeepsOtherEntries) {
    MountScratchDrive('T');
    Menu = BuildTestMenu();
    ASSERT_EQ(SaveMenuLibrary(Menu, "T:\\TEMP.LIB", "MENU1"), 0);
    MenuHandle other = NewMenu(TestColors);
    int f = AddMenuFrame(other, 0, 0, 1, 1, MenuList, true, "X");
    AddMenuItem(other, f, "Only \x01:odd", 1, 1, 99);
    ASSERT_EQ(SaveMenuLibrary(other, "T:\\TEMP.LIB", "other"), 0);
    ASSERT_EQ(SaveMenuLibrary(Menu, "T:\\TEMP.LIB", "menu1"), 0); // replaces
    DisposeMenu(other);

    MenuHandle loaded = 0;
    ASSERT_EQ(LoadMenuLibrary("T:\\TEMP.LIB", "MENU1", loaded), 0);
    ASSERT_NE(loaded, 0);
    const MenuRecord& a = Menus[Menu];
    const MenuRecord& b = Menus[loaded];
    EXPECT_EQ(b.FrameCount, 3);
    EXPECT_EQ(b.SelectScans, a.SelectScans);
    EXPECT_EQ(b.Colors.Title, 0x2E);
    for (int fr = 1; fr <= 3; fr++) {
        EXPECT_EQ(b.Frames[fr].ItemCount, a.Frames[fr].ItemCount);
        EXPECT_EQ(b.Frames[fr].Left, a.Frames[fr].Left);
        EXPECT_EQ(b.Frames[fr].Title, a.Frames[fr].Title);
        for (int i = 1; i <= a.Frames[fr].ItemCount; i++) {
            EXPECT_EQ(b.Frames[fr].Items[i].Text, a.Frames[fr].Items[i].Text);
            EXPECT_EQ(b.Frames[fr].Items[i].Code, a.Frames[fr].Items[i].Code);
            EXPECT_EQ(b.Frames[fr].Items[i].Submenu, a.Frames[fr].Items[i].Submenu);
        }
    }
    int exitKey;
    HeadlessKeys("gu");
    EXPECT_EQ(ChooseFromMenu(loaded, exitKey), 33);
    DisposeMenu(loaded);

    ASSERT_EQ(LoadMenuLibrary("T:\\TEMP.LIB", "OTHER", loaded), 0);
    EXPECT_EQ(Menus[loaded].Frames[1].Items[1].Text, "Only \x01:odd");
    DisposeMenu(loaded);
    EXPECT_EQ(LoadMenuLibrary("T:\\TEMP.LIB", "NONE", loaded), DosFileNotFound);
    EXPECT_EQ(LoadMenuLibrary("T:\\NOFILE.LIB", "MENU1", loaded), DosFileNotFound);
}

TEST_F(MenuTest, LibraryRefusesAFileInAnotherFormat) {
    std::string dir = MountScratchDrive('T');
    std::ofstream(dir + "/TEMP.LIB") << "not a library\r\n";
    Menu = BuildTestMenu();
    MenuHandle loaded = 0;
    EXPECT_EQ(LoadMenuLibrary("T:\\TEMP.LIB", "MENU1", loaded), DosReadFault);
    EXPECT_EQ(SaveMenuLibrary(Menu, "T:\\TEMP.LIB", "MENU1"), DosReadFault);
    EXPECT_EQ(loaded, 0);

    // A huge sparse file, with and without the library's first line: refused
    // from its size and first line, never read into memory.
    for (bool headed : {false, true}) {
        SCOPED_TRACE(headed ? "headed" : "bare");
        {
            std::ofstream out(dir + "/TEMP.LIB", std::ios::binary | std::ios::trunc);
            if (headed) out << "SKELVANE MENU LIBRARY 1\r\n";
        }
        ASSERT_EQ(truncate((dir + "/TEMP.LIB").c_str(), 2LL << 40), 0); // 2 TB, sparse
        EXPECT_EQ(LoadMenuLibrary("T:\\TEMP.LIB", "MENU1", loaded), DosReadFault);
        EXPECT_EQ(SaveMenuLibrary(Menu, "T:\\TEMP.LIB", "MENU1"), DosReadFault);
        EXPECT_EQ(loaded, 0);
    }
    std::remove((dir + "/TEMP.LIB").c_str());
}
