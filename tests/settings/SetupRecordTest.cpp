// The settings record as bytes: the delivered values at their offsets, and the
// start-up copy of every field into the working value of the same name.
#include "SettingsFixture.h"

namespace {

std::string RecordBytes(int offset, int count) {
    return std::string(reinterpret_cast<const char*>(&SetupBlock) + offset, count);
}

TEST_F(SettingsTest, DeliveredRecordBytesAtTheirOffsets) {
    EXPECT_EQ(RecordBytes(0, 17), "\x01\xFA\xB3\x20\xDB;%*\x07\x70\x3F\x1F\x0F\x1F\x07\x70\x0F");
    const struct {
        int Offset;
        const char* Name;
    } names[] = {{17, "QUOTES.DAT"}, {33, "SKELVN.DOC"}, {49, "SKELVN.TXT"}, {65, "QUOTES.DAT"}};
    for (const auto& n : names) {
        SCOPED_TRACE(n.Offset);
        EXPECT_EQ(RecordBytes(n.Offset, 16), std::string("\x0A") + n.Name + std::string(5, '\0'));
    }
    EXPECT_EQ(CopyrightNotice.Chars[0], ' ') << "the notice begins with a blank";
    EXPECT_LE(CopyrightNotice.Length, 80);
}

TEST_F(SettingsTest, StartUpCopiesEveryFieldAndForcesPrompts) {
    uint8_t* raw = reinterpret_cast<uint8_t*>(&SetupBlock);
    for (int i = 0; i < 17; i++)
        raw[i] = static_cast<uint8_t>(0x40 + i);
    raw[0] = 0; // SIMPLE
    const char* names[] = {"A:Q.DAT", "B:HELP.DOC", "C:PUZ.TXT", "D:ED.DAT"};
    for (size_t k = 0; k < 4; k++) {
        std::memset(raw + 17 + 16 * k, 'Z', 16); // bytes behind the length do not count
        raw[17 + 16 * k] = static_cast<uint8_t>(std::strlen(names[k]));
        std::memcpy(raw + 18 + 16 * k, names[k], std::strlen(names[k]));
    }
    LoadWorkingSettings();

    EXPECT_FALSE(StrictCheck);
    const uint8_t working[] = {DelimiterChar, DividerChar, SpaceChar,   BlockChar,   CommentChar,
                               AuthorChar,    UserChar,    NormalColor, ReverseColor};
    for (int i = 0; i < 9; i++)
        EXPECT_EQ(working[i], 0x41 + i) << "offset " << i + 1;
    EXPECT_EQ(PromptsColor, 0x3F) << "whatever the record holds";
    EXPECT_EQ(SetupBlock.PromptsColor, 0x4A) << "the record keeps its byte";
    const uint8_t colours[] = {StatusColor,   BrightColor,     HelpColor,
                               MenuBodyColor, MenuSelectColor, MenuPickColor};
    for (int i = 0; i < 6; i++)
        EXPECT_EQ(colours[i], 0x4B + i) << "offset " << i + 11;
    EXPECT_EQ(QuoteFileName, "A:Q.DAT");
    EXPECT_EQ(HelpFileName, "B:HELP.DOC");
    EXPECT_EQ(PuzzleFileName, "C:PUZ.TXT");
    EXPECT_EQ(EditorFileName, "D:ED.DAT");

    // A length byte beyond 15 (a file changed by other means) reads 15 characters.
    SetupBlock.QuoteFileName.Length = 200;
    LoadWorkingSettings();
    EXPECT_EQ(QuoteFileName, "A:Q.DATZZZZZZZZ");
}

} // namespace
