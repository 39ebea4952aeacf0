// The commands that work on the text or the drive: F5 and F6, block case
// change, Alt-C, Alt-T at a fixed clock, Alt-B and Alt-D.
#include "EditorShellFixture.h"
#include "platform/dos/Dos.h"
#include "platform/screen/Clock.h"
#include "support/HostFiles.h"
#include "ui/Windows.h"
#include <cstring>

namespace {

using TextCommands = EditorShellTest;

// Sets the editor up as a visit does and puts the bytes in it.
void PutText(const std::string& bytes) {
    // ASSERT works only in a function that returns void, so the text is read back by a separate
    // helper. The set-up must come before the copy, which writes straight into Editor.Text.
    ASSERT_EQ(InitEditor(), EditorInitOk);
    std::memcpy(Editor.Text, bytes.data(), bytes.size());
    Editor.Length = static_cast<uint16_t>(bytes.size());
    // The flag is cleared last, so a test that later finds it true knows that the command under
    // test set it.
    Editor.Modified = false;
}

std::string TextNow() {
    // The explicit length makes the copy stop at Editor.Length, whatever bytes follow in the
    // buffer.
    return std::string(reinterpret_cast<const char*>(Editor.Text), Editor.Length);
}

// Edits A.TXT with the keys, saves with F2 and leaves; the saved text
// without its closing Ctrl-Z.
struct SavedText {
    // Edit and ReadFile are members of the fixture, so the helper keeps a pointer to the running
    // test, which fills it with {this}.
    TextCommands* Test;
    std::string operator()(const std::string& keys) {
        // F2 saves first, so F10 asks only the exit question, and Enter takes its default, Y.
        EXPECT_EQ(Test->Edit("A.TXT", keys + "<F2><F10><Enter>"), "A.TXT");
        std::string saved = Test->ReadFile("A.TXT");
        EXPECT_FALSE(saved.empty());
        // EXPECT does not stop the run, and pop_back on an empty string is undefined, hence the
        // second test.
        if (!saved.empty()) saved.pop_back();
        return saved;
    }
};

TEST_F(TextCommands, LineKeysGoToTheComponent) {
    SavedText save{this};
    MakeFile("A.TXT", "one\r\ntwo\r\n");
    // The cursor starts at the first byte, so F5 removes "one" with its line break, and F6 below
    // puts an empty line before it.
    EXPECT_EQ(save("<F5>"), "two\r\n");
    MakeFile("A.TXT", "one\r\ntwo\r\n");
    EXPECT_EQ(save("<F6>"), "\r\none\r\ntwo\r\n");
}

TEST_F(TextCommands, BlockCaseChangeCoversStartUpToEnd) {
    const std::string text = "abcdefghijklmnopqrstuvwxyz";
    PutText(text);
    Editor.BlockStart = 10;
    // The end is exclusive: offsets 10 to 19 are k to t, and u at 20 stays small. The second
    // block, 8 to 13, turns K to N back and leaves O at 14.
    Editor.BlockEnd = 20;
    EXPECT_FALSE(EditorCommand(ExitUpperBlock));
    EXPECT_EQ(TextNow(), "abcdefghijKLMNOPQRSTuvwxyz");
    EXPECT_TRUE(Editor.Modified);
    Editor.BlockStart = 8;
    Editor.BlockEnd = 14;
    EditorCommand(ExitLowerBlock);
    EXPECT_EQ(TextNow(), "abcdefghijklmnOPQRSTuvwxyz");
    // The block commands change the bytes in place and queue no keys, unlike Alt-C and Alt-T.
    EXPECT_TRUE(StartKeys.empty());
}

TEST_F(TextCommands, BlockCaseChangeWithoutABlockOnlyMarksModified) {
    const std::string text = "abc DEF";
    for (int code : {ExitUpperBlock, ExitLowerBlock}) {
        // No block set, an end before the start, and an empty block. PutText clears the flag on
        // each round, so each pair shows anew that it is set.
        for (auto [start, end] : {std::pair{0, 0}, std::pair{5, 2}, std::pair{3, 3}}) {
            PutText(text);
            Editor.BlockStart = static_cast<uint16_t>(start);
            Editor.BlockEnd = static_cast<uint16_t>(end);
            EditorCommand(code);
            EXPECT_EQ(TextNow(), text);
            EXPECT_TRUE(Editor.Modified);
        }
    }
}

TEST_F(TextCommands, CaseMaps) {
    // Letters with a capital in CP437 map both ways, as 0x82 and 0x90 do. Those without one, such
    // as 0x83, go up to the plain letter, and the way back is lost: 'A' goes down to 'a'.
    const struct {
        uint8_t In, Upper, Lower;
    } cases[] = {
        {'a', 'A', 'a'},    {'Z', 'Z', 'z'},    {'7', '7', '7'},    {0x82, 0x90, 0x82},
        {0x90, 0x90, 0x82}, {0x81, 0x9A, 0x81}, {0x9A, 0x9A, 0x81}, {0x87, 0x80, 0x87},
        {0x80, 0x80, 0x87}, {0xA4, 0xA5, 0xA4}, {0xA5, 0xA5, 0xA4}, {0x91, 0x92, 0x91},
        {0x92, 0x92, 0x91}, {0x83, 'A', 0x83},  {0xA6, 'A', 0xA6},  {0x8A, 'E', 0x8A},
        {0xA1, 'I', 0xA1},  {0xA7, 'O', 0xA7},  {0xA3, 'U', 0xA3},  {0x98, 'Y', 0x98},
        {0xE1, 0xE1, 0xE1}, {0x8E, 0x8E, 0x84}, {0x8F, 0x8F, 0x86}, {0x99, 0x99, 0x94},
    };
    for (const auto& c : cases) {
        // The cast prints the code as a number; a uint8_t would be printed as a character.
        EXPECT_EQ(EditorUpperCase(c.In), c.Upper) << int(c.In);
        EXPECT_EQ(EditorLowerCase(c.In), c.Lower) << int(c.In);
    }
}

TEST_F(TextCommands, AltCSwitchesEachCharacterAndMovesRight) {
    SavedText save{this};
    // a, Q, e acute, E acute, a circumflex, 7
    MakeFile("A.TXT", "aQ\x82\x90\x83"
                      "7");
    // The plain Q goes down to q, while 0x90 is expected to stay. The literals are split because a
    // hex escape would take the following 7 or A as another of its digits.
    EXPECT_EQ(save("<Alt-C><Alt-C><Alt-C><Alt-C><Alt-C><Alt-C>"), "Aq\x90\x90"
                                                                  "A7");
    // Directly: the byte at the cursor, the modified flag and the move right.
    PutText("xy");
    Editor.Cursor = 1;
    EditorCommand(ExitCharCase);
    EXPECT_EQ(TextNow(), "xY");
    EXPECT_TRUE(Editor.Modified);
    // The move right is a queued Ctrl-D for the editor to read, not a change of Editor.Cursor, so
    // the next step sets the cursor by hand.
    EXPECT_EQ(StartKeys, "\x04");
    // At the end of the text nothing is changed.
    Editor.Cursor = 2;
    EditorCommand(ExitCharCase);
    EXPECT_EQ(TextNow(), "xY");
}

TEST_F(TextCommands, DateTimeText) {
    ClockFix(DosDateTime{1991, 7, 5, 9, 3, 7, 0, 5});
    EXPECT_EQ(DateTimeText(), "7/5/1991 - 09:03:07");
    // Month and day have no leading zero, the time parts have two digits, and the 99 in the
    // seventh field does not show.
    ClockFix(DosDateTime{1990, 12, 31, 23, 59, 59, 99, 1});
    EXPECT_EQ(DateTimeText(), "12/31/1990 - 23:59:59");
    ClockFix(DosDateTime{2024, 1, 1, 0, 0, 0, 0, 1});
    EXPECT_EQ(DateTimeText(), "1/1/2024 - 00:00:00");
}

TEST_F(TextCommands, AltTTypesTheDateAndALineBreak) {
    SavedText save{this};
    ClockFix(DosDateTime{1990, 12, 31, 23, 59, 59, 0, 1});
    MakeFile("A.TXT", "ab");
    EXPECT_EQ(save("<Right><Alt-T>"), "a12/31/1990 - 23:59:59\r\nb");
    PutText("ab");
    EditorCommand(ExitDateTime);
    // Called directly, the command leaves the date in StartKeys as keys to be typed; in the visit
    // above the editor reads them at the cursor, after the a.
    EXPECT_EQ(StartKeys, "12/31/1990 - 23:59:59\r\n");
    EXPECT_TRUE(Editor.Modified);
}

TEST_F(TextCommands, AltBMovesInsideTheTextOnly) {
    SavedText save{this};
    // The X shows where the cursor ended. The number counts the bytes before it, so 1 lands after
    // a, and 5, one less than the length, is the highest that moves it. The refused 99999 leaves
    // the question open, hence its Esc.
    const struct {
        const char* Keys;
        const char* Saved;
    } cases[] = {
        {"<Alt-B>1<Enter>X", "aXbcdef"},
        {"<Right><Right><Alt-B>0<Enter>X", "abXcdef"},    // 0: the cursor stays
        {"<Right><Right><Alt-B>6<Enter>X", "abXcdef"},    // the text length: stays
        {"<Right><Right><Alt-B>6000<Enter>X", "abXcdef"}, // beyond it
        {"<Right><Right><Alt-B>5<Esc>X", "abXcdef"},      // Esc
        {"<Alt-B>5<Enter><Alt-B><Enter>X", "abcdeXf"},    // Enter takes the last one
        {"<Alt-B>99999<Enter><Esc>X", "Xabcdef"},         // above 65535: refused
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Keys);
        MakeFile("A.TXT", "abcdef");
        EXPECT_EQ(save(c.Keys), c.Saved);
    }
}

