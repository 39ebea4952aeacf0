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

struct PuzzlePage {
    int Number;                        // 1, 2, ... in the order of the output
    int Quote;                         // its number in the quote file
    std::string Title;                 // the quote's own title, trimmed; may be empty
    std::string Heading;               // "Puzzle 3" or "Puzzle 3: Title"
    std::string KeyHeading;            // "Answer to puzzle 3" (with ": Title" when titled)
    std::string Instructions;          // empty for none
    std::string Author;                // trimmed; may be empty
    std::string Notice;                // the copyright notice; may be empty
    int Columns;                       // cells across
    std::vector<std::string> ClueRows; // the clue rows that hold letters, Columns wide, ' ' blank
    std::vector<std::string> GridRows; // the answer rows, Columns wide, DelimiterChar black
};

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
