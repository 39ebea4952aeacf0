// RatePuzzle. The runs, their candidate words and the column letters come
// from the answer search's set-up (over the graded words and the grid's own);
// a person knows a candidate when it is a word of the lists to KnownLevel or
// one of the quote's words. Every step is sound on its own: the grid's own
// word is always among those known, a word is dropped only when a square's
// letter or a column's letters rule it out, and so every square filled
// before the first guess is forced; the solve checks each square it fills
// against the grid all the same.
#include "batch/RatingSolve.h"
#include "batch/AnswerState.h"
#include "puzzle/SetupBlock.h"
#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

namespace {

// The state of one solve. SetUp fills Known and Common once and they stay fixed; FindFits rebuilds
// Fits at the start of each round; Cell, Left and Empty change together, and only in Fill, once
// the set-up is done. The technique functions take the solver as const and return steps, so
// looking for finds never alters the grid they are judged against.
struct Solver {
    AnswerState S;
    std::vector<std::vector<int>> Known;   // per run: the candidates a person knows
    std::vector<std::vector<bool>> Common; // per run, per candidate: a common word
    std::vector<std::vector<int>> Cell;    // per run, per place: letter index, -1 empty
    std::vector<std::vector<int>> Fits;    // per run: known candidates that fit now
    int Left[MaxColumns + 1][MaxRows + 1]; // per column and letter index: still unplaced
    int Empty = 0;
    bool Wrong = false;
};

std::string Number(int n) {
    return std::to_string(n);
}

// Both ends are inclusive: a run of length 4 starting at column 3 is "columns 3 to 6".
std::string RunName(const AnswerRun& run) {
    return "row " + Number(run.Row) + ", columns " + Number(run.Start) + " to " +
           Number(run.Start + run.Length - 1);
}

std::string Letter(const Solver& v, int j, int k) {
    return std::string(
        1, static_cast<char>(v.S.Alphabet[static_cast<size_t>(j)][static_cast<size_t>(k)]));
}

// Codes is one flat array with run.Length entries for each candidate: in a run of length 5, place
// 3 of candidate 2 is entry 2 * 5 + 3 = 13. The value is an index into the alphabet of the
// square's column, not a character.
int CodeAt(const AnswerRun& run, int c, int p) {
    return run
        .Codes[static_cast<size_t>(c) * static_cast<size_t>(run.Length) + static_cast<size_t>(p)];
}

// Up to five of the words, "and N more" after them.
std::string SomeWords(const AnswerRun& run, const std::vector<int>& candidates) {
    std::string text;
    for (size_t i = 0; i < candidates.size() && i < 5; ++i)
        text += (i > 0 ? ", " : "") + *run.WordOf[static_cast<size_t>(candidates[i])];
    // With seven candidates the first five are named and "and 2 more" follows.
    if (candidates.size() > 5)
        text += " and " + Number(static_cast<int>(candidates.size()) - 5) + " more";
    return text;
}

// Narrows each run's known words to those its squares still allow. Must run after the fills of one
// round and before the techniques of the next, as OnlyWords, Singles and Guess all read Fits.
void FindFits(Solver& v) {
    for (size_t r = 0; r < v.S.Runs.size(); ++r) {
        const AnswerRun& run = v.S.Runs[r];
        v.Fits[r].clear();
        for (int c : v.Known[r]) {
            bool fits = true;
            for (int p = 0; p < run.Length && fits; ++p) {
                int k = CodeAt(run, c, p);
                int held = v.Cell[r][static_cast<size_t>(p)];
                // A filled square must hold the word's own letter; an empty one needs at least one
                // copy left in its column. One copy is enough to ask for, because each place of a
                // run lies in a different column.
                fits = held >= 0 ? held == k : v.Left[run.Start + p][k] > 0;
            }
            if (fits) v.Fits[r].push_back(c);
        }
    }
}

bool RunHasEmpty(const Solver& v, size_t r) {
    return std::count(v.Cell[r].begin(), v.Cell[r].end(), -1) > 0;
}

// The squares a run's word fills: its empty ones.
std::vector<RatedSquare> WordSquares(const Solver& v, size_t r, int c) {
    const AnswerRun& run = v.S.Runs[r];
    std::vector<RatedSquare> squares;
    for (int p = 0; p < run.Length; ++p)
        if (v.Cell[r][static_cast<size_t>(p)] < 0) {
            int j = run.Start + p;
            // Turns the column's letter index back into its CP437 character, the form in which
            // steps carry letters.
            squares.push_back(
                {run.Row, j,
                 v.S.Alphabet[static_cast<size_t>(j)][static_cast<size_t>(CodeAt(run, c, p))]});
        }
    return squares;
}

// The run and place of a square.
bool FindSquare(const Solver& v, int row, int column, size_t& run, int& place) {
    // Covering lists the runs that pass through a column, so matching the row picks out the run. A
    // square that no run covers gives false.
    for (int r : v.S.Covering[static_cast<size_t>(column)])
        if (v.S.Runs[static_cast<size_t>(r)].Row == row) {
            run = static_cast<size_t>(r);
            place = column - v.S.Runs[run].Start;
            return true;
        }
    return false;
}

// The one place where a square is filled. It checks the letter against the column's stock and the
// grid before it changes Cell, Left and Empty together.
void Fill(Solver& v, const RatedSquare& square) {
    size_t r = 0;
    int p = 0;
    // A square already filled is left alone, so that Left and Empty go down just once for each
    // square.
    if (!FindSquare(v, square.Row, square.Column, r, p) || v.Cell[r][static_cast<size_t>(p)] >= 0)
        return;
    int k = v.S.LetterIndex[square.Column][square.Letter];
    // Rows and columns count from 1, while the characters of a row's string count from 0, hence
    // the column less 1.
    const char own =
        v.S.Upper[static_cast<size_t>(square.Row)][static_cast<size_t>(square.Column - 1)];
    // The cast matters where char is signed: a CP437 letter above 127 would otherwise be negative
    // and never equal the unsigned Letter. A mismatch sets Wrong, which ends the solve after the
    // current round and leaves it unsolved.
    if (k < 0 || v.Left[square.Column][k] <= 0 || static_cast<uint8_t>(own) != square.Letter) {
        v.Wrong = true;
        return;
    }
    v.Cell[r][static_cast<size_t>(p)] = k;
    --v.Left[square.Column][k];
    --v.Empty;
}

// Level 1: columns whose letters left are all one letter.
std::vector<RatingStep> ColumnSingles(const Solver& v) {
    std::vector<RatingStep> steps;
    for (int j = 1; j <= v.S.Columns; ++j) {
        int kinds = 0, letter = -1, empty = 0;
        for (size_t k = 0; k < v.S.Alphabet[static_cast<size_t>(j)].size(); ++k)
            if (v.Left[j][k] > 0) {
                ++kinds;
                letter = static_cast<int>(k);
                // Each copy left belongs to one empty square, so the copies add up to the column's
                // empty squares.
                empty += v.Left[j][k];
            }
        // No kind left means there is nothing to fill, and two or more leave a choice. With three
        // copies of E and nothing else, kinds is 1 and empty is 3, so all three squares get E.
        if (kinds != 1) continue;
        // Round stays 0 in the steps made here and in the other techniques; RatePuzzle sets it
        // when it applies them.
        RatingStep step{0, 1, ColumnOneLetter, "", {}};
        for (int r : v.S.Covering[static_cast<size_t>(j)]) {
            const AnswerRun& run = v.S.Runs[static_cast<size_t>(r)];
            if (v.Cell[static_cast<size_t>(r)][static_cast<size_t>(j - run.Start)] < 0)
                step.Squares.push_back(
                    {run.Row, j,
                     v.S.Alphabet[static_cast<size_t>(j)][static_cast<size_t>(letter)]});
        }
        step.Reason = empty == 1 ? "column " + Number(j) +
                                       " has one empty square and one letter "
                                       "left for it, " +
                                       Letter(v, j, letter)
                                 : "column " + Number(j) + " has only " + Letter(v, j, letter) +
                                       " left, for its " + Number(empty) + " empty squares";
        steps.push_back(step);
    }
    return steps;
}

// Levels 2 and 3: runs that only one known word fits, common or rare.
std::vector<RatingStep> OnlyWords(const Solver& v, bool common) {
    std::vector<RatingStep> steps;
    for (size_t r = 0; r < v.S.Runs.size(); ++r) {
        // A completed run still has its own word as a fit, so without the test for an empty square
        // it would come back as a step that fills nothing.
        if (v.Fits[r].size() != 1 || !RunHasEmpty(v, r)) continue;
        int c = v.Fits[r][0];
        // A find of the other kind is skipped here. RatePuzzle asks for common words first, and
        // for rare ones only when no common one was found.
        if (v.Common[r][static_cast<size_t>(c)] != common) continue;
        const AnswerRun& run = v.S.Runs[r];
        const std::string& word = *run.WordOf[static_cast<size_t>(c)];
        RatingStep step{0, common ? 2 : 3, common ? OnlyCommonWord : OnlyRareWord, "",
                        WordSquares(v, r, c)};
        step.Reason = common ? "only one common word fits " + RunName(run) + ": " + word
                             : "only one word fits " + RunName(run) + ", a rare one: " + word;
        steps.push_back(step);
    }
    return steps;
}

// Level 4: squares only one letter can take, and letters only as many squares
// of their column can take as the column still holds of them.
std::vector<RatingStep> Singles(const Solver& v) {
    // Works in two passes over the same masks: first the squares with one possible letter, then
    // the letters with just enough possible squares. The second pass needs the masks of every run,
    // so it cannot be merged into the first loop.
    std::vector<RatingStep> steps;
    // The letters each empty square can take: those of the words that fit.
    std::vector<std::vector<uint32_t>> can(v.S.Runs.size());
    // Squares, as row and column, already given to a step of this call, so that no two steps claim
    // the same one.
    std::set<std::pair<int, int>> taken;
    for (size_t r = 0; r < v.S.Runs.size(); ++r) {
        const AnswerRun& run = v.S.Runs[r];
        can[r].assign(static_cast<size_t>(run.Length), 0);
        // Each mask has one bit per letter index of the column, so indexes must stay below 32. If
        // CAT, CAR and COT fit, the first place has only the bit of C, the second those of A and
        // O, the third those of T and R.
        for (int c : v.Fits[r])
            for (int p = 0; p < run.Length; ++p)
                can[r][static_cast<size_t>(p)] |= 1u << CodeAt(run, c, p);
        for (int p = 0; p < run.Length; ++p) {
            uint32_t letters = can[r][static_cast<size_t>(p)];
            // One bit means one possible letter. A run with no fitting words has empty masks and
            // gives no find.
            if (v.Cell[r][static_cast<size_t>(p)] >= 0 || __builtin_popcount(letters) != 1)
                continue;
            int j = run.Start + p;
            int k = __builtin_ctz(letters);
            RatingStep step{
                0,
                4,
                OnlyLetterForSquare,
                "",
                {{run.Row, j, v.S.Alphabet[static_cast<size_t>(j)][static_cast<size_t>(k)]}}};
            step.Reason = "row " + Number(run.Row) + ", column " + Number(j) + " can only take " +
                          Letter(v, j, k) + ": every word that fits " + RunName(run) +
                          " has it there (" + SomeWords(run, v.Fits[r]) + ")";
            taken.insert({run.Row, j});
            steps.push_back(step);
        }
    }
    for (int j = 1; j <= v.S.Columns; ++j)
        for (size_t k = 0; k < v.S.Alphabet[static_cast<size_t>(j)].size(); ++k) {
            // Copies of this letter the column has still to place.
            const int held = v.Left[j][k];
            if (held == 0) continue;
            std::vector<int> rows;
            for (int r : v.S.Covering[static_cast<size_t>(j)]) {
                const AnswerRun& run = v.S.Runs[static_cast<size_t>(r)];
                size_t p = static_cast<size_t>(j - run.Start);
                // The shift binds tighter than the and, so this tests bit k of the square's mask.
                if (v.Cell[static_cast<size_t>(r)][p] < 0 &&
                    (can[static_cast<size_t>(r)][p] >> k & 1u))
                    rows.push_back(run.Row);
            }
            // With two copies of E left and only rows 3 and 7 able to take one, both must be E; if
            // row 9 could take one too, a choice would remain and nothing is concluded.
            if (static_cast<int>(rows.size()) != held) continue;
            RatingStep step{0, 4, OnlySquaresForLetter, "", {}};
            std::string where;
            for (size_t i = 0; i < rows.size(); ++i) {
                where += (i == 0 ? "" : i + 1 == rows.size() ? " and " : ", ") + Number(rows[i]);
                // insert reports whether the square is new. One claimed earlier is still named in
                // the reason, but is not listed for filling again.
                if (taken.insert({rows[i], j}).second)
                    step.Squares.push_back({rows[i], j, v.S.Alphabet[static_cast<size_t>(j)][k]});
            }
            // When earlier steps have claimed all of these squares, the find adds nothing and must
            // not count as a step.
            if (step.Squares.empty()) continue;
            const std::string letter = Letter(v, j, static_cast<int>(k));
            step.Reason = "column " + Number(j) + " still holds ";
            if (held == 1) {
                step.Reason += "one " + letter;
                step.Reason += ", and only its square in row " + where;
                step.Reason += " can take it";
            } else {
                step.Reason += Number(held) + " of " + letter;
                step.Reason += ", and only its squares in rows " + where;
                step.Reason += " can take them";
            }
            steps.push_back(step);
        }
    return steps;
}

// Level 5: the grid's own word in the run that fewest words fit.
std::vector<RatingStep> Guess(const Solver& v) {
    // The number of runs serves as "none found yet", as no run has that index.
    size_t best = v.S.Runs.size();
    for (size_t r = 0; r < v.S.Runs.size(); ++r) {
        if (!RunHasEmpty(v, r) || v.Fits[r].empty()) continue;
        // Fewest fitting words wins, then the longer run, then the earlier one: of two runs with 3
        // fits each and lengths 5 and 7, the one of length 7 is taken.
        if (best == v.S.Runs.size() || v.Fits[r].size() < v.Fits[best].size() ||
            (v.Fits[r].size() == v.Fits[best].size() && v.S.Runs[r].Length > v.S.Runs[best].Length))
            best = r;
    }
    // No unfinished run has a fitting word: the empty list makes RatePuzzle stop with the grid
    // unsolved.
    if (best == v.S.Runs.size()) return {};
    const AnswerRun& run = v.S.Runs[best];
    // Takes the grid's own word whatever else fits, so a guess never has to be undone; its cost
    // shows only as level 5.
    RatingStep step{0, 5, GuessedWord, "", WordSquares(v, best, run.Own)};
    step.Reason = "no technique fills a square: of the " +
                  Number(static_cast<int>(v.Fits[best].size())) + " words that fit " +
                  RunName(run) + " (" + SomeWords(run, v.Fits[best]) + "), " +
                  *run.WordOf[static_cast<size_t>(run.Own)] + " is tried";
    return {step};
}

// The orders of a column are n! divided by the factorial of each letter's count; lgamma(x + 1) is
// the natural logarithm of x!, which keeps large factorials from overflowing. Letters A, A, B give
// 3! / (2! * 1!) = 3 orders, about 0.48 as a power of 10.
double ColumnOrders(const AnswerState& s) {
    double orders = 0;
    for (int j = 1; j <= s.Columns; ++j) {
        int n = 0;
        for (size_t k = 0; k < s.Alphabet[static_cast<size_t>(j)].size(); ++k) {
            n += s.Remaining[j][k];
            orders -= std::lgamma(s.Remaining[j][k] + 1.0);
        }
        orders += std::lgamma(n + 1.0);
    }
    return orders / std::log(10.0);
}

void SetUp(Solver& v, const std::string grid[], int rows, int columns, const GradedWords& words) {
    AnswerState& s = v.S;
    // Left has fixed bounds of MaxColumns and MaxRows, so larger sizes are cut to them before they
    // are used as loop limits.
    s.Rows = std::clamp(rows, 0, MaxRows);
    s.Columns = std::clamp(columns, 0, MaxColumns);
    // The order matters: the runs and their candidates are read only after SetUpSearch, and the
    // QuoteWord marks only after MarkQuoteWords.
    SetUpSearch(s, grid, words.Book, true);
    MarkQuoteWords(s);
    const size_t runs = s.Runs.size();
    v.Known.assign(runs, {});
    v.Common.assign(runs, {});
    v.Cell.assign(runs, {});
    v.Fits.assign(runs, {});
    for (size_t r = 0; r < runs; ++r) {
        const AnswerRun& run = s.Runs[r];
        v.Common[r].assign(run.WordOf.size(), false);
        for (size_t c = 0; c < run.WordOf.size(); ++c) {
            const std::string& word = *run.WordOf[c];
            int level = WordLevel(words, word);
            // A level of 0 means that the lists give the word no grade, so it must not pass as the
            // most common of all.
            v.Common[r][c] = level > 0 && level <= CommonLevel;
            // A quote word without a grade is known but not common, so when it is the only fit it
            // counts as a rare word, at level 3.
            if ((level > 0 && level <= KnownLevel) || s.QuoteWord[r][c])
                v.Known[r].push_back(static_cast<int>(c));
        }
        v.Cell[r].assign(static_cast<size_t>(run.Length), -1);
        v.Empty += run.Length;
    }
    // The solve uses up its own copy of the counts; Remaining stays whole for ColumnOrders, which
    // runs after this.
    for (int j = 1; j <= s.Columns; ++j)
        for (size_t k = 0; k < s.Alphabet[static_cast<size_t>(j)].size(); ++k)
            v.Left[j][k] = s.Remaining[j][k];
}

} // namespace

