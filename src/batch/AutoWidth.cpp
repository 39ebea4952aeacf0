// ChooseWidth. The search at each width only has to tell unique from not, so
// it stops at the second answer; the time cap holds for each width, and a
// width whose search ran out of time does not count as unique.
#include "batch/AutoWidth.h"
#include "batch/BatchPuzzle.h"
#include "puzzle/PuzzleState.h"
#include <algorithm>

namespace {

constexpr int NarrowestWidth = 10;
constexpr int WidestWidth = 79;
constexpr int FewestColumns = 13;
constexpr int MostRows = 12;

std::string Shape(int width, const BatchLayout& layout) {
    return "width " + std::to_string(width) + " (" + std::to_string(layout.Columns) + " columns, " +
           std::to_string(layout.Rows) + " rows)";
}

} // namespace

WidthChoice ChooseWidth(int quote, bool unique, const WordBook& book, const AnswerLimits& limits) {
    AnswerLimits quick{std::min(limits.CountCap, 2L), limits.TimeCap};
    int shortWidth = 0;  // narrowest of at most 12 rows (and enough columns)
    int fewestWidth = 0; // narrowest of the fewest rows
    int fewestRows = MaxRows + 1;
    int timedOut = 0;
    BatchLayout shortLayout{}, fewestLayout{};
    for (int width = NarrowestWidth; width <= WidestWidth; ++width) {
        BatchLayout layout = LayOutBatchQuote(quote, width);
        if (layout.Fault != LayoutFits) continue;
        if (layout.Rows < fewestRows) {
            fewestRows = layout.Rows;
            fewestWidth = width;
            fewestLayout = layout;
        }
        if (layout.Columns < FewestColumns) continue;
        if (!unique) {
            if (layout.Rows <= MostRows)
                return {true, width,
                        Shape(width, layout) + ": the narrowest of at least 13 columns whose "
                                               "layout takes at most 12 rows"};
            continue;
        }
        if (shortWidth == 0 && layout.Rows <= MostRows) {
            shortWidth = width;
            shortLayout = layout;
        }
        AnswerReport report = CountAnswers(AnswerGrid, RowCount, ColumnCount, book, quick);
        if (report.Stop == StoppedAtTimeCap) ++timedOut;
        if (AnswerIsUnique(report))
            return {true, width,
                    Shape(width, layout) +
                        ": the narrowest of at least 13 columns whose answer is unique"};
    }
    if (fewestWidth == 0)
        return {false, 0, "the quote does not fit the grid at any width from 10 to 79"};
    std::string lead;
    if (unique) {
        lead = "no width of at least 13 columns gives a unique answer";
        if (timedOut > 0)
            lead += " (the search ran out of time at " + std::to_string(timedOut) +
                    (timedOut == 1 ? " width)" : " widths)");
        lead += "; ";
    }
    if (shortWidth != 0)
        return {true, shortWidth,
                lead + Shape(shortWidth, shortLayout) +
                    ": the narrowest of at least 13 columns whose layout takes at most 12 rows"};
    return {true, fewestWidth,
            lead + "no layout of at least 13 columns takes at most 12 rows; " +
                Shape(fewestWidth, fewestLayout) + ": the narrowest of the fewest rows"};
}
