// The field editors: editing keys, the switches, scrolling and number checks.
#include "ui/FieldEditors.h"
#include "platform/screen/Headless.h"
#include "support/UiFixture.h"
#include "ui/Screen.h"

namespace {
// ClearFirst and Trim go into the editor's global switches before the call. Accepted is the
// expected return value; Result is the text afterwards, which for Esc has to equal Start.
struct EditCase {
    const char* Start;
    const char* Keys;
    bool ClearFirst, Trim;
    bool Accepted;
    const char* Result;
};
} // namespace

TEST(EditString, KeysAndSwitches) {
    // ClearFirst drops the old text only when the first key is a character: X alone turns HELLO
    // into X, but Home before it keeps the text and gives XHELLO.
    EditCase cases[] = {
        {"HELLO", "X<Enter>", true, true, true, "X"},
        {"HELLO", "X<Enter>", false, true, true, "HELLOX"},
        {"HELLO", "<Home>X<Enter>", true, true, true, "XHELLO"},
        {"HELLO", "<Left><BS><Enter>", false, true, true, "HELO"},
        {"HELLO", "<Home><Del><Del><Enter>", false, true, true, "LLO"},
        {"HELLO", "<Home><Ins>YY<Enter>", false, true, true, "YYLLO"},
        {"HELLO", "<Home><Ins>YY<Ins>Z<Enter>", false, true, true, "YYZLLO"},
        {"HELLO", "<End><Left><Right>!<Enter>", false, true, true, "HELLO!"},
        {"HELLO", "<Ctrl-Y>ab<Enter>", false, true, true, "ab"},
        {"HELLO", "abc<Esc>", true, true, false, "HELLO"},
        {"", "  ab  <Enter>", true, true, true, "ab"},
        {"", "  ab  <Enter>", true, false, true, "  ab  "},
        {"", "abcdefghijkl<Enter>", true, true, true, "abcdefghij"}, // 10 at most
        {"abcdefghij", "<Home><Ins>Z<Enter>", false, true, true, "Zbcdefghij"},
    };
    for (const EditCase& c : cases) {
        UiReset(c.Keys);
        EditClearFirst = c.ClearFirst;
        EditTrimBlanks = c.Trim;
        std::string text = c.Start;
        EXPECT_EQ(EditString("Name: ", 5, 3, 10, 0x3F, 0x0F, text), c.Accepted) << c.Keys;
        EXPECT_EQ(text, c.Result) << c.Keys;
        // No key may be left over, so the editing ended at the last key of the case and not
        // earlier.
        EXPECT_EQ(HeadlessKeysLeft(), 0) << c.Keys;
    }
}

TEST(EditString, DrawsPromptAndFieldAndGivesCursorShapeBack) {
    // With no keys queued the call is cut short while it waits for input, which leaves the field
    // on the screen as it looks during editing.
    UiReset("");
    HideCursor();
    std::string text = "ab";
    EXPECT_TRUE(RunUntilKeysEnd([&] { EditString("Name: ", 5, 3, 10, 0x3F, 0x0F, text); }));
    // The prompt takes columns 3 to 8 and the field of 10 takes 9 to 18, so column 19 keeps its
    // old attribute. The cursor stands after "ab", at 9 + 2 = 11.
    EXPECT_EQ(ScreenBytes(5, 3, 16), "Name: ab        ");
    EXPECT_EQ(ScreenAttr(5, 8), 0x3F);
    EXPECT_EQ(ScreenAttr(5, 9), 0x0F);
    EXPECT_EQ(ScreenAttr(5, 18), 0x0F);
    EXPECT_EQ(ScreenAttr(5, 19), 0x07);
    EXPECT_EQ(CursorCol, 11);
    EXPECT_EQ(CursorKind, CursorNormal);
    // This run ends by Enter, so the hidden cursor has to come back; the run above never got that
    // far.
    UiReset("<Enter>");
    HideCursor();
    EditString("Name: ", 5, 3, 10, 0x3F, 0x0F, text);
    EXPECT_EQ(CursorKind, CursorHidden);
}

