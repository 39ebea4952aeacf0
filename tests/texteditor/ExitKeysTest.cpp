// How a run ends: the exit-key table is matched before the component's own
// keys (a letter as a later key counts as its control key), Ctrl-K Ctrl-D
// ends with -1, start keys are taken as typed, and the state is up to date
// when the run ends.
#include "EditorFixture.h"
#include "platform/screen/Headless.h"

namespace {

using ExitKeys = EditorTest;

TEST_F(ExitKeys, EachEntryEndsTheRunWithItsPosition) {
    const char* keys[] = {"<Ctrl-K><Ctrl-Q>", "<F10>",  "<F5>",    "<F1>",    "<F2>",
                          "<Alt-F2>",         "<F6>",   "<F9>",    "<F4>",    "<Alt-F4>",
                          "<Alt-F3>",         "<F3>",   "<Alt-F>", "<Alt-B>", "<Alt-C>",
                          "<Alt-T>",          "<Alt-D>"};
    for (int code = 0; code < 17; code++) {
        Put("ab|c");
        HeadlessStart(keys[code]);
        EXPECT_EQ(EditorRun(Ed, ""), code) << keys[code];
        EXPECT_EQ(Shown(), "ab|c") << keys[code];
    }
}

TEST_F(ExitKeys, SecondLetterInEitherCase) {
    struct {
        const char* Keys;
        int Code;
    } cases[] = {
        {"<Ctrl-K>q", 0},
        {"<Ctrl-K>Q", 0},
        {"<Ctrl-K><Ctrl-D>", EditorExitSave},
        {"<Ctrl-K>d", EditorExitSave},
        {"<Ctrl-K>D", EditorExitSave},
    };
    for (auto& c : cases) {
        Put("x|");
        HeadlessStart(c.Keys);
        EXPECT_EQ(EditorRun(Ed, ""), c.Code) << c.Keys;
    }
}

TEST_F(ExitKeys, APrefixOfAnExitEntryFallsThroughToTheComponent) {
    // Ctrl-K starts the exit entry Ctrl-K Ctrl-Q and the component's Ctrl-K B
    // and Ctrl-K K: the block is marked and the run goes on to F10.
    Put("|abcdef");
    EXPECT_EQ(Run("<Right>b<Ctrl-K>b<Right><Right><Ctrl-K>K"), 1);
    EXPECT_EQ(Shown(), "abbc|def");
    EXPECT_EQ(Ed.BlockStart, 2);
    EXPECT_EQ(Ed.BlockEnd, 4);
    // A Ctrl-K followed by a key of neither kind is dropped; the keys after it count.
    Put("|ab");
    EXPECT_EQ(Run("<Ctrl-K><Up>X"), 1);
    EXPECT_EQ(Shown(), "X|ab");
}

TEST_F(ExitKeys, StartKeysAreTypedBeforeTheKeyboard) {
    Put("ab|");
    // CR is Enter, LF is ignored, Ctrl-Y deletes a line, then the keyboard.
    EXPECT_EQ(Run("Z", "1/2/1991\r\n"), 1);
    EXPECT_EQ(Shown(), "ab1/2/1991\nZ|");
    Put("one\ntw|o\nthree");
    EXPECT_EQ(Run("", "\x19"), 1);
    EXPECT_EQ(Shown(), "one\n|three");
    Put("a|bc");
    EXPECT_EQ(Run("", "\x04"), 1); // Ctrl-D: one to the right
    EXPECT_EQ(Shown(), "ab|c");
    // Start keys can end the run themselves, and go through the exit table too.
    Put("a|");
    HeadlessStart("");
    EXPECT_EQ(EditorRun(Ed, "x\x0bq"), 0);
    EXPECT_EQ(Shown(), "ax|");
}

TEST_F(ExitKeys, TheShellsChangesBetweenRunsAreTakenUp) {
    Put("hello\nworld");
    ASSERT_EQ(Run("<Ctrl-K>b<End><Ctrl-K>k"), 1);
    EXPECT_EQ(Ed.BlockStart, 0);
    EXPECT_EQ(Ed.BlockEnd, 5);
    EXPECT_FALSE(Ed.Modified);
    // The shell upper-cases a byte and moves the cursor, as Alt-C and Alt-B do.
    Ed.Text[8] = 'O';
    Ed.Modified = true;
    Ed.Cursor = 9;
    ASSERT_EQ(Run("!"), 1);
    EXPECT_EQ(Shown(), "hello\nwO!|rld");
    EXPECT_TRUE(EditorModified(Ed));
    // A cursor set between CR and LF is taken as the line end.
    Ed.Cursor = 6;
    ASSERT_EQ(Run("?"), 1);
    EXPECT_EQ(Shown(), "hello?|\nwO!rld");
}

TEST_F(ExitKeys, TheStateIsCurrentWhenTheKeysRunOut) {
    Put("|");
    RunToEnd("abc<Enter>de");
    EXPECT_EQ(Shown(), "abc\nde|");
    EXPECT_EQ(Ed.Length, 7);
    EXPECT_TRUE(Ed.Modified);
}

} // namespace
