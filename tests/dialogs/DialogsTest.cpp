// The shared dialogs: window placement, answers, the row 1 and row 25
// routines, keys and names.
#include "dialogs/Dialogs.h"
#include "platform/dos/Dos.h"
#include "puzzle/SetupBlock.h"
#include "support/ScreenAttrs.h"
#include "support/UiFixture.h"
#include "ui/FieldEditors.h"
#include "ui/Keyboard.h"
#include "ui/Windows.h"
#include <cstdlib>
#include <fstream>

namespace {
// The columns of the left and right frame on a row (0 when none there).
int LeftFrameCol(int row) {
    // Finds 0xDA, the top-left corner of the single-line box. A double-line corner is not matched,
    // which the frame-character test below relies on. Columns count from 1, so 0 is free to mean
    // none.
    for (int c = 1; c <= 80; c++)
        if (ScreenChar(row, c) == 0xDA) return c;
    return 0;
}
int RightFrameCol(int row) {
    for (int c = 80; c >= 1; c--)
        if (ScreenChar(row, c) == 0xBF) return c;
    return 0;
}
} // namespace

TEST(Dialogs, InputLineWindowAtRow9) {
    UiReset("");
    std::string name = "SK.PRN";
    // With an empty script the dialog stops at its first key wait with the window still open, so
    // its cells can be read afterwards.
    EXPECT_TRUE(RunUntilKeysEnd([&] {
        InputLine("Printer SETUP file name : ", 9, 60, NormalColor, BrightColor, ReverseColor,
                  BrightColor, true, name);
    }));
    // A field of 60 gives W = 64 and X = (80 - 64) / 2 = 8, with the right edge at X + W = 72. The
    // four rows are frame, prompt, field and frame.
    EXPECT_EQ(ScreenChar(9, 8), 0xDA);
    EXPECT_EQ(ScreenChar(9, 72), 0xBF);
    EXPECT_EQ(ScreenChar(12, 8), 0xC0);
    EXPECT_EQ(ScreenChar(12, 72), 0xD9);
    EXPECT_EQ(ScreenAttr(9, 8), BrightColor);
    EXPECT_EQ(ScreenBytes(10, 10, 26), "Printer SETUP file name : ");
    EXPECT_EQ(ScreenAttr(10, 10), ReverseColor);
    EXPECT_EQ(ScreenBytes(11, 10, 6), "SK.PRN");
    // 60 cells of field inside the frame.
    EXPECT_TRUE(RowAttrsAre(11, 8, 72,
                            {{8, BrightColor},
                             {9, NormalColor},
                             {10, BrightColor},
                             {70, NormalColor},
                             {72, BrightColor}}));
}

TEST(Dialogs, InputLineAnswersAndRestoresSwitches) {
    UiReset("new<Enter>");
    // The pattern fills the screen with known contents, so a cell the closed window failed to
    // restore shows up in ScreenDiff.
    FillPattern();
    ScreenCopy before = TakeScreen();
    std::string text = "old";
    // With the flag true the first typed letter replaces the old text. With false, as below,
    // typing edits it: End, then er, makes older.
    EXPECT_TRUE(InputLine("Name : ", 9, 20, 0x07, 0x0F, 0x70, 0x0F, true, text));
    EXPECT_EQ(text, "new");
    EXPECT_EQ(ScreenDiff(before), "");
    UiReset("<End>er<Enter>");
    text = "old";
    EXPECT_TRUE(InputLine("Name : ", 9, 20, 0x07, 0x0F, 0x70, 0x0F, false, text));
    EXPECT_EQ(text, "older");
    EXPECT_TRUE(EditClearFirst); // the caller's switch is back
    UiReset("xyz<Esc>");
    text = "old";
    EXPECT_FALSE(InputLine("Name : ", 9, 20, 0x07, 0x0F, 0x70, 0x0F, true, text));
    EXPECT_EQ(text, "old");
}

