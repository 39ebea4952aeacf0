// The Settings items headless: the character prompts and the record bytes they
// change, Check, the Files items, Copyright, the rows SettingLabel draws, and
// Save Setup's refusal on an old DOS.
#include "settings/SettingsCommands.h"
#include "SettingsFixture.h"
#include "settings/SaveSetup.h"
#include "support/HostFiles.h"
#include "ui/FieldEditors.h"
#include "ui/TextUtil.h"

namespace {

// A Settings row as the menu hands it over: a blank, the label, blanks to the width.
std::string Row(const std::string& label, int width) {
    return PadRight(" " + label, width);
}
// The widths 18 and 29 are those of the drawn values too: " Block      " takes 12 cells and "[ x ]
// " takes 6, so SettingLabel must fill a row without lengthening it.
std::string SettingsRow(const std::string& label) {
    return Row(label, 18);
}
std::string FilesRow(const std::string& label) {
    return Row(label, 29);
}

// Offset is the byte's place in SetupBlock and Working points to the global the program reads, so
// one key press can be checked in both copies.
struct CharCase {
    long Code;
    const char* Prompt;
    int Offset;
    uint8_t* Working;
};
const CharCase CharCases[] = {
    {7100, "Press block character: ", 4, &BlockChar},
    {7200, "Press Delimiter character: ", 1, &DelimiterChar},
    {7300, "Press Divider character: ", 2, &DividerChar},
    {7400, "Press Space character: ", 3, &SpaceChar},
    {7500, "Press Comment character: ", 5, &CommentChar},
    {7600, "Press Author character: ", 6, &AuthorChar},
    {7610, "Press User character: ", 7, &UserChar},
};

// Each item runs twice: without keys, to look at the prompt while it waits, and then with a key,
// to see what is stored.
TEST_F(SettingsTest, EveryCharacterItemPromptsAndStoresItsRecordByte) {
    for (const CharCase& c : CharCases) {
        SCOPED_TRACE(c.Code);
        // Every round starts from the delivered record. Otherwise the 'Q' stored by the round
        // before would fail the comparison of the other offsets below.
        SetUp();
        uint8_t before = *c.Working;
        EXPECT_FALSE(Run("", [&] { SettingsCommand(c.Code); }));
        // The prompt's own blank and the one before the bracket give two blanks. For Block that
        // makes 23 + 2 + 1 + 4 = 30 cells, with the current character in brackets.
        std::string expected =
            std::string(c.Prompt) + " (" + std::string(1, static_cast<char>(before)) + ")   ";
        EXPECT_EQ(ScreenBytes(25, 1, static_cast<int>(expected.size())), expected);
        EXPECT_EQ(ScreenAttr(25, 1), 0x3F);

        HeadlessStart("");
        EXPECT_TRUE(Run("q", [&] { SettingsCommand(c.Code); }));
        // The key is stored in upper case: "q" becomes 'Q' in both places.
        EXPECT_EQ(*c.Working, 'Q');
        EXPECT_EQ(RecordByte(c.Offset), 'Q');
        // The record is 81 bytes long: 17 single bytes, then four names of 16 bytes each.
        for (int other = 0; other < 81; other++) {
            if (other == c.Offset) continue;
            EXPECT_EQ(RecordByte(other),
                      reinterpret_cast<const uint8_t*>(&DeliveredRecord())[other])
                << "offset " << other;
        }
        // The answered prompt leaves row 25 blank in the status colour, no longer in the 0x3F of
        // the prompt.
        EXPECT_EQ(ScreenRowBytes(25), std::string(80, ' '));
        EXPECT_EQ(ScreenAttr(25, 1), StatusColor);
    }
}

// Special keys are stored as their DOS scan code plus 0x80: F1 is 0x3B and gives 0xBB, Up is 0x48
// and gives 0xC8. Enter and Esc keep the present character, and Ctrl-A and Backspace are passed
// over until "#" arrives.
TEST_F(SettingsTest, CharacterPromptKeys) {
    struct {
        const char* Keys;
        uint8_t Stored;
    } cases[] = {
        {"x", 'X'},        {" ", ' '},      {"<F1>", 0xBB},      {"<Up>", 0xC8},
        {"<Enter>", 0xDB}, {"<Esc>", 0xDB}, {"<Char 130>", 130}, {"<Ctrl-A><BS>#", '#'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Keys);
        // Without this, the Enter case would find the 0xC8 stored by the Up case instead of the
        // delivered 0xDB.
        SetUp();
        EXPECT_TRUE(Run(c.Keys, [] { SettingsCommand(7100); }));
        EXPECT_EQ(BlockChar, c.Stored);
        EXPECT_EQ(SetupBlock.BlockChar, c.Stored);
    }
    EXPECT_FALSE(ReadChoiceEcho) << "the echo is on for the prompt only";
}

// The blanks behind a label in the menu text do not count: the value is always set against the
// right edge, one blank before the end. A name stored without a drive is shown with the current
// one, here C:.
TEST_F(SettingsTest, RowsWithTheDeliveredValues) {
    EXPECT_EQ(SettingLabel(SettingsRow("Block      "), 7100), " Block      [ \xDB ] ");
    EXPECT_EQ(SettingLabel(SettingsRow("Delimiter       "), 7200), " Delimiter  [ \xFA ] ");
    EXPECT_EQ(SettingLabel(SettingsRow("Divider"), 7300), " Divider    [ \xB3 ] ");
    EXPECT_EQ(SettingLabel(SettingsRow("Space"), 7400), " Space      [   ] ");
    EXPECT_EQ(SettingLabel(SettingsRow("Comment "), 7500), " Comment    [ ; ] ");
    EXPECT_EQ(SettingLabel(SettingsRow("Author "), 7600), " Author     [ % ] ");
    EXPECT_EQ(SettingLabel(SettingsRow("User"), 7610), " User       [ * ] ");
    EXPECT_EQ(SettingLabel(SettingsRow("Check"), 7800), " Check     STRICT ");
    EXPECT_EQ(SettingLabel(FilesRow("Quotes                     "), 7910),
              " Quotes         C:QUOTES.DAT ");
    EXPECT_EQ(SettingLabel(FilesRow("Puzzles"), 7920), " Puzzles        C:SKELVN.TXT ");
    EXPECT_EQ(SettingLabel(FilesRow("Help"), 7930), " Help           C:SKELVN.DOC ");
    EXPECT_EQ(SettingLabel(FilesRow("Editor"), 7940), " Editor         C:QUOTES.DAT ");
    for (long other : {7620L, 7700L, 7999L, 0L, 7L, 1L})
        EXPECT_EQ(SettingLabel(SettingsRow("Colors"), other), SettingsRow("Colors")) << other;
}

TEST_F(SettingsTest, OverlongFileNameStaysInsideItsRow) {
    // Only the working name is set, so the row must come from it and not from the record.
    QuoteFileName = "/home/someone/my-very-long-quote-collection.txt"; // from the command line
    std::string row = SettingLabel(FilesRow("Quotes                     "), 7910);
    ASSERT_EQ(row.size(), 29u);
    // The directories are dropped and the rest is cut to fit: 8 cells for the label, 2 for the
    // drive, 17 letters, the 0xAF that marks the cut and a closing blank make 29.
    EXPECT_EQ(row, " Quotes C:MY-VERY-LONG-QUOT\xAF ");
    QuoteFileName = "c:\\q\\lower.dat";
    EXPECT_EQ(SettingLabel(FilesRow("Quotes                     "), 7910),
              " Quotes          C:LOWER.DAT ");
}

TEST_F(SettingsTest, CheckTwiceReturnsToTheFirstMode) {
    // Called without Run because Check needs no key; if it read one, KeyScriptEnded would leave
    // the test as a failure.
    SettingsCommand(7800);
    EXPECT_FALSE(StrictCheck);
    EXPECT_EQ(SetupBlock.StrictCheck, 0);
    EXPECT_EQ(SettingLabel(SettingsRow("Check"), 7800), " Check     SIMPLE ");
    SettingsCommand(7800);
    EXPECT_TRUE(StrictCheck);
    EXPECT_EQ(SetupBlock.StrictCheck, 1);
    // After F2 (working value only) the item toggles from the working mode.
    StrictCheck = false;
    // The record still holds 1 here, so a toggle of the record's byte would give 0. The result 1
    // shows that the working value decides.
    SettingsCommand(7800);
    EXPECT_TRUE(StrictCheck);
    EXPECT_EQ(SetupBlock.StrictCheck, 1);
}

TEST_F(SettingsTest, FilesItemsStoreDriveAndFileName) {
    EXPECT_TRUE(Run("c:\\quotes\\my.dat<Enter>", [] { SettingsCommand(7910); }));
    EXPECT_EQ(QuoteFileName, "C:\\QUOTES\\MY.DAT");
    // The working name keeps the whole path, while the record keeps only drive and file name.
    // "C:MY.DAT" has 8 characters and "QUOTES.DAT" had 10, so the old "AT" remains at indexes 8
    // and 9.
    EXPECT_EQ(RecordName(SetupBlock.QuoteFileName), "C:MY.DAT");
    EXPECT_EQ(SettingLabel(FilesRow("Quotes                     "), 7910),
              " Quotes             C:MY.DAT ");
    // The bytes behind the shorter name keep what was there.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(SetupBlock.QuoteFileName.Chars) + 8, 2),
              "AT");

