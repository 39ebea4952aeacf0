// The marked block: marking, copying, moving, deleting and hiding it, block
// ends carried along by edits before them, writing the block to a file and
// reading a file in, and printing it.
#include "EditorFixture.h"
#include "platform/print/Printer.h"
#include "platform/screen/Headless.h"

namespace {

class Blocks : public EditorTest {
  protected:
    void Block(int start, int end) {
        Ed.BlockStart = static_cast<uint16_t>(start);
        Ed.BlockEnd = static_cast<uint16_t>(end);
    }
    std::string Marked() const {
        return Bytes().substr(Ed.BlockStart, Ed.BlockEnd - Ed.BlockStart);
    }
};

TEST_F(Blocks, MarkCopyMoveDelete) {
    Put("a|bcdef");
    ASSERT_EQ(Run("<Ctrl-K>b<Right><Right><Ctrl-K><Ctrl-K><End><Ctrl-K>c"), 1);
    EXPECT_EQ(Shown(), "abcdef|bc");
    EXPECT_EQ(Marked(), "bc");
    EXPECT_EQ(Ed.BlockStart, 6); // the copy is the block now

    Put("abcdef|");
    Block(1, 3);
    ASSERT_EQ(Run("<Ctrl-K>V"), 1);
    EXPECT_EQ(Shown(), "adef|bc");
    EXPECT_EQ(Marked(), "bc");

    Put("abcdef|gh"); // forward, with text after the cursor
    Block(1, 3);
    ASSERT_EQ(Run("<Ctrl-K>V"), 1);
    EXPECT_EQ(Shown(), "adef|bcgh");
    EXPECT_EQ(Marked(), "bc");

    Put("abc|def");
    Block(4, 6);
    ASSERT_EQ(Run("<Ctrl-K>v"), 1);
    EXPECT_EQ(Shown(), "abc|efd");

    Put("ab|cdef");
    Block(1, 4); // the cursor inside the block: nothing moves
    ASSERT_EQ(Run("<Ctrl-K>V"), 1);
    EXPECT_EQ(Shown(), "ab|cdef");
    EXPECT_FALSE(Ed.Modified);

    Put("abcdef|");
    Block(1, 3);
    ASSERT_EQ(Run("<Ctrl-K>y"), 1);
    EXPECT_EQ(Shown(), "adef|");
    EXPECT_FALSE(Ed.BlockStart < Ed.BlockEnd);
}

TEST_F(Blocks, F7AndF8AndGoingToTheEnds) {
    Put("one |two three");
    ASSERT_EQ(Run("<F7><Ctrl-Right><F8><Ctrl-Q>B"), 1);
    EXPECT_EQ(Marked(), "two ");
    EXPECT_EQ(Shown(), "one |two three");
    ASSERT_EQ(Run("<Ctrl-Q>k"), 1);
    EXPECT_EQ(Shown(), "one two |three");
    Put("hello wor|ld, x");
    ASSERT_EQ(Run("<Ctrl-K>T"), 1);
    EXPECT_EQ(Marked(), "world");
    Put("hello|, x");
    ASSERT_EQ(Run("<Ctrl-K>t"), 1); // just after a word
    EXPECT_EQ(Marked(), "hello");
}

TEST_F(Blocks, AHiddenBlockIsNeitherShownNorUsed) {
    Put("abc|");
    Block(0, 2);
    ASSERT_EQ(Run("<Ctrl-K>H<Ctrl-K>C<Ctrl-K>Y"), 1);
    EXPECT_EQ(Shown(), "abc|");
    ASSERT_EQ(Run("<Ctrl-K>h<Ctrl-K>C"), 1);
    EXPECT_EQ(Shown(), "abc|ab");
}

TEST_F(Blocks, EditsBeforeTheBlockMoveItsEnds) {
    struct {
        const char* Keys;
        int Start, End;
    } cases[] = {
        {"<Home>XY", 5, 7},                            // typed before: both ends move on
        {"<Home><Del>", 2, 4},                         // deleted before: both move back
        {"<Home><Enter>", 5, 7},                       // a line break before
        {"<End>XY", 3, 5},                             // typed after: unchanged
        {"<Home><Right><Right><Right><Right>X", 3, 6}, // typed inside: the block grows
        {"<Home><Ctrl-Y>", 0, 0},                      // the whole line deleted
    };
    for (auto& c : cases) {
        Put("abc|defg");
        Block(3, 5);
        ASSERT_EQ(Run(c.Keys), 1);
        EXPECT_EQ(Ed.BlockStart, c.Start) << c.Keys;
        EXPECT_EQ(Ed.BlockEnd, c.End) << c.Keys;
    }
}

TEST_F(Blocks, WriteAndReadABlockFile) {
    Put("first\nsecond|\nthird");
    Block(7, 13);
    ASSERT_EQ(Run("<Ctrl-K>Wpart.txt<Enter>"), 1);
    EXPECT_EQ(ReadFile("PART.TXT"), "second");
    EXPECT_FALSE(Ed.Modified);

    // The file exists now: N keeps it, Y overwrites it.
    Block(0, 5);
    ASSERT_EQ(Run("<Ctrl-K>W<Enter>N"), 1); // the last name is offered again
    EXPECT_EQ(ReadFile("PART.TXT"), "second");
    RunToEnd("<Ctrl-K>Wpart.txt<Enter>");
    EXPECT_EQ(StatusLine().substr(0, 36), "Overwrite old D:\\PART.TXT (Y/N)?    ");
    ASSERT_EQ(Run("<Ctrl-K>Wpart.txt<Enter>xy"), 1);
    EXPECT_EQ(ReadFile("PART.TXT"), "first");

    // Reading it in: at the cursor, and it becomes the block.
    Put("ab|cd");
    ASSERT_EQ(Run("<Ctrl-K>Rpart.txt<Enter>"), 1);
    EXPECT_EQ(Shown(), "ab|firstcd");
    EXPECT_EQ(Marked(), "first");
    EXPECT_TRUE(Ed.Modified);

    // A saved file's closing Ctrl-Z is not read in.
    MakeFile("SAVED.TXT", "xy\x1A");
    Put("|");
    ASSERT_EQ(Run("<Ctrl-K>Rsaved.txt<Enter>"), 1);
    EXPECT_EQ(Bytes(), "xy");
}

TEST_F(Blocks, BlockFileMessages) {
    struct {
        const char* Keys;
        const char* Message;
    } cases[] = {
        {"<Ctrl-K>Rmissing.txt<Enter>", "File D:\\MISSING.TXT not found. Press <ESC>"},
        {"<Ctrl-K>Wnodir\\x.txt<Enter>", "Unable to create D:\\NODIR\\X.TXT. Press <ESC>"},
        {"<Ctrl-K>Rab<Ctrl-U>", "*** INTERRUPTED. Press <ESC>"},
    };
    for (auto& c : cases) {
        Put("abc|");
        Block(0, 2);
        RunToEnd(c.Keys);
        std::string message = c.Message;
        EXPECT_EQ(StatusLine().substr(0, message.size()), message);
        EXPECT_EQ(ScreenAttr(1, 1), EditorColours.Error);
        // Only Esc goes on; the text is unchanged.
        ASSERT_EQ(Run(std::string(c.Keys) + "x<Enter><Esc>"), 1);
        EXPECT_EQ(Shown(), "abc|");
    }
    // Esc at the prompt gives up quietly.
    ASSERT_EQ(Run("<Ctrl-K>Wname<Esc>"), 1);
    EXPECT_FALSE(HostExists("NAME"));
}

TEST_F(Blocks, PrintingTheBlock) {
    const uint8_t ready[] = {0x90};
    PrinterUseFake(ready, 1);
    Put("one\ntwo|");
    Block(0, 5);
    ASSERT_EQ(Run("<Ctrl-K>P"), 1);
    EXPECT_EQ(PrinterFakeOutput(0), "one\r\n");
    const uint8_t offline[] = {0x00};
    PrinterUseFake(offline, 1);
    RunToEnd("<Ctrl-K>P");
    EXPECT_EQ(StatusLine().substr(0, 31), "Printer not ready. Press <ESC> ");
    EXPECT_EQ(PrinterFakeOutput(0), "");

    // On a print queue the block goes as one job; a refused job is reported.
    PrinterUseFake(ready, 1);
    PrinterFakeAsQueues("");
    ASSERT_EQ(Run("<Ctrl-K>P"), 1);
    EXPECT_EQ(PrinterFakeJobs(0), std::vector<std::string>{"one\r\n"});
    PrinterFakeAsQueues("office is stopped");
    RunToEnd("<Ctrl-K>P");
    EXPECT_EQ(StatusLine().substr(0, 31), "Printer not ready. Press <ESC> ");
    PrinterUseHost();
}

TEST_F(Blocks, CopyNeedsRoom) {
    Put("|" + std::string(EditorTextRoom - 3, 'x'));
    Block(0, 4);
    RunToEnd("<Ctrl-K>C");
    EXPECT_EQ(StatusLine().substr(0, 34), "ERROR: Out of space. Press <ESC>  ");
    EXPECT_EQ(Ed.Length, EditorTextRoom - 3);
}

} // namespace
