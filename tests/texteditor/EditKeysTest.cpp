// Key effects on the text and the cursor: typing in insert and overwrite
// mode, Enter with automatic indentation, the delete keys, tabs and the cursor
// moves, each as a key script run on a starting text.
#include "EditorFixture.h"

namespace {

struct KeyCase {
    const char* Before; // "|" marks the cursor, "\n" is CR LF
    const char* Keys;
    const char* After;
};

class EditKeys : public EditorTest {
  protected:
    void Check(const KeyCase& c) {
        Put(c.Before);
        ASSERT_EQ(Run(c.Keys), 1) << c.Keys;
        EXPECT_EQ(Shown(), c.After) << "keys " << c.Keys << " on " << c.Before;
    }
};

TEST_F(EditKeys, TypingAndDeleting) {
    const KeyCase cases[] = {
        {"ab|c", "X", "abX|c"},
        {"ab|cd", "<Ins>X", "abX|d"},               // overwrite
        {"ab|\ncd", "<Ins>XY", "abXY|\ncd"},        // overwrite at the line end inserts
        {"ab|cd", "<Ctrl-V>XY<Ctrl-V>Z", "abXYZ|"}, // Ctrl-V switches back to insert
        {"ab|c", "<BS>", "a|c"},
        {"|ab", "<BS>", "|ab"},
        {"ab\n|cd", "<BS>", "ab|cd"}, // Backspace at a line start joins
        {"ab\n|cd", "<Ctrl-H>", "ab|cd"},
        {"a|bc", "<Del>", "a|c"},
        {"ab|\ncd", "<Del>", "ab|cd"},
        {"ab|\ncd", "<Ctrl-G>", "ab|cd"},
        {"ab|", "<Del>", "ab|"},
        {"|hello world", "<Ctrl-T>", "|world"}, // the word and the blanks after it
        {"hel|lo world", "<Ctrl-T>", "hel|world"},
        {"ab|   cd", "<Ctrl-T>", "ab|cd"},
        {"ab|\ncd", "<Ctrl-T>", "ab|cd"}, // at the line end: joins
        {"|, x", "<Ctrl-T>", "|x"},
        {"ab\nc|d\nef", "<Ctrl-Y>", "ab\n|ef"},
        {"ab\ncd|", "<Ctrl-Y>", "ab\n|"},
        {"|only", "<Ctrl-Y>", "|"},
        {"ab|cd", "<Ctrl-N>", "ab|\ncd"},
        {"ab|cd\nef", "<Ctrl-Q>Y", "ab|\nef"},
        {"ab|cd\nef", "<Ctrl-Q><Ctrl-Y>", "ab|\nef"},
        {"ab|", "<Tab>", "ab\t|"},
        {"a|bc", "<Ins><Tab>", "a\t|c"},
        {"a|", "<Ctrl-P><Ctrl-B>", "a\x02|"},  // Ctrl-P puts a control byte in
        {"a|", "<Ctrl-J><Esc><Ctrl-U>", "a|"}, // ignored keys
    };
    for (auto& c : cases)
        Check(c);
}

TEST_F(EditKeys, EnterBreaksTheLineWithIndentation) {
    const KeyCase cases[] = {
        {"ab|cd", "<Enter>", "ab\n|cd"},
        {"  ab|cd", "<Enter>", "  ab\n  |cd"},
        {"\t x|", "<Enter>", "\t x\n\t |"},
        {" |  ab", "<Enter>", " \n |  ab"},           // only the indentation before the cursor
        {"  ab|cd", "<Ctrl-Q>I<Enter>", "  ab\n|cd"}, // indentation switched off
        {"  ab|cd", "<Ctrl-Q>i<Ctrl-Q><Ctrl-I><Enter>", "  ab\n  |cd"},
        {"a|b\ncd", "<Ins><Enter>", "ab\n|cd"}, // overwrite: to the next line
        {"a|b", "<Ins><Enter>", "ab\n|"},
    };
    for (auto& c : cases)
        Check(c);
}

TEST_F(EditKeys, CursorMoves) {
    const KeyCase cases[] = {
        {"ab|\ncd", "<Right>", "ab\n|cd"},
        {"ab\n|cd", "<Left>", "ab|\ncd"},
        {"ab\n|cd", "<Ctrl-S><Ctrl-D><Ctrl-D>", "ab\nc|d"},
        {"abcdef|\nab\nabcdefgh", "<Down><Down>", "abcdef\nab\nabcdef|gh"}, // column kept
        {"abcdef\nab\nabcd|efgh", "<Ctrl-E><Ctrl-E>", "abcd|ef\nab\nabcdefgh"},
        {"abc\nde|f", "<Up><Down><Ctrl-X>", "abc\nde|f"},
        {"\tx\nabcdefghij|", "<Up>", "\tx|\nabcdefghij"},
        {"\tx\nabc|", "<Up>", "|\tx\nabc"}, // a column inside a tab gives the tab
        {"\tx\nabcdefgh|i", "<Up>", "\t|x\nabcdefghi"},
        {"ab c|d", "<Home>", "|ab cd"},
        {"ab c|d\nx", "<End>", "ab cd|\nx"},
        {"ab c|d", "<Ctrl-Q>S", "|ab cd"},
        {"ab c|d", "<Ctrl-Q>d", "ab cd|"},
        {"one two| three", "<Ctrl-Left>", "one |two three"},
        {"one two| three", "<Ctrl-A><Ctrl-A>", "|one two three"},
        {"one |two three", "<Ctrl-Right>", "one two |three"},
        {"one\n  |two", "<Ctrl-A>", "|one\n  two"},
        {"on|e\n  two", "<Ctrl-F>", "one\n  |two"},
        {"a\nb|\nc", "<Ctrl-PgUp>", "|a\nb\nc"},
        {"a\nb|\nc", "<Ctrl-PgDn>", "a\nb\nc|"},
        {"a\nb|\nc", "<Ctrl-Q>R", "|a\nb\nc"},
        {"a\nb|\nc", "<Ctrl-Q>C", "a\nb\nc|"},
        {"a\nb|\nc", "<Ctrl-Home>", "a|\nb\nc"},
        {"a\nb|\nc", "<Ctrl-End>", "a\nb\nc|"},
        {"a\nb|\nc", "<Ctrl-Q>E", "a|\nb\nc"},
        {"a\nb|\nc", "<Ctrl-Q>X", "a\nb\nc|"},
        {"ab|cd", "<Ctrl-K>1<End><Ctrl-Q>1", "ab|cd"},
        {"ab|cd", "<Ctrl-K>1<Home>X<Ctrl-Q>1", "Xab|cd"}, // a marker moves with the text
        {"ab|cd", "<Ctrl-Q>5", "ab|cd"},                  // a marker never set
    };
    for (auto& c : cases)
        Check(c);
}

TEST_F(EditKeys, PagesMoveByAScreenOfLines) {
    std::string text;
    for (int i = 1; i <= 100; i++)
        text += "line " + std::to_string(i) + "\n";
    Put(text);
    // 23 text rows: a page is 22 lines.
    ASSERT_EQ(Run("<PgDn>"), 1);
    EXPECT_EQ(Ed.Cursor, Bytes().find("line 23\r"));
    ASSERT_EQ(Run("<PgDn><Ctrl-C><PgUp>"), 1);
    EXPECT_EQ(Ed.Cursor, Bytes().find("line 45\r"));
    ASSERT_EQ(Run("<Ctrl-R><Ctrl-R><Ctrl-R>"), 1);
    EXPECT_EQ(Ed.Cursor, 0);
}

TEST_F(EditKeys, ChangesSetTheModifiedFlagAndMovesDoNot) {
    Put("ab|c\nde");
    ASSERT_EQ(Run("<Right><Down><Ctrl-PgUp><Ctrl-Q>F<Esc>"), 1);
    EXPECT_FALSE(EditorModified(Ed));
    ASSERT_EQ(Run("<Del>"), 1);
    EXPECT_TRUE(EditorModified(Ed));
}

} // namespace
