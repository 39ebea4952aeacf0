// The settings record and the copyright notice, held as initialised data in the
// program file (Save Setup writes them back there), and the working settings
// that the rest of the program uses. Every settings command changes a working
// value and its field of the record together.
#pragma once
#include <cstdint>
#include <string>

// A counted string of at most 15 characters: a length byte, then 15 bytes of
// which only the first Length count.
struct CountedName15 {
    uint8_t Length;
    uint8_t Chars[15];
};

struct SetupRecord {
    uint8_t StrictCheck; // 1 STRICT, 0 SIMPLE
    uint8_t DelimiterChar;
    uint8_t DividerChar;
    uint8_t SpaceChar;
    uint8_t BlockChar;
    uint8_t CommentChar;
    uint8_t AuthorChar;
    uint8_t UserChar;
    uint8_t NormalColor;
    uint8_t ReverseColor;
    uint8_t PromptsColor;
    uint8_t StatusColor;
    uint8_t BrightColor;
    uint8_t HelpColor;
    uint8_t MenuBodyColor;
    uint8_t MenuSelectColor;
    uint8_t MenuPickColor;
    CountedName15 QuoteFileName;
    CountedName15 HelpFileName;
    CountedName15 PuzzleFileName;
    CountedName15 EditorFileName;
};
static_assert(sizeof(SetupRecord) == 81, "the settings record is 81 bytes");

struct CopyrightRecord {
    uint8_t Length;
    uint8_t Chars[80];
};
static_assert(sizeof(CopyrightRecord) == 81, "the copyright notice is 81 bytes");

extern SetupRecord SetupBlock;
extern CopyrightRecord CopyrightNotice;

// The working settings (file names are counted strings of at most 255).
extern bool StrictCheck;
extern uint8_t BlockChar, DelimiterChar, DividerChar, SpaceChar, CommentChar, AuthorChar, UserChar;
extern uint8_t NormalColor, ReverseColor, PromptsColor, StatusColor, BrightColor, HelpColor,
    MenuBodyColor, MenuSelectColor, MenuPickColor;
extern std::string QuoteFileName, HelpFileName, PuzzleFileName, EditorFileName;

// Copies every field of the record into its working value, then sets
// PromptsColor to 0x3F whatever the record holds.
void LoadWorkingSettings();

// The text of a 15-character name field, and storing a text into one (cut to
// 15; the bytes behind the new length are left as they are).
std::string RecordName(const CountedName15& field);
void StoreRecordName(CountedName15& field, const std::string& text);
// The copyright notice as text, and storing one (cut to 80, bytes behind kept).
std::string CopyrightText();
void StoreCopyright(const std::string& text);