TEST_F(TextCommands, AltBFieldShowsTheLastNumberEntered) {
    MakeFile("A.TXT", "abcdef");
    EditUntilWait("A.TXT", "<Alt-B>");
    EXPECT_EQ(ScreenBytes(11, 22, 14), "Enter byte #: ");
    EXPECT_EQ(ScreenAttr(11, 22), 0x0F);
    // Position 0 means that the digit stands in the field's first column; the rest of the field is
    // not checked.
    EXPECT_EQ(ScreenBytes(11, 36, 5).find('0'), 0u) << ScreenDump();
    EXPECT_EQ(ScreenAttr(11, 36), 0x07);
    EXPECT_EQ(ScreenChar(10, 20), 0xDA);
    EXPECT_EQ(ScreenChar(13, 55), 0xD9);
    EndCutVisit();
    EditUntilWait("A.TXT", "<Alt-B>4<Enter><Alt-B>");
    EXPECT_EQ(ByteNumber, 4);
    EXPECT_EQ(ScreenBytes(11, 36, 5).find('4'), 0u) << ScreenDump();
    EndCutVisit();
    // Each visit starts again at 0.
    EditUntilWait("A.TXT", "<Alt-B>");
    // The visit before left 4 here, so 0 shows that the number was reset.
    EXPECT_EQ(ByteNumber, 0);
}

