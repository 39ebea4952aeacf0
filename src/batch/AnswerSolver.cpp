// CountWithSolver: the fillings of a hard grid counted with the CaDiCaL SAT
// solver, used incrementally. The encoding, on the candidate lists the set-up
// and the first narrowing left:
// - a variable per run and candidate word, at least one per run, each
//   implying its letters (two words of a run differ in some cell, so the
//   cells keep a run to one word);
// - a variable per cell and letter of its column, at most one per cell, each
//   implying some candidate with that letter there;
// - per column and letter, at most as many cells as the column has of it (so,
//   every cell taking one letter, exactly as many);
// - down a group of runs over the same columns, word numbers that never fall,
//   so that each class of swaps has one member: its count is the number of
//   distinct orders of its words, as in the backtracking search.
// The grid's own class is counted first and barred; each solution then counts
// its class and is barred in turn, until none is left, the count passes the
// cap, or the time cap ends the solver's work.
#include "batch/AnswerState.h"
#include <algorithm>
#include <cadical.hpp>

namespace {

// Stops the solver at the time cap.
struct TimeCapStop : CaDiCaL::Terminator {
    const AnswerState* Search = nullptr;
    bool terminate() override { return SearchSeconds(*Search) > Search->TimeCap; }
};

struct Encoding {
    CaDiCaL::Solver Solver;
    int Variables = 0;
    std::vector<std::vector<int>> Word; // per run and candidate: its variable, 0 if not live
};

int NewVariable(Encoding& e) {
    return ++e.Variables;
}

void AddClause(Encoding& e, const std::vector<int>& literals) {
    for (int literal : literals)
        e.Solver.add(literal);
    e.Solver.add(0);
}

// At most bound of the literals true: a sequential counter (Sinz), whose
// variable sum[i][t] says that at least t + 1 of the first i + 1 are true.
void AtMost(Encoding& e, const std::vector<int>& x, int bound) {
    const size_t n = x.size();
    if (bound < 0) { // never: no assignment has fewer than none
        AddClause(e, {});
        return;
    }
    if (static_cast<int>(n) <= bound) return;
    if (bound == 0) {
        for (int literal : x)
            AddClause(e, {-literal});
        return;
    }
    const size_t k = static_cast<size_t>(bound);
    std::vector<std::vector<int>> sum(n - 1, std::vector<int>(k));
    for (auto& row : sum)
        for (int& v : row)
            v = NewVariable(e);
    AddClause(e, {-x[0], sum[0][0]});
    for (size_t t = 1; t < k; ++t)
        AddClause(e, {-sum[0][t]});
    for (size_t i = 1; i + 1 < n; ++i) {
        AddClause(e, {-x[i], sum[i][0]});
        AddClause(e, {-sum[i - 1][0], sum[i][0]});
        for (size_t t = 1; t < k; ++t) {
            AddClause(e, {-x[i], -sum[i - 1][t - 1], sum[i][t]});
            AddClause(e, {-sum[i - 1][t], sum[i][t]});
        }
        AddClause(e, {-x[i], -sum[i - 1][k - 1]});
    }
    AddClause(e, {-x[n - 1], -sum[n - 2][k - 1]});
}

// The run's words: one variable each, at least one of them.
void EncodeWords(Encoding& e, const AnswerState& s) {
    e.Word.assign(s.Runs.size(), {});
    for (size_t r = 0; r < s.Runs.size(); ++r) {
        e.Word[r].assign(s.Runs[r].WordOf.size(), 0);
        std::vector<int> some;
        for (int c : s.Live[r]) {
            e.Word[r][static_cast<size_t>(c)] = NewVariable(e);
            some.push_back(e.Word[r][static_cast<size_t>(c)]);
        }
        AddClause(e, some);
    }
}

// The cells: a variable per letter a cell can take, at most one per cell,
// tied both ways to the words; then the letter counts of each column.
void EncodeCells(Encoding& e, const AnswerState& s) {
    // per column, per letter index: the cells' variables for that letter
    std::vector<std::vector<std::vector<int>>> byColumn(static_cast<size_t>(s.Columns) + 1);
    for (int j = 1; j <= s.Columns; ++j)
        byColumn[static_cast<size_t>(j)].resize(s.Alphabet[static_cast<size_t>(j)].size());
    for (size_t r = 0; r < s.Runs.size(); ++r) {
        const AnswerRun& run = s.Runs[r];
        for (int p = 0; p < run.Length; ++p) {
            const size_t j = static_cast<size_t>(run.Start + p);
            std::vector<std::vector<int>> wordsWith(s.Alphabet[j].size());
            for (int c : s.Live[r])
                wordsWith[run.Codes[static_cast<size_t>(c) * static_cast<size_t>(run.Length) +
                                    static_cast<size_t>(p)]]
                    .push_back(e.Word[r][static_cast<size_t>(c)]);
            std::vector<int> letters;
            for (size_t k = 0; k < wordsWith.size(); ++k) {
                if (wordsWith[k].empty()) continue;
                int x = NewVariable(e);
                letters.push_back(x);
                byColumn[j][k].push_back(x);
                for (int w : wordsWith[k])
                    AddClause(e, {-w, x});
                std::vector<int> because = wordsWith[k];
                because.push_back(-x);
                AddClause(e, because);
            }
            for (size_t a = 0; a < letters.size(); ++a)
                for (size_t b = a + 1; b < letters.size(); ++b)
                    AddClause(e, {-letters[a], -letters[b]});
        }
    }
    for (int j = 1; j <= s.Columns; ++j)
        for (size_t k = 0; k < byColumn[static_cast<size_t>(j)].size(); ++k) {
            const std::vector<int>& cells = byColumn[static_cast<size_t>(j)][k];
            AtMost(e, cells, s.Remaining[j][k]);
            // And at least as many: implied, as every cell takes a letter,
            // but said outright the solver counts instead of searching
            // (without it, proving that a column's letters cannot be
            // placed is a pigeonhole argument, slow for the solver).
            std::vector<int> without;
            without.reserve(cells.size());
            for (int x : cells)
                without.push_back(-x);
            AtMost(e, without, static_cast<int>(cells.size()) - s.Remaining[j][k]);
        }
}

// Down each group the word numbers never fall: a variable upTo[i] per live
// candidate of the upper run says that its word is one of the first i + 1.
void EncodeGroupOrder(Encoding& e, const AnswerState& s) {
    for (const std::vector<int>& members : s.Groups)
        for (size_t a = 0; a + 1 < members.size(); ++a) {
            const size_t upper = static_cast<size_t>(members[a]);
            const size_t lower = static_cast<size_t>(members[a + 1]);
            std::vector<int> live = s.Live[upper];
            std::sort(live.begin(), live.end());
            std::vector<int> upTo(live.size());
            for (size_t i = 0; i < live.size(); ++i) {
                upTo[i] = NewVariable(e);
                int word = e.Word[upper][static_cast<size_t>(live[i])];
                if (i == 0)
                    AddClause(e, {-upTo[i], word});
                else
                    AddClause(e, {-upTo[i], upTo[i - 1], word});
            }
            for (int c : s.Live[lower]) {
                int word = e.Word[lower][static_cast<size_t>(c)];
                auto above = std::upper_bound(live.begin(), live.end(), c);
                if (above == live.begin())
                    AddClause(e, {-word});
                else
                    AddClause(e, {-word, upTo[static_cast<size_t>(above - live.begin()) - 1]});
            }
        }
}

// Bars the filling whose runs hold the chosen candidates.
void Bar(Encoding& e, const std::vector<int>& chosen) {
    std::vector<int> clause;
    for (size_t r = 0; r < chosen.size(); ++r)
        if (chosen[r] >= 0 && e.Word[r][static_cast<size_t>(chosen[r])] != 0)
            clause.push_back(-e.Word[r][static_cast<size_t>(chosen[r])]);
    AddClause(e, clause);
}

// The grid's own words in word order down each group: its class's member.
std::vector<int> OwnInOrder(const AnswerState& s) {
    std::vector<int> chosen(s.Runs.size(), -1);
    for (const std::vector<int>& members : s.Groups) {
        std::vector<int> own;
        own.reserve(members.size());
        for (int r : members)
            own.push_back(s.Runs[static_cast<size_t>(r)].Own);
        std::sort(own.begin(), own.end());
        for (size_t i = 0; i < members.size(); ++i)
            chosen[static_cast<size_t>(members[i])] = own[i];
    }
    return chosen;
}

} // namespace

