// The line rules of the two shapes of a collection, applied to one line at a
// time (already in CP437). Quote files keep the Quote command's rules (a line
// read up to 255 characters and trimmed; comment, author, title and text
// lines; a text line kept only while the text stays under 1,024 characters;
// an empty line ending the quote), and add tag lines ("# tags: a, b" or the
// comment character and "tags:"). Fortune files join every line of an entry
// (empty ones too) up to a line holding only "%"; an attribution line ("--"
// first) and the indented lines after it are the author; "tags:" lines give tags. Each cut is named
// in the quote's Cuts.
#pragma once
#include "batch/QuoteCollection.h"

struct LineGathering {
    bool Fortunes;
    bool Any;         // a line of the quote was taken (its start is known)
    bool Attribution; // the last line was the attribution (fortunes)
    int Dropped;      // text lines left out as the text was full
    long FirstDropped, LastDropped;
    std::string Gathered;
    std::string FullAuthor; // a fortune's attribution, its lines joined, before its cut
    long AuthorLine;        // the attribution's first line; 0 for none
    CollectionQuote Quote;
};

void StartGathering(LineGathering& g, bool fortunes, long number, long line, int64_t offset);
// A comment line of a quote file, whose characters are not looked at.
bool LineIsRemark(const LineGathering& g, const std::string& line);
// Takes one line: line is its CP437 text (up to the bytes kept), characters
// its full length. True when the line ended a quote: g.Quote is then whole.
// (A fortune's attribution dash of a UTF-8 file arrives as "--".)
bool TakeCollectionLine(LineGathering& g, const std::string& line, size_t characters, long number,
                        int64_t offset);
// At the end of the file: true when a quote was being gathered (it is ended).
bool FinishGathering(LineGathering& g);
