// Row 25 while the editor runs: what each exit code leaves there, the key
// line switch across visits, the help window and the notices.
#include "EditorShellFixture.h"
#include "platform/dos/Dos.h"
#include "ui/Screen.h"
#include "ui/Windows.h"

namespace {

using StatusLine = EditorShellTest;

// One visit to A.TXT: the keys it gets, and the line that must then fill row 25.
struct RowCase {
    const char* Keys;
    const std::string* Row25;
};

TEST_F(StatusLine, WhatEachCommandLeavesOnRow25) {
    const RowCase cases[] = {
        {"", &KeyLine1},
        {"<F9>", &KeyLine2},
        {"<F9><F9>", &KeyLine1},
        {"<F5>", &BlankLine},
        {"<F5><F9>", &KeyLine2}, // the state was 1, so the next line is 2
        {"<F9><F5><F9>", &KeyLine1},
        {"<F6>", &KeyLine1},
        {"<F9><F6>", &KeyLine2},
        {"<F2>", &BlankLine},
        {"<F2><F9>", &KeyLine2},
        {"<F1>~x", &BlankLine},
        {"<Alt-F2>~x", &BlankLine},
        {"<Alt-F3>", &KeyLine1},
        {"<F9><Alt-F4>", &KeyLine2},
        {"<Alt-C>", &KeyLine1},
        {"<Alt-T>", &KeyLine1},
        {"<Alt-B>1<Enter>", &KeyLine1},
        {"<F9><Alt-D><Esc>", &KeyLine2},
        {"<F10>N", &KeyLine1}, // an unchanged text: only the exit question
        {"<F9><F10>N", &KeyLine2},
        {"<F5><Ctrl-K><Ctrl-Q>N", &BlankLine},
        {"x<F10>NN", &BlankLine}, // the save question leaves the line blank
        {"<F4><Enter>", &KeyLine1},
    };
    MakeFile("A.TXT", "one\r\ntwo\r\n");
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.Keys);
        KeyLineState = 1;
        EditUntilWait("A.TXT", c.Keys);
        EXPECT_EQ(Row(25), *c.Row25) << ScreenDump();
        // The attribute is checked in all 80 columns because a blank row could hide a wrong one.
        for (int col = 1; col <= 80; col++)
            ASSERT_EQ(ScreenAttr(25, col), 0x0F) << "column " << col;
        EndCutVisit();
    }
}

TEST_F(StatusLine, EachVisitStartsWithTheFirstKeyLine) {
    MakeFile("A.TXT", "text\r\n");
    EXPECT_EQ(Edit("A.TXT", "<F9><F10><Enter>"), "A.TXT");
    // The state is still 2 after the visit ends, so the next visit has to set it back itself.
    EXPECT_EQ(KeyLineState, 2);
    EditUntilWait("A.TXT", "");
    EXPECT_EQ(Row(25), KeyLine1);
    EndCutVisit();
    // One F9 must give the second line: this shows that the state was reset and not just the first
    // line drawn.
    EditUntilWait("A.TXT", "<F9>");
    EXPECT_EQ(Row(25), KeyLine2);
}

TEST_F(StatusLine, SaveQuestionHasABlinkingBlockAndTakesOnlyYOrN) {
    MakeFile("A.TXT", "text\r\n");
    // Enter, Esc, a and 1 are all read and refused; the script runs out with the question still
    // waiting.
    EditUntilWait("A.TXT", "x<F10><Enter><Esc>a1");
    EXPECT_EQ(Row(25), PadTo80("File modified. Save it? (Y/N) \xDB"));
    // The prompt takes 30 columns, so the block stands in column 31. 0x8F is the row's 0x0F with
    // the blink bit 0x80 set.
    EXPECT_EQ(ScreenAttr(25, 31), 0x8F);
    EXPECT_EQ(OpenWindowCount(), 1) << "no exit question yet, only the editor window";
}

