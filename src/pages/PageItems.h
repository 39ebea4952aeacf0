// The items of a published puzzle's page and of its key, the same for every
// page format (the printable web page, the PDF page, the playable page): the
// number and title, a line of instructions, the clue rows over the empty grid,
// the author and the copyright notice; the key's title and filled grid. The
// order of the pages (each key after its puzzle, or all keys at the end) is
// decided here too, so that every format prints them alike.
#pragma once
#include "platform/print/PaperPoints.h"
#include <string>
#include <vector>

// The instructions printed under each puzzle's title unless others are given.
extern const char* const DefaultInstructions;

enum KeyPlacement { KeysAfterEach, KeysAtEnd, KeysNone };
enum PaperSize { PaperA4, PaperLetter };

// The printed page: its size and the margin every page format keeps.
struct PaperShape {
    double WidthMm, HeightMm, MarginMm;
    const char* CssSize; // the CSS @page size keyword
};
// Its size is the named paper's (the one table of sizes is the platform's).
PaperShape ShapeOfPaper(PaperSize paper);
// The paper in points, for the PDF.
PaperPoints PointsOfPaper(PaperSize paper);

// A square of the answer grid, counted from 0: the row of GridRows, the column.
struct GridPlace {
    int Row, Column;
};

struct PuzzlePage {
    int Number;                        // 1, 2, ... in the order of the output
    int Quote;                         // its number in the quote file
    std::string Title;                 // the quote's own title, trimmed; may be empty
    std::string Heading;               // "Puzzle 3" or "Puzzle 3: Title"
    std::string KeyHeading;            // "Answer to puzzle 3" (with ": Title" when titled)
    std::string Instructions;          // empty for none
    std::string Difficulty;            // "Difficulty 3 of 5"; empty when not rated
    std::string Author;                // trimmed; may be empty
    std::string Notice;                // the copyright notice; may be empty
    int Columns;                       // cells across
    std::vector<std::string> ClueRows; // the clue rows that hold letters, Columns wide, ' ' blank
    std::vector<std::string> GridRows; // the answer rows, Columns wide, DelimiterChar black
    std::vector<GridPlace> Starters;   // answer squares printed filled in the empty grid
    bool BankBelow = false;            // the clue rows printed under the grid, not over it
    bool LargePrint = false;           // squares of at least LargePrintCellMm, type of 12 pt
};

// Whether the answer square is a starter, printed filled in the empty grid.
bool IsStarter(const PuzzlePage& page, size_t row, size_t column);

// Large print: the smallest square, and the smallest type, of any text.
constexpr double LargePrintCellMm = 7.62;
constexpr double LargePrintTypePt = 12;
// Whether a puzzle of these columns and rows (clue rows and grid rows) fits
// a page of the paper in large print, with its heading, two lines of
// instructions, the author and the notice.
bool FitsInLargePrint(PaperSize paper, int columns, int clueRows, int gridRows);

// The page items of the current puzzle (the shared grids, the current quote's
// title and author, CopyrightNotice), numbered. Texts are CP437.
PuzzlePage CurrentPuzzlePage(int number, const std::string& instructions);

// One printed sheet: a puzzle's page or its key's.
struct PageSheet {
    size_t Page; // index into the pages
    bool Key;
};

// The sheets in print order: each puzzle followed by its key, or every key
// after every puzzle, or the puzzles alone.
std::vector<PageSheet> SheetOrder(size_t pages, KeyPlacement keys);

// How the sheets are laid out: where the keys go, how many puzzles a page
// (1, 2, 4 or 6; with more than one the keys come at the end, as many a
// page), and whether the pages are half-size pages of a booklet, two a
// sheet side by side in the order that, printed on both sides and folded,
// reads 1, 2, 3, ...
struct PageStyle {
    KeyPlacement Keys = KeysAfterEach;
    int PerPage = 1;
    bool Booklet = false;
};

// A rectangle on a sheet, in millimetres from the sheet's top left.
struct SheetBox {
    double Left, Top, Width, Height;
};

// A puzzle or key placed on a page, in the room of its slot.
struct PlacedSheet {
    PageSheet Sheet;
    SheetBox Box;
};

// A page as it is read: a whole sheet, or half of a booklet's sheet. Its
// room is the page less its margins; with several puzzles a page the slots
// share it under one line of instructions and over one copyright notice.
struct ReadPage {
    SheetBox Room;
    std::vector<PlacedSheet> Slots; // none for a blank page of a booklet
    bool Shared;                    // several puzzles a page (the texts once)
    bool Keys;                      // a page of keys
    int Number;                     // printed at its foot; 0 for none
};

// One side of a sheet of paper and the pages on it (one, or two side by side).
struct PrintedSide {
    std::vector<ReadPage> Pages;
};

struct SheetPlan {
    double WidthMm, HeightMm; // of a side: the paper, turned for a booklet
    std::vector<PrintedSide> Sides;
};

// The room taken at the top of a shared page by its line of instructions,
// and at its foot by the notice and the page number.
constexpr double SharedHeaderMm = 10;
constexpr double SharedFooterMm = 8;
constexpr double PageNumberMm = 7;
// The margin of a booklet's half page.
constexpr double BookletMarginMm = 12;

// The sides of the paper (width and height in millimetres) for the pages,
// in print order, with the margin every page keeps.
SheetPlan PlanSheets(size_t pages, const PageStyle& style, double widthMm, double heightMm,
                     double marginMm);