namespace {

// The count is taken in passes, each a solver call (or more, one per filling
// found) under assumptions that hold some runs to words.
//
// Counting other readings only, the solutions are taken apart by the first
// run that holds a word not the quote's: one search per such run, with the
// runs before it held to the quote's words. Each search is narrow, where one
// search for "some run somewhere" is slow to prove that there is none.
struct OtherFocus {
    std::vector<int> Other; // per run: a variable that makes it hold a word not the quote's
    std::vector<int> Quote; // and one that makes it hold one of the quote's words
};

OtherFocus EncodeOtherFocus(Encoding& e, const AnswerState& s) {
    OtherFocus focus;
    focus.Other.assign(s.Runs.size(), 0);
    focus.Quote.assign(s.Runs.size(), 0);
    for (size_t r = 0; r < s.Runs.size(); ++r) {
        std::vector<int> other, quote;
        for (int c : s.Live[r])
            (s.QuoteWord[r][static_cast<size_t>(c)] ? quote : other)
                .push_back(e.Word[r][static_cast<size_t>(c)]);
        if (other.empty()) continue;
        focus.Other[r] = NewVariable(e);
        other.insert(other.begin(), -focus.Other[r]);
        AddClause(e, other);
        focus.Quote[r] = NewVariable(e);
        quote.insert(quote.begin(), -focus.Quote[r]);
        AddClause(e, quote);
    }
    return focus;
}

// The passes of the other readings: one per run that can hold a word not the
// quote's, the runs before it held to the quote's words.
std::vector<std::vector<int>> OtherPasses(const OtherFocus& focus, size_t runs) {
    std::vector<std::vector<int>> passes;
    for (size_t r = 0; r < runs; ++r) {
        if (focus.Other[r] == 0) continue;
        std::vector<int> pass{focus.Other[r]};
        for (size_t q = 0; q < r; ++q)
            if (focus.Quote[q] != 0) pass.push_back(focus.Quote[q]);
        passes.push_back(pass);
    }
    return passes;
}

// The passes of the whole count, as the backtracking search splits it: the
// groups from the fewest candidates to the most and, in a group, its runs
// top to bottom, each with the grid's own words in list order. A filling
// other than the grid's own class first differs from that at one such run:
// its pass holds the runs before it to their words and bars that run's.
// The passes share no filling, miss none, and each is narrow.
std::vector<std::vector<int>> PassesAroundOwn(const Encoding& e, const AnswerState& s) {
    std::vector<size_t> order(s.Groups.size());
    for (size_t g = 0; g < order.size(); ++g)
        order[g] = g;
    auto choices = [&s](size_t g) {
        return s.Live[static_cast<size_t>(s.Groups[g].front())].size();
    };
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return choices(a) < choices(b); });
    const std::vector<int> own = OwnInOrder(s);
    std::vector<std::vector<int>> passes;
    std::vector<int> held;
    for (size_t g : order)
        for (int member : s.Groups[g]) {
            const size_t r = static_cast<size_t>(member);
            const int word = e.Word[r][static_cast<size_t>(own[r])];
            if (word == 0) continue; // cannot happen: the grid's own filling fits
            std::vector<int> pass = held;
            pass.push_back(-word);
            passes.push_back(pass);
            held.push_back(word);
        }
    return passes;
}