TEST_F(StatusLine, HelpWindowRowsAndColumns) {
    MakeFile("A.TXT", "text\r\n");
    EditUntilWait("A.TXT", "<F1>");
    EXPECT_EQ(Row(25), PadTo80("EDITOR COMMANDS"));
    // The frame from column 4 to 78, rows 3 to 22, titled.
    EXPECT_EQ(ScreenChar(3, 4), 0xDA);
    EXPECT_EQ(ScreenChar(22, 78), 0xD9);
    EXPECT_EQ(ScreenAttr(3, 4), 0x0F);
    EXPECT_NE(Row(3).find(" < EDITOR COMMANDS > "), std::string::npos);
    ExpectAt(5, 6, " This Help Screen    :  F1           Delete Line    :  Ctrl-Y");
    ExpectAt(12, 6, " Mark Block End      :  F8           Top of file    :  Ctrl-PgUp");
    ExpectAt(20, 6, " Char change case    :  Alt C        Time and Date  :  Alt-T");
    // The help text starts in column 6, so its nth character is in column 5 + n: the first colon,
    // the 22nd, is in column 27.
    for (int row = 5; row <= 20; row++) {
        SCOPED_TRACE(row);
        EXPECT_EQ(ScreenChar(row, 6), ' ');
        EXPECT_NE(ScreenChar(row, 7), ' ');  // left label, 2nd character
        EXPECT_EQ(ScreenChar(row, 27), ':'); // 22nd
        EXPECT_NE(ScreenChar(row, 30), ' '); // left key, 25th
        EXPECT_NE(ScreenChar(row, 43), ' '); // right label, 38th
        EXPECT_EQ(ScreenChar(row, 58), ':'); // 53rd
        EXPECT_NE(ScreenChar(row, 61), ' '); // right key, 56th
        EXPECT_EQ(ScreenAttr(row, 6), 0x07);
    }
    // Rows 4 and 21 are the empty margins inside the frame, 73 columns from 5 to 77.
    EXPECT_EQ(ScreenBytes(4, 5, 73), std::string(73, ' '));
    EXPECT_EQ(ScreenBytes(21, 5, 73), std::string(73, ' '));
    EndCutVisit();

    // A key closes it and the text is back.
    EditUntilWait("A.TXT", "<F1>~x");
    EXPECT_EQ(OpenWindowCount(), 1) << "only the editor window";
    EXPECT_FALSE(ScreenShows("EDITOR COMMANDS"));
    EXPECT_TRUE(ScreenShows("text"));
}

TEST_F(StatusLine, HelpWithoutMemoryWritesInPlaceAndClosesNothing) {
    NewScript("~x");
    GotoRowCol(24, 1);
    // Compared after the call, because closing a help window that never opened would close
    // whichever window was on top.
    int windows = OpenWindowCount();
    DosSetLargestFreeBlock(10);
    ShowEditorHelp();
    EXPECT_EQ(OpenWindowCount(), windows);
    EXPECT_EQ(HeadlessKeysLeft(), 0);
    EXPECT_TRUE(ScreenShows("Insufficient memory for help!"));
    // The lines keep the places they have inside the frame, so the help can be read without its
    // window.
    ExpectAt(9, 6, " Delete line         :  F5           Move Block     :  CtrlK + V");
    EXPECT_EQ(ScreenChar(3, 4), ' ') << "no frame";
}

// A short notice is padded so that nothing of the old row remains, and one of 85 characters loses
// its last 5.
TEST_F(StatusLine, NoticeIsPaddedOrCut) {
    ShowEditorNotice("short");
    EXPECT_EQ(Row(25), PadTo80("short"));
    ShowEditorNotice(std::string(85, 'x'));
    EXPECT_EQ(Row(25), std::string(80, 'x'));
    EXPECT_EQ(ScreenAttr(25, 80), 0x0F);
}

} // namespace
