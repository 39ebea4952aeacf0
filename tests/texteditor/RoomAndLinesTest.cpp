// The limits of the text: the warning when the room runs low, the error when
// it is full, and the line length of 250 columns that typing may not pass.
#include "EditorFixture.h"
#include "platform/Headless.h"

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
