// The rectangle every solving-app file (ipuz, JPZ, Exolve) is made from: the
// clue rows on top, each clue letter a given square that the solver cannot
// change and the blanks between them outside the puzzle, then the answer grid
// with its black squares. The quotation is the one clue; it runs over the
// answer squares in reading order. Places count from 0, row then column.
#pragma once
#include "pages/PageItems.h"
#include <string>
#include <vector>

// A starter is an answer square given filled: part of the quotation, fixed.
enum AppSquareKind { SquareOutside, SquareGiven, SquareBlack, SquareAnswer, SquareStarter };

struct AppSquare {
    AppSquareKind Kind;
    std::string Letter; // UTF-8: the given letter, or the answer in the clue letters' case
    uint8_t Byte;       // the same letter in CP437 (0 for none)
};

struct AppGrid {
    int Width, Height;
    int ClueRows; // the first rows, holding the given letters
    std::vector<std::vector<AppSquare>> Squares;
};

struct AppPlace {
    int Row, Column;
};

AppGrid AppGridOf(const PuzzlePage& page);
// The answer squares (starters too) in reading order: the quotation's clue.
std::vector<AppPlace> QuoteSquares(const AppGrid& grid);

// The kind of drop-quote puzzle, besides the crossword kind that lets
// crossword players open an ipuz file.
extern const char* const IpuzDropQuoteKind;

// An identifier stable for the same puzzle (the same quote, width and
// scramble), different for another: "skelvane-" and 16 hex digits.
std::string PuzzleUniqueId(const PuzzlePage& page);

// The quotation's clue: "Quote by AUTHOR" when the quote has an author line,
// else "Quote". CP437, as the page items' other texts.
std::string QuoteClueText(const PuzzlePage& page);
