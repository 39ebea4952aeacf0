// --auto-width: the width of a quote's grid chosen instead of given. Every
// layout width from 10 to 79 is tried, narrowest first; a width counts only
// when its layout holds the whole quote and the trimmed grid has at least 13
// columns. With the answer search the first whose answer is proven unique is
// kept, otherwise the first whose layout takes at most 12 rows. When no width
// meets the rule a plainer one is taken and the reason says so.
#pragma once
#include "batch/AnswerSearch.h"
#include <string>

struct WidthChoice {
    bool Found;         // some width holds the whole quote
    int Width;          // the layout width chosen
    std::string Reason; // why, in words
};

// Chooses the width for quote n; the book holds the search's words besides
// the grid's own.
WidthChoice ChooseWidth(int quote, bool unique, const WordBook& book, const AnswerLimits& limits);
