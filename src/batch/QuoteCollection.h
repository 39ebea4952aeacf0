// A whole collection of quotes for skelvn-batch, read one quote at a time so
// that a file of any size needs no more memory than its longest quote. Two
// shapes are read: quote files (the Quote command's lines: comment, author,
// title and text lines, an empty line after each quote, though the last one
// needs none) and fortune files (entries between lines holding only "%", an
// attribution line starting with "--", an em dash or a horizontal bar taken
// as the author, "tags:" lines). Standard input ("-") that cannot be sought
// is kept in a work file first, so that it can be read twice like a file.
// Nothing is cut without a word: each cut (a line past 255 characters, a text
// past 1,024, a title or author past 80) is written into the quote's Cuts.
#pragma once
#include "batch/BatchSettings.h"
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// One quote of a collection, as the quote store would hold it.
struct CollectionQuote {
    long Number;                   // from 1 in the file (empty quotes are counted)
    long Line;                     // its first line
    int64_t Offset;                // the byte offset of that line
    bool Empty;                    // no text at all
    std::string Text;              // CP437, trimmed, DelimiterChar at the end
    std::string Title;             // CP437, at most 80 characters, as the file has it
    std::string Author;            // the same
    std::vector<std::string> Tags; // lower case
    std::vector<std::string> Cuts; // what was cut and what kept, each "line N: ..."
    std::string Fault;             // "line N, column C: ..." of a character that does not
                                   // convert (the quote cannot be made); "" for none
    int Letters;                   // letters of its whole text (cut parts included)
    int LongestWord;               // letters of its longest word (the same)
};

struct QuoteCollection {
    std::FILE* File;
    std::string Name;     // as the messages name it
    std::string HostPath; // the file read ("" for standard input)
    bool Fortunes;        // the fortune shape
    bool Utf8;            // lines are converted from UTF-8
    bool ForcedUtf8;      // --encoding utf8: a sequence that is not UTF-8 is a fault
    long NextLine;        // number of the next line read
    int64_t NextOffset;   // its offset
    long NextNumber;      // number of the next quote
    bool AtEnd;
    int64_t ReadLimit; // the offset read to at most; 0 for no limit
    bool Overrun;      // the limit was passed
};

// Opens the collection (a host path, or "-" for standard input) and tells
// its shape and coding. False with the problem in words, the file named first.
bool OpenQuoteCollection(const std::string& path, QuoteEncoding encoding, CollectionShape shape,
                         QuoteCollection& collection, std::string& problem);
void CloseQuoteCollection(QuoteCollection& collection);

// The next quote: 1 when one was read, 0 at the end, -1 on a read error. A
// character of a UTF-8 line that does not convert is the quote's Fault.
int NextCollectionQuote(QuoteCollection& collection, CollectionQuote& quote, std::string& problem);

// Goes back to a quote read before (its Number, Line and Offset), so that the
// next NextCollectionQuote reads it again.
bool SeekCollectionQuote(QuoteCollection& collection, const CollectionQuote& quote);
