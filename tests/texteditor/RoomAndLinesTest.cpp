// The limits of the text: the warning when the room runs low, the error when
// it is full, and the line length of 250 columns that typing may not pass.
#include "EditorFixture.h"
#include "platform/screen/Headless.h"

namespace {

using RoomAndLines = EditorTest;

// A text of short lines that takes n bytes once "\n" is CR LF.
std::string Filler(int n) {
    std::string s;
    while (n >= 50) {
        s += std::string(48, '-') + "\n";
        n -= 50;
    }
    return s + std::string(n, '-');
}

TEST_F(RoomAndLines, WarningWhenTheRoomRunsLow) {
    Put(Filler(EditorTextRoom - EditorLowRoom) + "|");
    RunToEnd("a");
    EXPECT_EQ(StatusLine().substr(0, 30), "WARNING: 1023 byte(s) left    ");
    RunToEnd("ab<Right>");
    EXPECT_EQ(StatusLine().substr(0, 6), " Line "); // the warning goes with the next key
    Put(Filler(EditorTextRoom - EditorLowRoom - 1) + "|");
    RunToEnd("a");
    EXPECT_EQ(StatusLine().substr(0, 6), " Line ");
}

TEST_F(RoomAndLines, NothingGoesInWhenTheRoomIsFull) {
    const char* keys[] = {"a", "<Enter>", "<Ctrl-N>", "<Tab>"};
    for (const char* k : keys) {
        Put(Filler(EditorTextRoom - 1) + "|" + "-");
        RunToEnd(k);
        EXPECT_EQ(StatusLine().substr(0, 33), "ERROR: Out of space. Press <ESC> ") << k;
        EXPECT_EQ(Ed.Length, EditorTextRoom) << k;
        EXPECT_FALSE(Ed.Modified) << k;
    }
    // Overwriting needs no room; the last free byte can be filled.
    Put(Filler(EditorTextRoom - 1) + "|" + "-");
    ASSERT_EQ(Run("<Ins>x<Ins>"), 1);
    EXPECT_EQ(Bytes().back(), 'x');
    Put(Filler(EditorTextRoom - 1) + "|");
    ASSERT_EQ(Run("y"), 1);
    EXPECT_EQ(Ed.Length, EditorTextRoom);
}

TEST_F(RoomAndLines, TypingPastColumn250InsertsALineBreak) {
    std::string x250(250, 'x');
    std::string x249(249, 'x');
    struct {
        std::string Before;
        const char* Keys;
        std::string After;
        bool Message;
    } cases[] = {
        {x249 + "|", "y", x249 + "y|", false},
        {x250 + "|", "y", x250 + "\ny|", true},
        {x250 + "|\nnext", "y", x250 + "\ny|\nnext", true},
        {std::string(245, 'x') + "|", "<Tab>", std::string(245, 'x') + "\t|", false},
        {x249 + "|", "<Tab>", x249 + "\n\t|", true},
        // In the middle of a full line the character goes in and the rest moves down.
        {std::string(100, 'x') + "|" + std::string(150, 'x'), "y",
         std::string(100, 'x') + "y|\n" + std::string(150, 'x'), true},
        // Overwriting keeps the width: no break.
        {std::string(100, 'x') + "|" + std::string(150, 'x'), "<Ins>y<Ins>",
         std::string(100, 'x') + "y|" + std::string(149, 'x'), false},
    };
    for (auto& c : cases) {
        Put(c.Before);
        RunToEnd(c.Keys);
        EXPECT_EQ(Shown(), c.After) << c.Keys << " on " << c.Before.size();
        std::string message = "Line too long - CR inserted";
        EXPECT_EQ(StatusLine().substr(0, message.size()) == message, c.Message)
            << c.Keys << " on " << c.Before.size() << ": " << StatusLine();
    }
}

} // namespace

