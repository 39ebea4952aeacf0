// Text utilities: number reading, centring, trimming and words.
#include "ui/TextUtil.h"
#include "support/UiFixture.h"

TEST(TextUtil, TextToLong) {
    struct {
        const char* Text;
        bool Ok;
        long Value;
    } cases[] = {{"12", true, 12},
                 {" -7 ", true, -7},
                 {"+3", true, 3},
                 {"$1F", true, 31},
                 {"$ff", true, 255},
                 {"-$10", true, -16},
                 {"", false, 0},
                 {"  ", false, 0},
                 {"1a", false, 0},
                 {"$", false, 0},
                 {"-", false, 0},
                 {"1 2", false, 0},
                 {"99999999999999999999", false, 0},
                 {"1F", false, 0}};
    for (auto c : cases) {
        // The marker value shows that a rejected text leaves the caller's variable unchanged, so
        // callers may preset a default. Among accepted texts the sign comes before the $ that
        // selects hexadecimal: "-$10" gives -16.
        long v = -12345;
        EXPECT_EQ(TextToLong(c.Text, v), c.Ok) << c.Text;
        if (c.Ok)
            EXPECT_EQ(v, c.Value) << c.Text;
        else
            EXPECT_EQ(v, -12345) << c.Text;
    }
}

TEST(TextUtil, CentreTrimPadRepeat) {
    // " Press any key to continue " is 27 characters: 26 blanks before it.
    std::string line = CenterText(" Press any key to continue ", ' ', 80);
    EXPECT_EQ(line.size(), 80u);
    // The index counts from zero: 26 blanks of padding plus the text's own leading blank put P at
    // 27.
    EXPECT_EQ(line.find('P'), 27u);
    // Five spare cells split as 2 and 3, so the odd one goes to the right.
    EXPECT_EQ(CenterText("ab", '*', 7), "**ab***");
    EXPECT_EQ(CenterText("abcdef", '*', 4), "abcdef");
    // Tabs and control bytes are stripped from the ends like blanks, while the inner blank stays.
    EXPECT_EQ(Trim("\t  a b \x01 "), "a b");
    EXPECT_EQ(TrimLead("  a "), "a ");
    EXPECT_EQ(TrimTrail("  a "), "  a");
    EXPECT_EQ(PadRight("ab", 4), "ab  ");
    EXPECT_EQ(PadLeft("ab", 4), "  ab");
    EXPECT_EQ(PadRight("abcde", 4), "abcde");
    EXPECT_EQ(RepeatChar('-', 3), "---");
    EXPECT_EQ(RepeatChar('-', -1), "");
    EXPECT_EQ(NumberText(-42), "-42");
    EXPECT_EQ(NumberText(7, 3), "  7");
    // The expected literal is split because "\x90A" would be read as one longer hex escape.
    EXPECT_EQ(UpperCase("abc\x82\x83"), "ABC\x90"
                                        "A");
}

TEST(TextUtil, DelimitedWords) {
    CharSet delims = CharSetOf(" ,");
    // A run of delimiters separates only once, and leading or trailing ones add no empty words.
    EXPECT_EQ(WordCount("  one, two  three,", delims), 3);
    EXPECT_EQ(ExtractWord(2, "  one, two  three,", delims), "two");
    EXPECT_EQ(ExtractWord(3, "  one, two  three,", delims), "three");
    EXPECT_EQ(ExtractWord(4, "  one, two  three,", delims), "");
    EXPECT_EQ(WordCount("", delims), 0);
}

TEST(TextUtil, FileNamesThroughTheDosLayer) {
    UiReset();
    EXPECT_EQ(FileNamePart("C:\\QUOTES\\MY.DAT"), "MY.DAT");
    EXPECT_EQ(CutTo83("long.name"), "long.nam");
    // The ".." removes the directory before it, and the result is in upper case.
    EXPECT_EQ(FullPathName("C:\\a\\..\\b.txt"), "C:\\B.TXT");
    EXPECT_EQ(DosVersion(), 0x0500);
    EXPECT_EQ(CurrentDrive(), 'C');
}
