// Find and replace with their options (U ignore case, W whole words, B
// backwards, G whole text, N no question, a count), the question at each
// match, Ctrl-L, Ctrl-U, and the room limit.
#include "EditorFixture.h"
#include "platform/screen/Headless.h"
#include "platform/screen/Video.h"

namespace {

using FindReplace = EditorTest;

std::string Find(const std::string& pattern, const std::string& options) {
    // Ctrl-Y empties a field that offers the last value.
    return "<Ctrl-Q>F" + pattern + "<Enter><Ctrl-Y>" + options + "<Enter>";
}

std::string Replace(const std::string& pattern, const std::string& with,
                    const std::string& options) {
    return "<Ctrl-Q>A" + pattern + "<Enter><Ctrl-Y>" + with + "<Enter><Ctrl-Y>" + options +
           "<Enter>";
}

TEST_F(FindReplace, FindWithOptions) {
    struct {
        const char* Before;
        std::string Keys;
        const char* After;
    } cases[] = {
        {"|the cat and the dog", Find("the", ""), "the| cat and the dog"},
        {"|the cat and the dog", Find("the", "") + "<Ctrl-L>", "the cat and the| dog"},
        {"|the cat and the dog", Find("the", "2"), "the cat and the| dog"},
        {"|The cat", Find("the", ""), "|The cat"}, // not found: no move
        {"|The cat", Find("the", "u"), "The| cat"},
        {"|concat cat", Find("cat", "W"), "concat cat|"},
        {"|con\ncat", Find("cat", "W"), "con\ncat|"}, // a line break ends a word
        {"a cat b cat|", Find("cat", "B"), "a cat b |cat"},
        {"a cat b cat|", Find("cat", "B") + "<Ctrl-L>", "a |cat b cat"},
        {"a cat b| cat", Find("cat", "G"), "a cat| b cat"},
        {"|a cat b cat", Find("cat", "GB"), "a cat b |cat"},
        {"|x\ny", Find("x<Ctrl-P><Ctrl-M><Ctrl-P><Ctrl-J>", ""), "x\n|y"}, // across a line end
    };
    for (auto& c : cases) {
        Put(c.Before);
        ASSERT_EQ(Run(c.Keys + "<Esc>"), 1) << c.Keys;
        EXPECT_EQ(Shown(), c.After) << c.Keys << " on " << c.Before;
        EXPECT_FALSE(Ed.Modified);
    }
}

TEST_F(FindReplace, NotFoundIsAnError) {
    Put("abc|");
    RunToEnd(Find("zz", ""));
    std::string message = "Search string not found. Press <ESC>";
    EXPECT_EQ(StatusLine().substr(0, message.size() + 1), message + " ");
    EXPECT_EQ(ScreenAttr(1, 1), EditorColours.Error);
    EXPECT_EQ(Run(Find("zz", "") + "yn<Enter><Esc>X"), 1);
    EXPECT_EQ(Shown(), "abcX|");
}

TEST_F(FindReplace, ThePromptsOfferTheLastValues) {
    Put("|one two one two");
    ASSERT_EQ(Run(Find("two", "")), 1);
    RunToEnd("<Ctrl-Q>F");
    EXPECT_EQ(StatusLine().substr(0, 10), "Find: two ");
    ASSERT_EQ(Run("<Ctrl-Q>F<Enter><Enter>"), 1);
    EXPECT_EQ(Shown(), "one two one two|");
    ASSERT_EQ(Run("<Ctrl-Q>A<Enter>2<Enter>GN<Enter>"), 1);
    EXPECT_EQ(Bytes(), "one 2 one 2");
    RunToEnd("<Ctrl-Q>A<Enter>");
    EXPECT_EQ(StatusLine().substr(0, 16), "Replace with: 2 ");
    RunToEnd("<Ctrl-Q>A<Enter><Enter>");
    EXPECT_EQ(StatusLine().substr(0, 13), "Options: GN  ");
}

TEST_F(FindReplace, ReplaceAsksAtEachMatch) {
    Put("|a x b x c x d x");
    RunToEnd(Replace("x", "yy", "G"));
    EXPECT_EQ(StatusLine().substr(0, 16), "Replace (Y/N):  ");
    EXPECT_EQ(ScreenAttr(1, 1), EditorColours.Prompt);
    EXPECT_EQ(ScreenAttr(1, 10), EditorColours.Text); // Y
    EXPECT_EQ(ScreenAttr(1, 11), EditorColours.Prompt);
    EXPECT_EQ(ScreenAttr(1, 12), EditorColours.Text); // N
    EXPECT_EQ(ScreenAttr(1, 13), EditorColours.Prompt);
    EXPECT_EQ(CursorRow, 2); // the cursor stays on the match
    EXPECT_EQ(CursorCol, 4);

    ASSERT_EQ(Run(Replace("x", "yy", "G") + "YnyN"), 1);
    EXPECT_EQ(Shown(), "a yy b x c yy d x|"); // after the last match offered
    EXPECT_TRUE(Ed.Modified);

    // Without G or a count only the next match is offered; Ctrl-L goes on.
    Put("a |x b x c x");
    ASSERT_EQ(Run(Replace("x", "z", "") + "Y"), 1);
    EXPECT_EQ(Shown(), "a z| b x c x");
    ASSERT_EQ(Run("<Ctrl-L>Y"), 1);
    EXPECT_EQ(Shown(), "a z b z| c x");

    // Esc ends the replacing quietly; Ctrl-U with a message.
    Put("|x x x");
    ASSERT_EQ(Run(Replace("x", "z", "G") + "Y<Esc>"), 1);
    EXPECT_EQ(Shown(), "z x| x"); // the cursor stays at the match offered
    Put("|x x x");
    RunToEnd(Replace("x", "z", "G") + "Y<Ctrl-U>");
    EXPECT_EQ(StatusLine().substr(0, 28), "*** INTERRUPTED. Press <ESC>");
    EXPECT_EQ(Bytes(), "z x x");
}

TEST_F(FindReplace, ReplaceWithoutQuestions) {
    struct {
        const char* Before;
        std::string Keys;
        const char* After;
    } cases[] = {
        {"|a x b x c x", Replace("x", "yz", "GN"), "a yz b yz c yz|"},
        {"a x b| x c x", Replace("x", "yz", "N"), "a x b yz| c x"},
        {"|a x b x c x", Replace("x", "", "2n"), "a  b | c x"},
        {"a x b x c x|", Replace("x", "Q", "BN"), "a x b x c |Q"},
        {"a x b x c| x", Replace("x", "Q", "BNG"), "a |Q b Q c Q"},
        {"|Ab ab AB", Replace("ab", "-", "GNU"), "- - -|"},
        {"|ab abc ab", Replace("ab", "-", "GNW"), "- abc -|"},
        {"|aaaa", Replace("aa", "a", "GN"), "aa|"}, // matches do not overlap
    };
    for (auto& c : cases) {
        Put(c.Before);
        ASSERT_EQ(Run(c.Keys), 1) << c.Keys;
        EXPECT_EQ(Shown(), c.After) << c.Keys << " on " << c.Before;
    }
}

TEST_F(FindReplace, ReplacingCarriesBlockAndMarkersAlong) {
    Put("|x1x2x3x4");
    Ed.BlockStart = 2; // at a match
    Ed.BlockEnd = 5;   // after three matches
    ASSERT_EQ(Run("<Ctrl-K>0<Ctrl-PgDn><Ctrl-K>9<Ctrl-PgUp>" + Replace("x", "yyy", "GN")), 1);
    EXPECT_EQ(Bytes(), "yyy1yyy2yyy3yyy4");
    EXPECT_EQ(Ed.BlockStart, 4);
    EXPECT_EQ(Ed.BlockEnd, 11);
    ASSERT_EQ(Run("<Ctrl-Q>9"), 1);
    EXPECT_EQ(Ed.Cursor, 16);
    ASSERT_EQ(Run("<Ctrl-Q>0"), 1);
    EXPECT_EQ(Ed.Cursor, 0);
}

TEST_F(FindReplace, ReplaceStopsWhenTheRoomIsFull) {
    std::string text = "x x x x x " + std::string(EditorTextRoom - 12, '-');
    Put("|" + text);
    RunToEnd(Replace("x", "xx", "GN"));
    EXPECT_EQ(StatusLine().substr(0, 32), "ERROR: Out of space. Press <ESC>");
    EXPECT_EQ(Ed.Length, EditorTextRoom);
    EXPECT_EQ(Bytes().substr(0, 12), "xx xx x x x ");
    // The asking replace stops there too.
    Put("|" + text);
    RunToEnd(Replace("x", "xx", "G") + "YYY");
    EXPECT_EQ(StatusLine().substr(0, 32), "ERROR: Out of space. Press <ESC>");
    EXPECT_EQ(Ed.Length, EditorTextRoom);
}

TEST_F(FindReplace, CtrlUAtAPromptInterrupts) {
    Put("abc|");
    RunToEnd("<Ctrl-Q>Fab<Ctrl-U>");
    EXPECT_EQ(StatusLine().substr(0, 28), "*** INTERRUPTED. Press <ESC>");
    ASSERT_EQ(Run("<Ctrl-Q>Fab<Ctrl-U><Esc><Ctrl-L>"), 1); // nothing to repeat
    EXPECT_EQ(Shown(), "abc|");
}

} // namespace
