// The Quote command: ask for a quote file (or pick one from the directory),
// read it, list its quotes in the work area and ask which one to use.
#pragma once

// Item code 1 of the main menu; the caller has drawn the banner line. Sets
// QuoteFileName, QuoteCount, CurrentQuote (unless the question is left with
// Esc) and QuotesLoaded.
void QuoteCommand();

// Set by ReadQuoteFile: the last file it read was read as UTF-8 (row 25 of
// the quote question says so, as a CP437 file may be valid UTF-8 by chance).
extern bool QuoteFileReadAsUtf8;

// Writes quote number n and its text into the work area: whole when shorter
// than 72 characters, otherwise in pieces broken after a blank, "!", ",", "."
// or "?", each from column 4 of a new row. When a line leaves the cursor
// below lastRow it pauses for a key, and clears the work area unless n is the
// last quote.
void ListQuote(int number, int lastRow, const char* text);
