// The quote store and the puzzle grids: program-wide state for the whole run.
// Tables are numbered from 1 as the program counts quotes, rows and columns:
// index 0 of each table is unused. Counted strings are std::string holding
// CP437 bytes; position p of a row (1-based) is index p - 1 of its string.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

constexpr int MaxQuotes = 20;
constexpr int MaxRows = 22;
constexpr int MaxColumns = 80;
constexpr int ZTextSize = 1025; // at most 1024 characters and the closing zero

// The quote store: 20 zero-terminated quote texts (allocated at start-up), their
// titles and author lines (at most 80 characters each).
extern char* QuoteSlots[MaxQuotes + 1];
extern std::string QuoteTitles[MaxQuotes + 1];
extern std::string QuoteAuthors[MaxQuotes + 1];
extern int QuoteCount;
extern int CurrentQuote;

// The puzzle: the laid-out quote (a cell holding DelimiterChar is a black
// square), the clue rows, and each column's clue letters (at most 22).
extern std::string AnswerGrid[MaxRows + 1];
extern std::string ClueGrid[MaxRows + 1];
// The byte of cell j (from 0) of a grid row, a blank past the row's end: a
// row of the grids is only as long as it was filled, and the page items'
// rows are padded, so every writer of a puzzle takes its cells through this.
inline uint8_t RowCell(const std::string& row, size_t j) {
    return j < row.size() ? static_cast<uint8_t>(row[j]) : ' ';
}
extern std::string ColumnPools[MaxColumns + 1];
extern int RowCount;    // initially 22
extern int ColumnCount; // initially 60

// The characters that end words: built once at start-up from the fixed
// punctuation set and the DelimiterChar in force then.
extern bool DelimiterSet[256];