    {
        ScratchDirectory host;
        DosMount('D', host.Host);
        ASSERT_TRUE(DosSetDrive('D'));
        // The extension is cut to three letters. The working name stays without a drive, but the
        // record gets the drive current at that moment, D:.
        EXPECT_TRUE(Run("long.name<Enter>", [] { SettingsCommand(7920); }));
        EXPECT_EQ(PuzzleFileName, "LONG.NAM");
        EXPECT_EQ(RecordName(SetupBlock.PuzzleFileName), "D:LONG.NAM");
        // Drive D must be given up before the scratch directory goes at the end of this block, and
        // "e.txt" below counts on C: being current again.
        DosReset();
    }

    EXPECT_TRUE(Run("x:\\a\\help.txt<Enter>", [] { SettingsCommand(7930); }));
    EXPECT_EQ(RecordName(SetupBlock.HelpFileName), "X:HELP.TXT");
    EXPECT_TRUE(Run("e.txt<Enter>", [] { SettingsCommand(7940); }));
    EXPECT_EQ(EditorFileName, "E.TXT");
    EXPECT_EQ(RecordName(SetupBlock.EditorFileName), "C:E.TXT");

    // Esc, or an empty field, changes nothing.
    SetupRecord before = SetupBlock;
    EXPECT_TRUE(Run("zz.dat<Esc>", [] { SettingsCommand(7910); }));
    EXPECT_TRUE(Run("<Ctrl-Y><Enter>", [] { SettingsCommand(7910); }));
    EXPECT_EQ(QuoteFileName, "C:\\QUOTES\\MY.DAT");
    // Comparing all bytes also catches a change behind a name's length, which comparing the names
    // would miss.
    EXPECT_EQ(std::memcmp(&before, &SetupBlock, sizeof before), 0);
}