// The conflicts the brief look for any other reading may take.
constexpr int BriefConflicts = 20000;

} // namespace

void CountWithSolver(AnswerState& s) {
    RecordOwnClass(s);
    if (s.Stopped) return;
    Encoding e;
    EncodeWords(e, s);
    EncodeCells(e, s);
    EncodeGroupOrder(e, s);
    Bar(e, OwnInOrder(s));
    std::vector<std::vector<int>> passes =
        s.OtherOnly ? OtherPasses(EncodeOtherFocus(e, s), s.Runs.size()) : PassesAroundOwn(e, s);
    // Other readings are first looked for all at once, briefly: where there
    // are some, that finds one soonest; the passes then finish the count.
    size_t brief = passes.size();
    if (s.OtherOnly && !passes.empty()) {
        std::vector<int> some{NewVariable(e)};
        std::vector<int> clause{-some[0]};
        for (size_t r = 0; r < s.Runs.size(); ++r)
            for (int c : s.Live[r])
                if (!s.QuoteWord[r][static_cast<size_t>(c)])
                    clause.push_back(e.Word[r][static_cast<size_t>(c)]);
        AddClause(e, clause);
        passes.insert(passes.begin(), some);
        brief = 0;
    }
    TimeCapStop stop;
    stop.Search = &s;
    e.Solver.connect_terminator(&stop);
    std::vector<int> chosen(s.Runs.size());
    size_t pass = 0;
    while (pass < passes.size()) {
        if (SearchSeconds(s) > s.TimeCap) {
            s.Stopped = true;
            s.Stop = StoppedAtTimeCap;
            break;
        }
        for (int literal : passes[pass])
            e.Solver.assume(literal);
        if (pass == brief) e.Solver.limit("conflicts", BriefConflicts);
        ++s.SolverCalls;
        int result = e.Solver.solve();
        if (result == 20 || (result == 0 && pass == brief && SearchSeconds(s) <= s.TimeCap)) {
            ++pass; // no other filling in this pass (or none found briefly)
            continue;
        }
        if (result != 10) {
            s.Stopped = true;
            s.Stop = StoppedAtTimeCap;
            break;
        }
        AnswerCount orders = 1;
        for (size_t r = 0; r < s.Runs.size(); ++r) {
            chosen[r] = -1;
            for (int c : s.Live[r])
                if (e.Solver.val(e.Word[r][static_cast<size_t>(c)]) > 0) chosen[r] = c;
        }
        for (const std::vector<int>& members : s.Groups) {
            std::vector<int> ids;
            ids.reserve(members.size());
            for (int r : members)
                ids.push_back(chosen[static_cast<size_t>(r)]);
            orders *= DistinctOrders(ids);
        }
        s.Total += orders;
        if (s.Alternative.empty()) s.Alternative = Filling(s, chosen);
        if (s.Total > s.CountCap) {
            s.Stopped = true;
            s.Stop = StoppedAtCountCap;
            break;
        }
        Bar(e, chosen);
    }
    e.Solver.disconnect_terminator();
}
