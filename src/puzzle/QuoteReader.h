// The quote file reader. A quote file is CP437 text: comment, author and title
// lines marked by CommentChar, AuthorChar and UserChar, text lines, and an
// empty line after each quote. A file that starts with a UTF-8 byte-order
// mark, or is valid UTF-8 holding a multi-byte sequence, is UTF-8 instead:
// each line is converted to CP437 before the rules see it (a CP437 file of
// accented letters is never valid UTF-8, so such files read as before). Reading fills QuoteSlots,
// QuoteTitles and QuoteAuthors; it stops after the 20th quote, and text that no empty line ends is
// discarded. The count returned is the number of the last non-empty quote read (empty quotes before
// it count, those after it do not).
#pragma once
#include "puzzle/ZText.h"
#include <string>

// The state of one reading, for feeding lines one at a time.
struct QuoteReading {
    int Ended;      // quotes ended so far
    int LastFilled; // number of the last non-empty quote ended (0 if none)
    ZText Gathered; // text of the quote being read
    int Length;     // its length in bytes
};

// Empties all 20 titles and authors and the gathered text.
void StartQuoteReading(QuoteReading& reading);
// Takes one line as read (at most 255 characters, line end removed); false
// once the 20th quote has ended and no further line may be taken.
bool TakeQuoteLine(QuoteReading& reading, const std::string& line);

// How the bytes of a quote file are taken: told by the file, or fixed.
enum QuoteFileCoding { QuoteCodingAuto, QuoteCodingCp437, QuoteCodingUtf8 };

// What a reading found about the characters of a UTF-8 file. A character
// with no CP437 form and no plain form is read as "?"; those on comment lines
// and beyond a line's 255th character are not counted. A byte sequence that
// is not UTF-8 (in a file with a byte-order mark) is read as "?" and counted
// too; when UTF-8 is forced it ends the reading there instead.
struct QuoteFileText {
    bool Utf8;              // the file was read as UTF-8
    int Replaced;           // characters read as "?"
    bool Malformed;         // a sequence that is not UTF-8 was met
    int FaultLine;          // line (from 1) of the first replaced or malformed character
    int FaultColumn;        // its column, in characters from 1
    bool FaultMalformed;    // that first fault is the malformed sequence
    std::string FaultShown; // that character as the file holds it
};

// Reads a whole file without any screen output. openError is the DOS error of
// the open (the store is then untouched and 0 returned); readError that of a
// read after a successful open, which ends the reading as the file's end would.
int LoadQuoteFile(const std::string& name, int& openError, int& readError);
int LoadQuoteFileAs(const std::string& name, QuoteFileCoding coding, int& openError, int& readError,
                    QuoteFileText& text);

// Whether bytes are read as UTF-8 by the rule above (the whole text, up to a
// Ctrl-Z, as a file would be).
bool QuoteBytesAreUtf8(const std::string& bytes);
