// Choosing the width of a quote's grid. Every layout width from 10 to 79 is
// tried, narrowest first; a width counts only when its layout holds the whole
// quote, the trimmed grid has at least 13 columns, and the puzzle can be made
// there: a scramble with clean clues is found. With the answer search the
// first such width whose answer is proven unique is kept, otherwise the first
// whose layout takes at most 12 rows. When no width meets the rule a plainer
// one is taken (still one with a clean scramble) and the reason says so.
#pragma once
#include "batch/AnswerSearch.h"
#include "batch/GradedWords.h"
#include "pages/PageItems.h"
#include <string>

struct WidthChoice {
    bool Found;         // some width holds the whole quote and scrambles clean
    bool Fits;          // some width holds the whole quote
    int Width;          // the layout width chosen
    std::string Reason; // why, in words
};

// Puzzles of a range of difficulty only (Words null: any).
struct LevelRange {
    const GradedWords* Words = nullptr;
    int Lowest = 1, Highest = 5;
};

// Chooses the width for quote n; the book holds the search's words besides
// the grid's own, and attempts (at most 5000) bounds the scrambles tried at
// each width. When
// Found, the shared puzzle state holds the quote laid out at that width with
// its clean scramble. With a level range the width must also give a unique
// puzzle rated in it; when none does, none is Found (there is no plainer one
// to fall back on). With a book of common words, unique means unique for a
// reader: no other reading made of the quote's words and those alone.
// With large print (--large-print) only widths whose grid fits this paper
// at the large-print square are taken.
extern bool LargePrintWidths;
extern PaperSize LargePrintPaper;

WidthChoice ChooseWidth(int quote, bool unique, const WordBook& book, const AnswerLimits& limits,
                        long attempts, const LevelRange& levels = {},
                        const WordBook* commonBook = nullptr);