namespace {

// The widest line of a text, tabs reaching the next multiple of 8.
int WidestLine(const std::string& bytes) {
    int widest = 0, col = 0;
    for (char c : bytes) {
        if (c == '\n')
            col = 0;
        else if (c != '\r')
            col = c == '\t' ? (col / 8 + 1) * 8 : col + 1;
        widest = col > widest ? col : widest;
    }
    return widest;
}

TEST_F(RoomAndLines, JoiningOrPuttingTextInBreaksALineGrownPast250) {
    std::string a(200, 'a'), b(100, 'b');
    MakeFile("B100.TXT", b);
    std::string Right5 = "<Right><Right><Right><Right><Right>";
    struct {
        std::string Before;
        std::string Keys;
        std::string After;
    } cases[] = {
        {a + "\n|" + b, "<BS>", a + "|" + std::string(50, 'b') + "\n" + std::string(50, 'b')},
        {a + "|\n" + b, "<Del>", a + "|" + std::string(50, 'b') + "\n" + std::string(50, 'b')},
        {a + "|\n" + b, "<Ctrl-G>", a + "|" + std::string(50, 'b') + "\n" + std::string(50, 'b')},
        {a + "|\n" + b, "<Ctrl-T>", a + "|" + std::string(50, 'b') + "\n" + std::string(50, 'b')},
        // Two full lines joined: the join stays where it was.
        {std::string(250, 'a') + "\n|" + std::string(250, 'b'), "<BS>",
         std::string(250, 'a') + "|\n" + std::string(250, 'b')},
        // A block copied or read into the middle of a line.
        {"|" + b + "\n" + a, "<Ctrl-K>b<End><Ctrl-K>k<Down><Home><Right><Ctrl-K>c",
         b + "\na|" + std::string(100, 'b') + std::string(149, 'a') + "\n" + std::string(50, 'a')},
        {"a|" + a, "<Ctrl-K>Rb100.txt<Enter>",
         "a|" + b + std::string(149, 'a') + "\n" + std::string(51, 'a')},
        // Replacing with a longer text, asked and unasked.
        {"|" + std::string(240, 'a') + "xx", "<Ctrl-Q>Ax<Enter>yyyyyyyy<Enter>G<Enter>yy",
         std::string(240, 'a') + "yyyyyyyyyy\nyyyyyy|"},
        {"|" + std::string(240, 'a') + "xx\nxx", "<Ctrl-Q>Ax<Enter>yyyyyyyy<Enter>GN<Enter>",
         std::string(240, 'a') + "yyyyyyyyyy\nyyyyyy\nyyyyyyyyyyyyyyyy|"},
        // Line breaks replaced away join the lines.
        {"|" + a + "\n" + b,
         "<Ctrl-Q>A<Ctrl-P><Ctrl-M><Ctrl-P><Ctrl-J><Enter><Ctrl-Y><Enter>GN<Enter>",
         a + "|" + std::string(50, 'b') + "\n" + std::string(50, 'b')},
        // A block taken away joins the lines around it.
        {a + "|<<\n>>" + b, "<Ctrl-K>b" + Right5 + "<Ctrl-K>k<Ctrl-K>y",
         a + "|" + std::string(50, 'b') + "\n" + std::string(50, 'b')},
        {a + "|<<\n>>" + b + "\n", "<Ctrl-K>b" + Right5 + "<Ctrl-K>k<Ctrl-PgDn><Ctrl-K>v",
         a + std::string(50, 'b') + "\n" + std::string(50, 'b') + "\n|<<\n>>"},
    };
    for (auto& c : cases) {
        Put(c.Before);
        RunToEnd(c.Keys);
        EXPECT_EQ(Shown(), c.After) << c.Keys << " on " << c.Before.size();
        EXPECT_LE(WidestLine(Bytes()), EditorLineLength) << c.Keys;
        std::string message = "Line too long - CR inserted";
        EXPECT_EQ(StatusLine().substr(0, message.size()), message) << c.Keys;
    }
    // Lines that stay within the length are left alone.
    Put(std::string(150, 'a') + "\n|" + std::string(100, 'b'));
    RunToEnd("<BS>");
    EXPECT_EQ(Shown(), std::string(150, 'a') + "|" + std::string(100, 'b'));
}

} // namespace