TEST_F(SettingsTest, CopyrightKeepsBlanksAndMayBeEmptied) {
    EXPECT_FALSE(Run("", [] { SettingsCommand(7620); }));
    EXPECT_NE(ScreenRowBytes(12).find("Enter the copyright notice : "), std::string::npos)
        << ScreenDump();

    // The run above was cut off inside the editor, so the editing switches have to be put back
    // before the next one.
    SetUp();
    EXPECT_TRUE(Run("   (c) Ann Smith  <Enter>", [] { SettingsCommand(7620); }));
    EXPECT_EQ(CopyrightText(), "   (c) Ann Smith  ");
    EXPECT_TRUE(EditTrimBlanks) << "trimming is switched back on";

    EXPECT_TRUE(Run("Other<Esc>", [] { SettingsCommand(7620); }));
    EXPECT_EQ(CopyrightText(), "   (c) Ann Smith  ");

    CopyrightRecord before = CopyrightNotice;
    // The same keys leave a file name alone, but here the empty field is accepted and sets the
    // length to 0.
    EXPECT_TRUE(Run("<Ctrl-Y><Enter>", [] { SettingsCommand(7620); }));
    EXPECT_EQ(CopyrightNotice.Length, 0);
    EXPECT_EQ(std::memcmp(CopyrightNotice.Chars, before.Chars, 80), 0)
        << "an empty notice keeps the character bytes";
}

TEST_F(SettingsTest, SaveSetupRefusesDosBeforeThree) {
    DosSetVersion(2, 11);
    // False is the right result: the refusal is on the screen and waits for a key that never
    // comes.
    EXPECT_FALSE(Run("", [] { SaveSetup(); }));
    std::string screen = ScreenDump();
    EXPECT_NE(ScreenRowBytes(10).find("Sorry, works only with DOS 3.0 or higher! "),
              std::string::npos)
        << screen;
    EXPECT_EQ(ScreenRowBytes(25), CenterText(" Press any key to continue ", ' ', 80));
    EXPECT_EQ(ScreenAttr(25, 1), 0x3F);
    EXPECT_EQ(ScreenAttr(10, 40), ReverseColor);
    EXPECT_TRUE(ProgramPath.empty()) << "the program file is not looked for";
}

} // namespace