// Repeats rounds until the grid is full, a fill goes wrong or no technique finds anything. A grid
// with no squares to fill skips the loop and comes back solved, with level 0 and no rounds.
PuzzleRating RatePuzzle(const std::string grid[], int rows, int columns, const GradedWords& words) {
    auto solver = std::make_unique<Solver>();
    Solver& v = *solver;
    SetUp(v, grid, rows, columns, words);
    PuzzleRating rating{};
    rating.Orders = ColumnOrders(v.S);
    // A round normally fills at least one square, so a solve never needs more rounds than there
    // are empty squares; the cap ends the loop even if a round fills none.
    const int most = v.Empty + 1;
    while (v.Empty > 0 && !v.Wrong && rating.Rounds < most) {
        FindFits(v);
        // Each harder technique is tried only when the easier ones return nothing, and after every
        // round the search starts again from the easiest. So one guess may be followed by rounds
        // of level 1.
        std::vector<RatingStep> steps = ColumnSingles(v);
        if (steps.empty()) steps = OnlyWords(v, true);
        if (steps.empty()) steps = OnlyWords(v, false);
        if (steps.empty()) steps = Singles(v);
        if (steps.empty()) steps = Guess(v);
        if (steps.empty()) break;
        ++rating.Rounds;
        // The steps were all found before the first fill, so their reasons describe the grid as
        // the round began.
        for (RatingStep& step : steps) {
            step.Round = rating.Rounds;
            for (const RatedSquare& square : step.Squares)
                Fill(v, square);
            rating.Level = std::max(rating.Level, step.Level);
            ++rating.Steps[step.Level];
            // The step is moved away, so its level and squares must be read before this.
            rating.Explained.push_back(std::move(step));
        }
    }
    // Level, Rounds and Steps keep what was reached even when the solve stopped early, so they
    // mean a finished rating only when Solved is true.
    rating.Solved = v.Empty == 0 && !v.Wrong;
    return rating;
}