struct DriveCase {
    const char* Keys;
    // The current drive expected after the visit; D, where each round starts, means no change.
    char Drive;
};

TEST_F(TextCommands, AltDChangesTheCurrentDrive) {
    ScratchDirectory other;
    const DriveCase cases[] = {
        {"<Alt-D>c", 'C'},      {"<Alt-D>e", 'E'},       {"<Alt-D><Right><Right><Enter>", 'C'},
        {"<Alt-D><Esc>", 'D'},  {"<Alt-D>b", 'D'}, // no such drive: nothing changes, nothing shows
        {"<Alt-D>o<Up>c", 'C'}, {"<Alt-D>O<F1>1E", 'E'}, {"<Alt-D>O<Esc>", 'D'},
        {"<Alt-D>Oq", 'D'},
    };
    for (const DriveCase& c : cases) {
        SCOPED_TRACE(c.Keys);
        // A round may leave another drive current, so each starts from a reset. The mounts come
        // after it, and D: must be current before A.TXT is opened by its bare name.
        DosReset();
        DosMount('D', Root);
        DosMount('E', other.Host);
        DosSetDrive('D');
        MakeFile("A.TXT", "text");
        EXPECT_EQ(Edit("A.TXT", std::string(c.Keys) + "<F10><Enter>"), "A.TXT");
        EXPECT_EQ(DosCurrentDrive(), c.Drive);
    }
}

TEST_F(TextCommands, DriveBarAndTheOtherWindow) {
    MakeFile("A.TXT", "text");
    // The caller's frame characters do not reach the bar: it is single-lined.
    SetFrameChars(0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xBA);
    EditUntilWait("A.TXT", "<Alt-D>");
    EXPECT_EQ(ScreenChar(1, 1), 0xDA);
    EXPECT_EQ(ScreenChar(3, 1), 0xC0);
    EXPECT_EQ(ScreenChar(1, 2), 0xC4);
    EXPECT_EQ(ScreenBytes(2, 3, 2), "A:");
    EXPECT_EQ(ScreenBytes(2, 8, 2), "B:");
    // The items stand five columns apart from column 3, so the seventh, G:, is at 3 + 6 * 5 = 33
    // and Other at 38.
    EXPECT_EQ(ScreenBytes(2, 33, 2), "G:");
    EXPECT_EQ(ScreenBytes(2, 38, 5), "Other");
    EXPECT_EQ(ScreenAttr(2, 3), 0x70) << "the first item highlighted";
    EXPECT_EQ(ScreenAttr(2, 9), 0x05);
    EXPECT_EQ(ScreenAttr(2, 8), 0x0F) << "the hot letter";
    EndCutVisit();

    // The 1 names no drive, so the window stays open for the checks and the current drive is still
    // D.
    EditUntilWait("A.TXT", "<Alt-D>O1");
    EXPECT_EQ(ScreenBytes(2, 2, 8), " Drive: ");
    EXPECT_EQ(ScreenAttr(2, 2), 0x0F);
    EXPECT_EQ(ScreenChar(2, 12), '1') << "each typed character shows at column 12";
    EXPECT_EQ(ScreenChar(1, 1), 0xDA);
    EXPECT_EQ(ScreenChar(3, 16), 0xD9);
    EXPECT_EQ(DosCurrentDrive(), 'D');
}

TEST_F(TextCommands, AltFStartsTheComponentsFind) {
    MakeFile("A.TXT", "one two three");
    // Find takes two answers, the text and then a bare Enter. The X typed next lands behind the
    // match, so the cursor ends after the found word.
    EXPECT_EQ(Edit("A.TXT", "<Alt-F>three<Enter><Enter>X<F2><F10><Enter>"), "A.TXT");
    EXPECT_EQ(ReadFile("A.TXT"), "one two threeX\x1A");
}

} // namespace
