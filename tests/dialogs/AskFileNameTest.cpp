// The file-name prompt: its window, the visible width of the field, and
// the answer in upper case with every component cut to 8.3.
#include "dialogs/AskFileName.h"
#include "platform/dos/Dos.h"
#include "puzzle/SetupBlock.h"
#include "support/UiFixture.h"
#include "ui/FieldEditors.h"

TEST(AskFileName, WindowAndNarrowedField) {
    UiReset(std::string(50, 'a'));
    std::string name = "QUOTES.DAT";
    EXPECT_TRUE(RunUntilKeysEnd([&] { AskFileName("Quote file : ", name); }));
    EXPECT_EQ(ScreenChar(17, 11), 0xDA);
    EXPECT_EQ(ScreenChar(19, 67), 0xD9);
    EXPECT_EQ(ScreenAttr(17, 11), NormalColor);
    EXPECT_NE(ScreenRowBytes(17).find("File Name"), std::string::npos);
    EXPECT_EQ(ScreenBytes(18, 12, 13), "Quote file : ");
    EXPECT_EQ(ScreenAttr(18, 12), PromptsColor);
    // 55 - 13 = 42 visible cells from column 25; 50 typed, the last 41 shown.
    EXPECT_EQ(ScreenAttr(18, 25), BrightColor);
    EXPECT_EQ(ScreenAttr(18, 66), BrightColor);
    EXPECT_EQ(ScreenChar(18, 67), 0xB3);
    EXPECT_EQ(ScreenBytes(18, 25, 42), std::string(41, 'a') + " ");
    EXPECT_EQ(EditFieldWidth, 42);
}

TEST(AskFileName, Answers) {
    struct {
        const char* Start;
        const char* Keys;
        bool Result;
        const char* After;
    } cases[] = {
        {"QUOTES.DAT", "c:\\quotes\\my.dat<Enter>", true, "C:\\QUOTES\\MY.DAT"},
        {"", "long.name<Enter>", true, "LONG.NAM"},
        {"", "c:\\longdirectory\\caf<Char 130>.text<Enter>", true, "C:\\LONGDIRE\\CAF\x90.TEX"},
        {"QUOTES.DAT", "<Enter>", true, "QUOTES.DAT"},
        {"QUOTES.DAT", "x<Esc>", false, "QUOTES.DAT"},
        {"QUOTES.DAT", "<Ctrl-Y><Enter>", false, "QUOTES.DAT"},
        {"QUOTES.DAT", "   <Enter>", false, "QUOTES.DAT"},
        {"", "  my.dat  <Enter>", true, "MY.DAT"},
    };
    for (auto c : cases) {
        UiReset(c.Keys);
        FillPattern();
        ScreenCopy before = TakeScreen();
        std::string name = c.Start;
        EXPECT_EQ(AskFileName("Puzzle file : ", name), c.Result) << c.Keys;
        EXPECT_EQ(name, c.After) << c.Keys;
        EXPECT_EQ(ScreenDiff(before), "") << c.Keys;
        EXPECT_EQ(EditFieldWidth, 0) << c.Keys;
    }
}

TEST(AskFileName, ANameLongerThanTheFieldIsOfferedShortNotCut) {
    // The current directory of C: is the test's working directory; a name
    // below it, 70 characters in full, is offered from there.
    std::string here = DosCurrentDirectory('C');
    std::string deep = "DDDDDDDD\\EEEEEEEE\\FFFFFFFF\\GGGGGGGG\\HHHHHHHH\\IIIIIIII\\QUOTES.DAT";
    std::string full = here + (here.size() > 3 ? "\\" : "") + deep;
    ASSERT_GT(full.size(), 64u);
    UiReset("<Enter>");
    std::string name = full;
    EXPECT_TRUE(AskFileName("Quote file : ", name));
    EXPECT_EQ(name, deep);
    EXPECT_EQ(DosFullName(name), full) << "the same file";
}
