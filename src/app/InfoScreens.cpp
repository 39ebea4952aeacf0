// The title screen (at start and with F9) and the five information pages
// (Info and F1). The pages show the current comment, author and user characters.
#include "app/InfoScreens.h"
#include "dialogs/AppState.h"
#include "dialogs/Dialogs.h"
#include "puzzle/SetupBlock.h"
#include "ui/Screen.h"
#include "ui/TextUtil.h"
#include "ui/Windows.h"

// Draws the title screen and the information pages by writing text at fixed rows and columns of an
// 80 by 25 screen. The title screen paints its background first, then the frame, its shadow and
// the titles, so later writes cover earlier ones; waiting for a key is left to the caller. The
// information pages come from one table of lines, which ShowProgramInfo filters by page and passes
// through FillIn, so that the current special characters appear in the text. Unlike the title
// screen, the pages wait for their keys themselves and run in a window that is closed at the end.
void ShowTitleScreen() {
    const int inner = 63;
    WriteAt(BannerLine, 1, 1, ReverseColor);
    WriteAt(RepeatChar('\xC4', 80), 2, 1, NormalColor);
    WriteAt(RepeatChar('\xC4', 80), 24, 1, NormalColor);
    for (int row : {3, 4, 21, 22, 23})
        WriteAt(RepeatChar('\xB1', 80), row, 1, NormalColor);
    // The pieces add up to a full row: 7 shaded, a border, 63 blanks, a border and 8 shaded make
    // 80. This puts the borders in columns 8 and 72, where the frame is drawn next.
    for (int row = 5; row <= 20; row++)
        WriteAt(RepeatChar('\xB1', 7) + '\xB3' + RepeatChar(' ', inner) + '\xB3' +
                    RepeatChar('\xB1', 8),
                row, 1, NormalColor);
    DrawFrame(8, 5, 72, 20, NormalColor, NormalColor, "");
    // A dark band two columns right of and one row below the frame.
    for (int row = 6; row <= 21; row++)
        WriteAt("  ", row, 73, NormalColor);
    // The bottom edge of the shadow: 64 blanks from column 10 reach column 73, where they meet the
    // band on the right, which covers columns 73 and 74 down to this row.
    WriteAt(RepeatChar(' ', 64), 21, 10, NormalColor);
    ClearArea(9, 6, 71, 19, NormalColor);
    const std::string title = " \xAE\xAE SKELVANE \xAF\xAF ";
    // The title has 16 characters, so it starts at (63 - 16) / 2 + 8 = 31. The 8 is the column of
    // the left border.
    WriteAt(title, 10, (inner - static_cast<int>(title.size())) / 2 + 8, ReverseColor);
    const std::string subtitle = " Scrambled Quotation Puzzle Maker ";
    // The 34 is the length of the subtitle, written out as a number, and gives column 22. A
    // subtitle of another length needs this number changed with it.
    WriteAt(subtitle, 12, (inner - 34) / 2 + 8, NormalColor);
}

