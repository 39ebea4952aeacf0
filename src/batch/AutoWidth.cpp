// ChooseWidth. The search at each width only has to tell unique from not, so
// it stops past the first answer; the time cap holds for each width, and a
// width whose search ran out of time does not count as unique. A width that
// might do is scrambled first (a quick test that rules out layouts such as two
// rows of single-letter columns, whose clues always spell a word), and its
// search follows; the clean scramble of a rejected width is simply made
// again at the next. A width where some word always stands in the clues is
// passed over without a scramble.
#include "batch/AutoWidth.h"
#include "batch/BatchPuzzle.h"
#include "batch/RatingSolve.h"
#include "batch/StuckWords.h"
#include "puzzle/PuzzleState.h"
#include "puzzle/SetupBlock.h"
#include <algorithm>

namespace {

constexpr int NarrowestWidth = 10;
constexpr int WidestWidth = 79;
constexpr int FewestColumns = 13;
constexpr int MostRows = 12;
// A width that needs more scrambles than this is passed over for the next;
// a layout that never scrambles clean costs no more than this at each width.
constexpr long MostTrialScrambles = 5000;

std::string Shape(int width, const BatchLayout& layout) {
    return "width " + std::to_string(width) + " (" + std::to_string(layout.Columns) + " columns, " +
           std::to_string(layout.Rows) + " rows)";
}

struct Candidate {
    int Width = 0;
    BatchLayout Layout{};
};

std::string RangeText(const LevelRange& levels) {
    return levels.Lowest == levels.Highest
               ? std::to_string(levels.Lowest) + " of 5"
               : std::to_string(levels.Lowest) + " to " + std::to_string(levels.Highest) + " of 5";
}

} // namespace

bool LargePrintWidths = false;
PaperSize LargePrintPaper = PaperA4;

