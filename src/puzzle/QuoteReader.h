// The quote file reader. A quote file is CP437 text: comment, author and title
// lines marked by CommentChar, AuthorChar and UserChar, text lines, and an
// empty line after each quote. Reading fills QuoteSlots, QuoteTitles and
// QuoteAuthors; it stops after the 20th quote, and text that no empty line
// ends is discarded. The count returned is the number of the last non-empty
// quote read (empty quotes before it count, those after it do not).
#pragma once
#include "puzzle/ZText.h"
#include <string>

// The state of one reading, for feeding lines one at a time.
struct QuoteReading {
    int Ended;      // quotes ended so far
    int LastFilled; // number of the last non-empty quote ended (0 if none)
    ZText Gathered; // text of the quote being read
};

// Empties all 20 titles and authors and the gathered text.
void StartQuoteReading(QuoteReading& reading);
// Takes one line as read (at most 255 characters, line end removed); false
// once the 20th quote has ended and no further line may be taken.
bool TakeQuoteLine(QuoteReading& reading, const std::string& line);

// Reads a whole file without any screen output. openError is the DOS error of
// the open (the store is then untouched and 0 returned); readError that of a
// read after a successful open, which ends the reading as the file's end would.
int LoadQuoteFile(const std::string& name, int& openError, int& readError);

// LoadQuoteFile for the Quote command: a failed open is reported on row 25 as
// "Cannot open file <name>", a failed read as "Cannot read file <name>", each
// waited for with a key.
int ReadQuoteFile(const std::string& name);