TEST(EditString, NarrowFieldScrolls) {
    UiReset("ABCDEFGH");
    EditFieldWidth = 5;
    std::string text;
    EXPECT_TRUE(RunUntilKeysEnd([&] { EditString("> ", 2, 1, 20, 0x07, 0x70, text); }));
    // The cursor after H needs a cell of its own, so only four of the eight letters fit in the
    // five columns, and it stands at 3 + 4 = 7.
    EXPECT_EQ(ScreenBytes(2, 3, 5), "EFGH ");
    EXPECT_EQ(ScreenChar(2, 8), ' ');
    EXPECT_EQ(ScreenAttr(2, 8), 0x07); // nothing drawn past the visible width
    EXPECT_EQ(CursorCol, 7);
    UiReset("ABCDEFGH<Home>");
    EditFieldWidth = 5;
    text.clear();
    EXPECT_TRUE(RunUntilKeysEnd([&] { EditString("> ", 2, 1, 20, 0x07, 0x70, text); }));
    EXPECT_EQ(ScreenBytes(2, 3, 5), "ABCDE");
    EXPECT_EQ(CursorCol, 3);
    UiReset("ABCDEFGH<Enter>");
    EditFieldWidth = 5;
    text.clear();
    EXPECT_TRUE(EditString("> ", 2, 1, 20, 0x07, 0x70, text));
    // The width limits only what is shown; the whole text is returned.
    EXPECT_EQ(text, "ABCDEFGH");
}

TEST(EditNumber, RefusesOutOfRangeWithMessageThenEditsAgain) {
    // "Printer is LPT1 Enter New port : " and a field of 1: more than 32 columns.
    std::string prompt = "Printer is LPT1 Enter New port : ";
    // 7 is outside 1 to 3, and the keys run out while the message waits for one, so port is still
    // 1.
    UiReset("7<Enter>");
    long port = 1;
    EXPECT_TRUE(RunUntilKeysEnd([&] { EditNumber(prompt, 25, 1, 1, 0x3F, 0x70, 1, 3, port); }));
    EXPECT_EQ(ScreenBytes(25, 1, 32), "Invalid number. Press any key...");
    EXPECT_EQ(port, 1);
    // The blank answers the message; the 2 is then typed into the reopened field.
    UiReset("7<Enter> 2<Enter>");
    EXPECT_TRUE(EditNumber(prompt, 25, 1, 1, 0x3F, 0x70, 1, 3, port));
    EXPECT_EQ(port, 2);
    EXPECT_EQ(HeadlessBeeps(), 0);
    EXPECT_EQ(ScreenBytes(25, 1, 34), prompt + "2");
}

TEST(EditNumber, ShortPromptBeepsInsteadAndReadsHexAndSign) {
    // 0 is out of range and x is no number, one beep each. Prompt and field take 13 + 2 = 15
    // columns, too few for the message of 32, and no key is needed to go on.
    UiReset("0<Enter>x<Enter>5<Enter>");
    long quote = 1;
    EXPECT_TRUE(EditNumber("Which quote: ", 25, 1, 2, 0x3F, 0x0F, 1, 20, quote));
    EXPECT_EQ(quote, 5);
    EXPECT_EQ(HeadlessBeeps(), 2);
    // A leading $ marks hexadecimal: 1 * 16 + 15 = 31.
    UiReset("$1F<Enter>");
    long n = 0;
    EXPECT_TRUE(EditNumber("Byte: ", 3, 1, 5, 0x0F, 0x07, 0, 65535, n));
    EXPECT_EQ(n, 31);
    UiReset("-3<Enter>");
    EXPECT_TRUE(EditNumber("N: ", 3, 1, 5, 0x0F, 0x07, -5, 5, n));
    EXPECT_EQ(n, -3);
    // 9 is out of range too, but Esc leaves without a check and n keeps its -3.
    UiReset("9<Esc>");
    EXPECT_FALSE(EditNumber("N: ", 3, 1, 5, 0x0F, 0x07, -5, 5, n));
    EXPECT_EQ(n, -3);
}
