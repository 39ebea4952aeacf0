// The settings of one run of skelvn-batch, as the command line gives them, and
// the program's name that starts every message it writes on standard error.
// Texts held here (the copyright notice) are already CP437.
#pragma once
#include "pages/PageItems.h"
#include <cstdint>
#include <string>
#include <vector>

constexpr const char* BatchName = "skelvn-batch";

// Exit codes: bad input (files, quotes, layouts), bad usage (options), and a
// quote not made: no clean scramble within the attempts or, with -q all, some
// quotes left out (the others are written; nothing when none was made).
constexpr int ExitBadInput = 1;
constexpr int ExitBadUsage = 2;
constexpr int ExitNoCleanScramble = 3;
constexpr int ExitQuotesLeftOut = 3;
// A puzzle asked to be unique (--unique) has other answers; it is written all the same.
constexpr int ExitNotUnique = 4;

enum BatchFormat {
    FormatText,
    FormatUtf8,
    FormatHtml,
    FormatWeb,
    FormatPdf,
    // The files of solving apps: one puzzle a file.
    FormatIpuz,
    FormatJpz,
    FormatExolve,
    // Drawings for layout programs: one puzzle a file, its key a second.
    FormatSvg,
    FormatEps
};
enum QuoteEncoding { EncodingAuto, EncodingCp437, EncodingUtf8 };
// What --unique asks: no other answer at all (strict), or none that a reader
// would accept (common: other readings need a rarer word than common ones,
// and the quote's own words trading places are told but do not count).
enum UniqueKind { UniqueStrict, UniqueCommon };
// The shape of the quote file: told by its lines, a quote file, a fortune file.
enum CollectionShape { ShapeAuto, ShapeQuotes, ShapeFortunes };
enum DateStep { EveryDay, EveryWeek, EveryWeekday };

// A range of whole numbers a quote's measure must fall in (both ends kept).
struct CountRange {
    bool Given;
    long Low, High;
};

// How the clue letters are printed: scrambled over their columns, each
// column's letters in alphabetical order, or scrambled and printed under the
// grid, as "fallen phrase" puzzles print them.
enum BankStyle { BankScrambled, BankSorted, BankBelow };

struct BatchSettings {
    std::string QuoteFile; // host path as given
    QuoteEncoding Encoding;
    bool AllQuotes; // every non-empty quote (-q all)
    int Quote;      // the quote asked for, when not all
    int Width;      // 10..80, the layout width given with -w
    bool AutoWidth; // choose the width instead (without -w)
    bool Strict;    // STRICT clue check (else SIMPLE)
    bool SeedGiven;
    uint64_t Seed;
    long Attempts; // scrambles at most per puzzle
    bool WithKey;
    std::string Copyright; // CP437, at most 80 characters; empty for none
    BatchFormat Format;
    KeyPlacement Keys;        // for the pages: after each puzzle or at the end (with the key)
    std::string Instructions; // CP437, the line under each puzzle's title; empty for none
    PaperSize Paper;          // of the printed pages
    bool SystemPaper;         // no --paper: the PDF takes the system's own size
    bool Print;               // the PDF goes to a print queue instead of a file
    std::string PrintQueue;   // that queue; empty for the default destination
    bool FormatGiven;         // --format was given; else a terminal gets utf8, anything else text
    bool FormatFromName;      // the format was told by the output file's name (.pdf, .html, .txt)
    std::string OutputFile;   // host path; empty for standard output
    bool Unique;              // run the answer search
    std::string DictFile;     // word list for the search; empty for the quote's words only
    bool DictNames;           // keep the list's capitalised entries
    long CountCap;            // the search stops at this many answers
    double TimeCap;           // and after this many seconds
    double CellSize;          // svg, eps: the cell's side in points
    double DrawingWidth;      // svg, eps: the drawing's width in points; 0 to size by the cell
    BankStyle Bank;           // how the clue letters are printed
    int Starters;             // answer letters printed in the empty grid (0 for none)
    bool LargePrint;          // pages: squares of at least 7.6 mm, type of at least 12 pt
    int PerPage;              // pages: puzzles a sheet, 1, 2, 4 or 6
    bool Booklet;             // pdf, html: half-size pages in booklet order for folding
    // The difficulty rating and the kinds of answers (RatingArguments.cpp).
    bool UniqueAsked;      // --unique was given: exit code 4 when a puzzle is not unique
    UniqueKind Uniqueness; // what --unique asks
    bool Rate;             // rate each unique puzzle (--rate, --explain, --level)
    bool Explain;          // and write the rating's solve step by step
    bool RatingOnPage;     // "Difficulty N of 5" under each page's title
    bool LevelGiven;       // --level: only puzzles rated in this range
    int LowestLevel;
    int HighestLevel;

    // The collection read, and the quotes chosen from it.
    CollectionShape Shape;         // --input
    bool Cut;                      // make a quote that was cut, naming the cut
    bool Quiet;                    // no per-puzzle lines on standard error
    CountRange Letters;            // letters of the quote
    CountRange LongestWord;        // letters of its longest word
    bool WithAuthor;               // only quotes with an author
    std::vector<std::string> Tags; // lower case; a quote must hold every one
    long Count;                    // puzzles made at most; 0 for no limit
    bool Shuffle;                  // the chosen quotes in an order of the seed
    uint64_t ShuffleSeed;

    // The ledger.
    std::string Ledger; // host path; empty for none
    bool Fresh;         // leave out the quotes it holds
    bool List;          // print it instead of making puzzles
    bool ListCsv;       // as CSV
    long Remake;        // write this puzzle of it again; 0 for none

    // The dates stamped on the titles.
    bool Dated;
    long FirstDay; // days since 1970-01-01
    DateStep Every;
};

// The format's name as --format takes it; it is also the extension of the
// files of the formats that hold one puzzle a file.
const char* FormatName(BatchFormat format);

// The settings of a run with no options.
BatchSettings DefaultBatchSettings();
