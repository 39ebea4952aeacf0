// The delivered settings record and copyright notice (initialised data that
// Save Setup patches in the program file), and the working settings.
#include "puzzle/SetupBlock.h"
#include <cstring>

// The one copy of the delivered record bytes in the program file. "used" keeps
// the linker from dropping them; the settings code finds them by address.
__attribute__((used)) SetupRecord SetupBlock = {
    1,
    0xFA,
    0xB3,
    0x20,
    0xDB,
    ';',
    '%',
    '*', // check mode, special characters
    0x07,
    0x70,
    0x3F,
    0x1F,
    0x0F,
    0x1F,
    0x07,
    0x70,
    0x0F, // the nine colours
    {10, {'Q', 'U', 'O', 'T', 'E', 'S', '.', 'D', 'A', 'T'}},
    {10, {'S', 'K', 'E', 'L', 'V', 'N', '.', 'D', 'O', 'C'}},
    {10, {'S', 'K', 'E', 'L', 'V', 'N', '.', 'T', 'X', 'T'}},
    {10, {'Q', 'U', 'O', 'T', 'E', 'S', '.', 'D', 'A', 'T'}},
};

__attribute__((used)) CopyrightRecord CopyrightNotice = {
    28, {' ', '(', 'c', ')', ' ', 'P', 'u', 'z', 'z', 'l', 'e', ' ', 'b', 'y',
         ' ', 'S', 'k', 'e', 'l', 'v', 'a', 'n', 'e', ' ', 'u', 's', 'e', 'r'}};

bool StrictCheck;
uint8_t BlockChar, DelimiterChar, DividerChar, SpaceChar, CommentChar, AuthorChar, UserChar;
uint8_t NormalColor, ReverseColor, PromptsColor, StatusColor, BrightColor, HelpColor, MenuBodyColor,
    MenuSelectColor, MenuPickColor;
std::string QuoteFileName, HelpFileName, PuzzleFileName, EditorFileName;

std::string RecordName(const CountedName15& field) {
    int n = field.Length > 15 ? 15 : field.Length;
    return std::string(reinterpret_cast<const char*>(field.Chars), n);
}

void StoreRecordName(CountedName15& field, const std::string& text) {
    size_t n = text.size() > 15 ? 15 : text.size();
    field.Length = static_cast<uint8_t>(n);
    std::memcpy(field.Chars, text.data(), n);
}

std::string CopyrightText() {
    int n = CopyrightNotice.Length > 80 ? 80 : CopyrightNotice.Length;
    return std::string(reinterpret_cast<const char*>(CopyrightNotice.Chars), n);
}

void StoreCopyright(const std::string& text) {
    size_t n = text.size() > 80 ? 80 : text.size();
    CopyrightNotice.Length = static_cast<uint8_t>(n);
    std::memcpy(CopyrightNotice.Chars, text.data(), n);
}

void LoadWorkingSettings() {
    const SetupRecord& r = SetupBlock;
    StrictCheck = r.StrictCheck != 0;
    DelimiterChar = r.DelimiterChar;
    DividerChar = r.DividerChar;
    SpaceChar = r.SpaceChar;
    BlockChar = r.BlockChar;
    CommentChar = r.CommentChar;
    AuthorChar = r.AuthorChar;
    UserChar = r.UserChar;
    NormalColor = r.NormalColor;
    ReverseColor = r.ReverseColor;
    PromptsColor = r.PromptsColor;
    StatusColor = r.StatusColor;
    BrightColor = r.BrightColor;
    HelpColor = r.HelpColor;
    MenuBodyColor = r.MenuBodyColor;
    MenuSelectColor = r.MenuSelectColor;
    MenuPickColor = r.MenuPickColor;
    QuoteFileName = RecordName(r.QuoteFileName);
    HelpFileName = RecordName(r.HelpFileName);
    PuzzleFileName = RecordName(r.PuzzleFileName);
    EditorFileName = RecordName(r.EditorFileName);
    PromptsColor = 0x3F;
}