// A field of 100 would need W = 104, so W is held at 78. The 90 typed letters scroll within
// columns 3 to 78, on the row below the prompt.
TEST(Dialogs, InputLineLongFieldScrollsInScreenWidthLessFour) {
    UiReset(std::string(90, 'a'));
    std::string text;
    EXPECT_TRUE(
        RunUntilKeysEnd([&] { InputLine("P", 5, 100, 0x07, 0x0F, 0x70, 0x0F, true, text); }));
    // W = 78 at most: columns 1..79; the field shows 76 cells from column 3.
    EXPECT_EQ(LeftFrameCol(5), 1);
    EXPECT_EQ(RightFrameCol(5), 79);
    EXPECT_EQ(ScreenAttr(7, 78), 0x0F);
    EXPECT_EQ(ScreenChar(7, 79), 0xB3);
}

// W is the text length plus 2, here 78, so X = 1. One blank stands before the text, which fills
// columns 3 to 78.
TEST(Dialogs, MessageBoxOf76CharactersSpansColumns1To79) {
    std::string text(76, 'm');
    UiReset("");
    EXPECT_TRUE(RunUntilKeysEnd([&] { MessageBox(11, text); }));
    EXPECT_EQ(LeftFrameCol(11), 1);
    EXPECT_EQ(RightFrameCol(11), 79);
    EXPECT_EQ(ScreenBytes(12, 2, 77), " " + text);
    EXPECT_EQ(ScreenAttr(12, 2), ReverseColor);
    EXPECT_EQ(ScreenAttr(11, 1), BrightColor);
    EXPECT_EQ(ScreenChar(12, 79), 0xB3);
}

TEST(Dialogs, WiderMessageBoxIsKeptOnTheScreen) {
    // This makes 22 + 60 + 1 = 83 characters. The widest frame leaves 78 cells inside, so after
    // the leading blank the first 77 characters are shown and the rest is cut.
    std::string text = " Cannot find the file " + std::string(60, 'N') + " ";
    UiReset("");
    EXPECT_TRUE(RunUntilKeysEnd([&] { MessageBox(11, text); }));
    EXPECT_EQ(LeftFrameCol(11), 1);
    EXPECT_EQ(RightFrameCol(11), 80);
    EXPECT_EQ(ScreenChar(12, 80), 0xB3);
    EXPECT_EQ(ScreenBytes(12, 2, 78), (" " + text).substr(0, 78));
}

TEST(Dialogs, MessageBoxWaitsForOneKeyIgnoringTypedAhead) {
    UiReset("ab<Wait 1>cd");
    FillPattern();
    ScreenCopy before = TakeScreen();
    MessageBox(11, "File X not found ");
    EXPECT_EQ(HeadlessKeysLeft(), 1); // a, b discarded, c read, d left
    EXPECT_EQ(ScreenDiff(before), "");
}

TEST(Dialogs, MessageBoxWithoutMemoryReturnsAtOnce) {
    UiReset("k");
    FillPattern();
    // Opened before the free memory is cut, because OpenWindow would fail after that.
    ASSERT_TRUE(OpenWindow(1, 1, 20, 5, 0x07, 0x07, 0x07, "")); // the caller's own window
    ScreenCopy before = TakeScreen();
    DosSetLargestFreeBlock(10);
    MessageBox(11, "Short of memory");
    EXPECT_EQ(HeadlessKeysLeft(), 1);
    EXPECT_EQ(ScreenDiff(before), "");
    EXPECT_EQ(OpenWindowCount(), 1); // the failed box closed nothing of the caller's
    CloseTopWindow();
}

TEST(Dialogs, ShowNoticeCutsTo75AndTimes) {
    std::string text;
    for (int i = 0; i < 80; i++)
        text += static_cast<char>('0' + i % 10);
    UiReset("");
    FillPattern();
    ScreenCopy before = TakeScreen();
    uint64_t t = HeadlessMillis();
    // A time above 0 closes the notice by itself, so the empty script is enough. With 0, as below,
    // it waits for a key.
    ShowNotice(11, text, ReverseColor, BrightColor, 1200);
    EXPECT_EQ(HeadlessMillis() - t, 1200u);
    EXPECT_EQ(ScreenDiff(before), "");
    UiReset("");
    EXPECT_TRUE(RunUntilKeysEnd([&] { ShowNotice(11, text, ReverseColor, BrightColor, 0); }));
    // W = 79 would start at column 0: the window is moved to columns 1..80.
    EXPECT_EQ(LeftFrameCol(11), 1);
    EXPECT_EQ(RightFrameCol(11), 80);
    EXPECT_EQ(ScreenBytes(12, 3, 75), text.substr(0, 75));
    EXPECT_EQ(ScreenBytes(12, 78, 2), "  ");
    EXPECT_EQ(ScreenAttr(12, 3), ReverseColor);
}