namespace {

// One line of an information page at its screen row. Bytes 1 to 4 in the text are markers, so they
// can't stand for themselves. A marker must not be followed directly by a hexadecimal digit, which
// the compiler would read as part of the escape; here a quote mark or a parenthesis follows.
struct InfoLine {
    int Page, Row;
    const char* Text; // "\x01" stands for the comment character, "\x02" the author
                      // character, "\x03" the user character, "\x04" the comment
                      // character's decimal code
};

// Lines are written from column 10 and the frame's right border is in column 72, so a line has
// room for 62 characters after its markers are filled in. Rows must lie between 6 and 19, the area
// cleared for a page.
const InfoLine InfoLines[] = {
    {1, 7, "   Program SKELVN.EXE makes a type of word game "},
    {1, 8, "   called a \"Skelvane\" puzzle from a text file of "},
    {1, 9, "   quotations. There may be up to 20 quotations  "},
    {1, 10, "   in a file, up to 1024 characters each. There  "},
    {1, 11, "   must be one blank line after each quotation. "},
    {1, 13, "   Select desired QUOTE, then choose COLUMNS from "},
    {1, 14, "   menu to design puzzle. The MAKE option will create "},
    {1, 15, "   the puzzle by scrambling the columns into the clues. "},
    {1, 16, "   When this is done, You may write the puzzle to FILE "},
    {1, 17, "   or to the PRINTER. Use the EDITOR to create your quotes. "},
    {2, 7, "   In your text file of quotes, a line beginning"},
    {2, 8, "   with the comment character (default is \"\x01\")"},
    {2, 9, "   will be ignored and may be used for comments."},
    {2, 11, "   A line beginning with the author character (\x02)"},
    {2, 12, "   will be printed after the puzzle and may be"},
    {2, 13, "   used to give the author and source of the quote."},
    {2, 15, "   The divider character is used to delineate the"},
    {2, 16, "   columns, the block character separates words, and "},
    {2, 17, "   the delimiter is used in formatting. These may be "},
    {2, 18, "   changed by choosing SETTINGS from the main menu."},
    {3, 7, "   If you want to have a TITLE printed before your       "},
    {3, 8, "   puzzle you can put a line in your quotation file with "},
    {3, 9, "   the user char (\x03) in the first column.    "},
    {3, 11, "   You can also define a COPYRIGHT notice by choosing   "},
    {3, 12, "   SETTINGS on the main menu. The copyright string will "},
    {3, 13, "   be printed last, after the author information."},
    {3, 15, "   A further means of customizing the printing of your "},
    {3, 16, "   puzzles is the printer SETUP FILE. This is a text "},
    {3, 17, "   file of printer commands that is sent to the printer "},
    {3, 18, "   before printing begins.  Make the SETUP file like this : "},
    {4, 7, "   You can put three types of information in your printer "},
    {4, 8, "   SETUP files : Numeric, Quoted, and comments. To send a "},
    {4, 9, "   certain ASCII byte to the printer, just put its number "},
    {4, 10, "   in the file. Valid numbers are 1 to 255. You will have "},
    {4, 11, "   to consult your printer's manual for this. Anything you "},
    {4, 12, "   put in single or double quotes will be sent to the printer"},
    {4, 13, "   as is. Thus to send the printer a setup code of \"Escape E\""},
    {4, 14, "   you would put : 27 'E' (etc.) You can put a comment "},
    {4, 15, "   in the SETUP file by preceding it with (\x01)"},
    {4, 16, "   To send the comment character (\x01) itself, use its ASCII"},
    {4, 17, "   number (\x04) If you want, the SETUP file could be"},
    {4, 18, "   ALL quoted text such as puzzle instructions. "},
    {5, 7, "   Skelvane, the scrambled quotation puzzle maker."},
    {5, 9, "   Free to use, copy and share for newsletters,"},
    {5, 10, "   classrooms and puzzle pages. Puzzles you make"},
    {5, 11, "   with it are yours."},
    {5, 13, "   The user's guide is the file SKELVN.DOC: press"},
    {5, 14, "   ALT-F1 in the main menu to read it in the editor."},
    {5, 16, "   Suggestions and reports of faults are welcome"},
    {5, 17, "   through the project's issue tracker, where this"},
    {5, 18, "   program's source code is kept."},
};

// Copies the text with its markers replaced by the characters in force at the time of the call, so
// a changed setting shows the next time the pages are opened. The table itself is not altered.
std::string FillIn(const char* text) {
    std::string out;
    for (const char* p = text; *p; p++) {
        switch (*p) {
        case '\x01': out += static_cast<char>(CommentChar); break;
        case '\x02': out += static_cast<char>(AuthorChar); break;
        case '\x03': out += static_cast<char>(UserChar); break;
        // Gives the code in digits where marker 1 gives the character itself: with a semicolon as
        // the comment character, marker 1 becomes ; and this one 59.
        case '\x04': out += NumberText(CommentChar); break;
        default: out += *p;
        }
    }
    return out;
}

} // namespace

// Goes forward through the pages, one key for each. Which key was pressed is not looked at, so
// there is no way back and no early exit.
void ShowProgramInfo(uint8_t attribute) {
    // The result is kept because the end of the function closes whatever window is on top. If this
    // one did not open, that could be a window of someone else.
    bool opened =
        OpenWindow(8, 5, 72, 20, attribute, NormalColor, BrightColor, " < Program Info > ");
    // The bound is the highest page number in the table; a sixth page would need it raised.
    for (int page = 1; page <= 5; page++) {
        // Without this, rows that the next page leaves empty would keep old text: page 4 writes
        // row 8 and page 5 does not.
        ClearArea(9, 6, 71, 19, attribute);
        // The whole table is searched for each page, so the lines of a page need not stand
        // together or in order.
        for (const InfoLine& line : InfoLines)
            if (line.Page == page) WriteAt(FillIn(line.Text), line.Row, 10, attribute);
        PressAnyKeyLine(attribute);
        WaitForKey();
    }
    ClearStatusLine(attribute);
    if (opened) CloseTopWindow();
}