WidthChoice ChooseWidth(int quote, bool unique, const WordBook& book, const AnswerLimits& limits,
                        long attempts, const LevelRange& levels, const WordBook* commonBook) {
    AnswerLimits quick{1, limits.TimeCap};
    const long trial = std::min(attempts, MostTrialScrambles);
    Candidate shortest; // narrowest clean one of at most 12 rows (and enough columns)
    Candidate fewest;   // narrowest clean one of the fewest rows (any columns)
    bool fits = false;
    bool tooLarge = false; // some width held the quote but not on the paper in large print
    int timedOut = 0;
    int scrambled = 0;      // widths scrambled
    int rated = 0;          // unique widths rated
    int stuckWidths = 0;    // widths where a word always stands in the clues
    std::string firstStuck; // the narrowest of them, in words
    for (int width = NarrowestWidth; width <= WidestWidth; ++width) {
        BatchLayout layout = LayOutBatchQuote(quote, width);
        if (layout.Fault != LayoutFits) continue;
        fits = true;
        if (LargePrintWidths && !LayoutFitsLargePrint(LargePrintPaper)) {
            tooLarge = true;
            continue;
        }
        bool wanted = layout.Columns >= FewestColumns;
        bool fewer = fewest.Width == 0 || layout.Rows < fewest.Layout.Rows;
        bool shortOne = wanted && shortest.Width == 0 && layout.Rows <= MostRows;
        if (!wanted && !fewer) continue;
        StuckWord stuck = FindStuckWord(StrictCheck);
        if (stuck.Found) {
            if (stuckWidths++ == 0)
                firstStuck = "at width " + std::to_string(width) + ", " + StuckWordText(stuck);
            continue;
        }
        ++scrambled;
        if (ScrambleUntilClean(trial, StrictCheck) == 0) continue;
        if (fewer) fewest = {width, layout};
        if (!wanted) continue;
        if (shortOne) shortest = {width, layout};
        if (!unique) {
            if (layout.Rows <= MostRows)
                return {true, true, width,
                        Shape(width, layout) + ": the narrowest of at least 13 columns whose "
                                               "layout takes at most 12 rows"};
            continue;
        }
        AnswerLimits search = quick;
        if (commonBook != nullptr) { // stop at the first other reading
            search.OtherReadingsOnly = true;
            search.CountCap = 0;
        }
        AnswerReport report = CountAnswers(AnswerGrid, RowCount, ColumnCount,
                                           commonBook != nullptr ? *commonBook : book, search);
        if (report.Stop == StoppedAtTimeCap) ++timedOut;
        if (commonBook != nullptr ? !NoOtherReading(report) : !AnswerIsUnique(report)) continue;
        if (levels.Words == nullptr)
            return {true, true, width,
                    Shape(width, layout) +
                        ": the narrowest of at least 13 columns whose answer is unique" +
                        (commonBook != nullptr ? " for a reader" : "")};
        PuzzleRating rating = RatePuzzle(AnswerGrid, RowCount, ColumnCount, *levels.Words);
        ++rated;
        if (rating.Solved && rating.Level >= levels.Lowest && rating.Level <= levels.Highest)
            return {true, true, width,
                    Shape(width, layout) +
                        ": the narrowest of at least 13 columns whose answer is unique" +
                        (commonBook != nullptr ? " for a reader" : "") + " and rated " +
                        RangeText(levels)};
    }
    if (levels.Words != nullptr && fits && fewest.Width != 0)
        return {false, true, 0,
                rated == 0 ? "no width of at least 13 columns gives a unique answer, so none is "
                             "rated " +
                                 RangeText(levels)
                           : "no width of at least 13 columns gives a unique answer rated " +
                                 RangeText(levels) + " (" + std::to_string(rated) +
                                 (rated == 1 ? " unique width was" : " unique widths were") +
                                 " rated outside it)"};
    if (!fits)
        return {false, false, 0, "the quote does not fit the grid at any width from 10 to 79"};
    if (fewest.Width == 0 && tooLarge)
        return {false, true, 0,
                "no width from 10 to 79 gives a grid that fits the paper in large print"};
    if (fewest.Width == 0) {
        if (scrambled == 0)
            return {false, true, 0,
                    "no width from 10 to 79 can scramble clean: at each a word of the quote "
                    "always stands in the clues (" +
                        firstStuck + ")"};
        std::string why = "no width from 10 to 79 gives clues free of the quote's words within " +
                          std::to_string(trial) + (trial == 1 ? " scramble" : " scrambles");
        if (stuckWidths > 0)
            why += " (" + std::to_string(stuckWidths) +
                   (stuckWidths == 1 ? " width was" : " widths were") +
                   " passed over unscrambled: a word of the quote always stands in their clues; " +
                   firstStuck + ")";
        return {false, true, 0, why};
    }
    std::string lead;
    if (unique) {
        lead = std::string("no width of at least 13 columns gives a unique answer") +
               (commonBook != nullptr ? " for a reader" : "");
        if (timedOut > 0)
            lead += " (the search ran out of time at " + std::to_string(timedOut) +
                    (timedOut == 1 ? " width)" : " widths)");
        lead += "; ";
    }
    Candidate taken = shortest.Width != 0 ? shortest : fewest;
    std::string why = shortest.Width != 0
                          ? ": the narrowest of at least 13 columns whose layout takes at most "
                            "12 rows"
                          : ": the narrowest of the fewest rows";
    if (shortest.Width == 0)
        lead += "no layout of at least 13 columns takes at most 12 rows and scrambles clean; ";
    // Lay it out and scramble it again: later widths have replaced the grid.
    LayOutBatchQuote(quote, taken.Width);
    bool clean = false;
    for (int round = 0; round < 100 && !clean; ++round)
        clean = ScrambleUntilClean(attempts, StrictCheck) != 0;
    if (!clean)
        return {false, true, 0,
                Shape(taken.Width, taken.Layout) + " scrambled clean once but not again"};
    return {true, true, taken.Width, lead + Shape(taken.Width, taken.Layout) + why};
}