// W is the text length plus 4, and X = (80 - 57) / 2 = 11.5 is rounded down. The right edge is
// again X + W.
TEST(Dialogs, ShowNoticeRefusalPlacement) {
    std::string text = " You must MAKE puzzle first. Press a key to continue "; // 53
    ASSERT_EQ(text.size(), 53u);
    UiReset("");
    EXPECT_TRUE(RunUntilKeysEnd([&] { ShowNotice(15, text, ReverseColor, BrightColor, 0); }));
    // W = 57, X = 11: frame 11..68, text from 13.
    EXPECT_EQ(LeftFrameCol(15), 11);
    EXPECT_EQ(RightFrameCol(15), 68);
    EXPECT_EQ(ScreenBytes(16, 13, 55), text + "  ");
    EXPECT_EQ(ScreenChar(17, 11), 0xC0);
}

TEST(Dialogs, AskYesNoAnswers) {
    // Esc answers no whatever the default is, and the flag tells it from a typed N.
    struct {
        const char* Keys;
        char Default;
        bool Yes, Escaped;
    } cases[] = {
        {"<Enter>", 'N', false, false},
        {"<Enter>", 'Y', true, false},
        {"<Enter>", 'y', true, false},
        {"y", 'N', true, false},
        {"n", 'Y', false, false},
        {"<Esc>", 'Y', false, true},
        {"q<F1>Y", 'N', true, false},            // keys outside the set are ignored
        {"<Enter>x<Enter>n", 'x', false, false}, // neither Y nor N: Enter and x ask again
        {"<Enter>y", ' ', true, false},
    };
    for (auto c : cases) {
        UiReset(c.Keys);
        // Preset to the opposite of the expected value, so a call that leaves the flag unset
        // fails.
        bool escaped = !c.Escaped;
        EXPECT_EQ(AskYesNo(10, "Do you want to Quit ?", c.Default, escaped), c.Yes) << c.Keys;
        EXPECT_EQ(escaped, c.Escaped) << c.Keys;
        EXPECT_EQ(HeadlessKeysLeft(), 0) << c.Keys;
        EXPECT_EQ(OpenWindowCount(), 0);
    }
}

TEST(Dialogs, AskYesNoShowsTheDefaultInBrackets) {
    std::string q = "Print KEY with puzzle? "; // 23: W = 32, X = 24
    UiReset("");
    EXPECT_TRUE(RunUntilKeysEnd([&] {
        bool escaped;
        AskYesNo(8, q, 'y', escaped);
    }));
    EXPECT_EQ(LeftFrameCol(8), 24);
    EXPECT_EQ(RightFrameCol(8), 56);
    EXPECT_EQ(ScreenBytes(8, 37, 7), "Confirm");
    // W is the question's length plus 9, and the bracketed letter keeps the case the caller gave.
    // A default of x, tried next, gets no brackets, since Enter cannot choose it.
    EXPECT_EQ(ScreenBytes(9, 26, 29), q + " [y]  ");
    UiReset("");
    EXPECT_TRUE(RunUntilKeysEnd([&] {
        bool escaped;
        AskYesNo(8, q, 'x', escaped);
    }));
    EXPECT_EQ(ScreenBytes(9, 26, 25), q + "  ");
}

TEST(Dialogs, AskLetterAnswers) {
    // Unlike AskYesNo, a plain key outside the offered letters is accepted, in upper case, so the
    // caller must check the answer. F1, an extended key, is skipped.
    struct {
        const char* Keys;
        char Before;
        bool Result;
        char After;
    } cases[] = {
        {"<Enter>", 'O', true, 'A'}, {"<Esc>", 'O', false, 'O'}, {"x", 'O', true, 'X'},
        {"o", 'A', true, 'O'},       {"<F1>7", 'A', true, '7'},  {" ", 'A', true, ' '},
    };
    for (auto c : cases) {
        UiReset(c.Keys);
        char letter = c.Before;
        EXPECT_EQ(AskLetter(15, "<A>ppend or <O>verwrite ? ", 'A', letter), c.Result) << c.Keys;
        EXPECT_EQ(letter, c.After) << c.Keys;
    }
    UiReset("");
    char letter = 'A';
    // The default O differs from the variable's A, which shows that the brackets hold the default
    // argument and not the current value.
    EXPECT_TRUE(RunUntilKeysEnd([&] { AskLetter(15, "<A>ppend or <O>verwrite ? ", 'O', letter); }));
    // L = 26: W = 35, X = 22, the question from column 24.
    EXPECT_EQ(ScreenBytes(16, 24, 31), "<A>ppend or <O>verwrite ?  [O] ");
    EXPECT_EQ(ScreenChar(16, 22), 0xB3);
    EXPECT_EQ(ScreenChar(16, 57), 0xB3);
    EXPECT_EQ(ScreenAttr(16, 24), ReverseColor);
}

TEST(Dialogs, FailedWindowStillAsks) {
    UiReset("y");
    // Too little memory for the window. The question still needs an answer, so it is written
    // without a frame and the key is read, whereas MessageBox returns at once.
    DosSetLargestFreeBlock(10);
    bool escaped;
    EXPECT_TRUE(AskYesNo(10, "Go on?", 'N', escaped));
    // L = 6: W = 15, X = 32; no frame, but the question at column 34.
    EXPECT_EQ(ScreenBytes(11, 34, 12), "Go on? [N]  ");
    EXPECT_NE(ScreenChar(10, 32), 0xDA);
}

// The questions and notices set the single-line box again before they open
// their window, whatever frame characters an earlier caller left in force.
TEST(Dialogs, QuestionsAndNoticesUseTheSingleLineBox) {
    const std::function<void()> calls[] = {
        [] {
            bool escaped;
            AskYesNo(10, "Go on?", 'N', escaped);
        },
        [] {
            char letter = 'A';
            AskLetter(10, "Go on?", 'A', letter);
        },
        [] { ShowNotice(10, "Go on?", ReverseColor, BrightColor, 0); },
    };
    for (const auto& call : calls) {
        UiReset("");
        // Double-line characters. If a dialog kept them, its corner would be 0xC9 and LeftFrameCol
        // would return 0.
        SetFrameChars(0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xBA);
        EXPECT_TRUE(RunUntilKeysEnd(call));
        int left = LeftFrameCol(10);
        EXPECT_GT(left, 0) << ScreenDump();
        EXPECT_EQ(ScreenChar(11, left), 0xB3);
        EXPECT_EQ(ScreenChar(12, left), 0xC0);
    }
}

TEST(Dialogs, RowRoutines) {
    UiReset();
    FillPattern();
    // The arguments are left, top, right, bottom: columns 5 to 9 of rows 3 and 4. The neighbours
    // in column 10 and row 5 must keep their pattern.
    ClearArea(5, 3, 9, 4, 0x1F);
    EXPECT_EQ(ScreenBytes(3, 5, 5), "     ");
    EXPECT_EQ(ScreenAttr(4, 9), 0x1F);
    EXPECT_NE(ScreenChar(4, 10), ' ');
    EXPECT_NE(ScreenChar(5, 5), ' ');
    ClearArea(1, 10, 80, 9, 0x00); // bottom above top: nothing
    EXPECT_NE(ScreenChar(10, 1), ' ');
    ClearTopLine();
    EXPECT_EQ(ScreenRowBytes(1), std::string(80, ' '));
    EXPECT_TRUE(RowAttrsAre(1, {{1, NormalColor}}));
    // The rest of the row is left as it was, so a short message over a longer one would leave the
    // old tail showing unless the row is cleared first.
    WriteStatusLine("Cannot open file X", 0x07);
    EXPECT_EQ(ScreenBytes(25, 1, 18), "Cannot open file X");
    EXPECT_NE(ScreenChar(25, 19), ' '); // not padded
    PressAnyKeyLine();
    EXPECT_EQ(ScreenRowBytes(25),
              std::string(26, ' ') + " Press any key to continue " + std::string(27, ' '));
    EXPECT_TRUE(RowAttrsAre(25, {{1, PromptsColor}}));
    ClearStatusLine(StatusColor);
    EXPECT_EQ(ScreenRowBytes(25), std::string(80, ' '));
    EXPECT_TRUE(RowAttrsAre(25, {{1, StatusColor}}));
}

TEST(Dialogs, ReadKeyExtended) {
    UiReset("a<Down>");
    // Starts true so that the plain key is seen to clear it.
    bool extended = true;
    EXPECT_EQ(ReadKeyExtended(extended), 'a');
    EXPECT_FALSE(extended);
    // Down comes as its scan code 0x50, which is also the letter P, so a caller must look at the
    // flag before the value. One call takes the whole key.
    EXPECT_EQ(ReadKeyExtended(extended), 0x50);
    EXPECT_TRUE(extended);
    EXPECT_FALSE(KeyWaiting());
}

TEST(Dialogs, DeleteCharsAndDrivePrefix) {
    UiReset();
    std::string t = "C:\\DATA\\<SUB>  A!.TXT";
    // The first argument is a set, not a string to match: a listed character goes wherever it
    // stands, including both blanks before the A.
    DeleteChars(" !<>", t);
    EXPECT_EQ(t, "C:\\DATA\\SUBA.TXT");
    struct {
        const char* Path;
        const char* Prefix;
    } cases[] = {{"D:LONG.NAM", "D:"}, {"a:\\x", "a:"}, {"\\X:Y", "C:"},
                 {"LONG.NAM", "C:"},   {"AB:C", "C:"},  {"", "C:"}};
    // A colon marks a drive just in second place, after one letter. \X:Y and AB:C have it third
    // and get C:. The letter's case is kept.
    for (auto c : cases)
        EXPECT_EQ(DrivePrefix(c.Path), c.Prefix) << c.Path;
}

TEST(Dialogs, FindOnPath) {
    UiReset();
    std::string dir = MountScratchDrive('T');
    std::string host = dir.substr(dir.rfind('/') + 1);
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // search.
    std::ofstream(dir + "/SKELVN.DOC") << "help";
    std::string found;
    EXPECT_TRUE(FindOnPath("T:\\SKELVN.DOC", found));
    EXPECT_EQ(found, "T:\\SKELVN.DOC");
    // Along the PATH: the scratch directory is a host directory under /tmp.
    const char* oldPath = std::getenv("PATH");
    // Copied, because setenv may invalidate the pointer that getenv returned.
    std::string keep = oldPath ? oldPath : "";
    setenv("PATH", ("/nonexistent:" + dir).c_str(), 1);
    bool onPath = FindOnPath("SKELVN.DOC", found);
    setenv("PATH", keep.c_str(), 1);
    EXPECT_TRUE(onPath);
    EXPECT_NE(found.find("SKELVN.DOC"), std::string::npos);
    EXPECT_FALSE(FindOnPath("NOSUCH.DOC", found));
}

// Beside the program (the help document sits next to the built binaries): found
// there from another directory from DOS 3 on, not under DOS 2.
TEST(Dialogs, FindOnPathLooksBesideTheProgramFromDos3) {
    UiReset();
    std::string dir = DosDirectoryPart(DosProgramPath());
    ASSERT_TRUE(DosFileReadable(dir + "SKELVN.DOC")) << dir;
    MountScratchDrive('T');
    // With the scratch drive current and PATH naming a missing directory, the program's own
    // directory is the place left to find the file.
    ASSERT_TRUE(DosSetDrive('T'));
    const char* oldPath = std::getenv("PATH");
    std::string keep = oldPath ? oldPath : "";
    setenv("PATH", "/nonexistent", 1);
    std::string found;
    bool beside = FindOnPath("SKELVN.DOC", found);
    DosSetVersion(2, 11);
    std::string found2;
    bool underDos2 = FindOnPath("SKELVN.DOC", found2);
    setenv("PATH", keep.c_str(), 1);
    DosReset();
    EXPECT_TRUE(beside);
    EXPECT_EQ(found, dir + "SKELVN.DOC");
    EXPECT_FALSE(underDos2) << found2;
}
