// CountAnswers: a backtracking search over the runs of letter cells.
//
// What keeps it fast:
// - Each column's clue letters are a budget. A run's candidates are the words
//   of its length whose every letter is still in the budget of its column;
//   placing a word spends its letters, and when a letter of a column is spent
//   the candidates of the other runs over that column that need it are
//   dropped (the lists only shrink going down, so they are restored from a
//   trail going up).
// - The run with the fewest candidates left is filled next; a run left with
//   none ends the branch at once.
// - After each word, every column touched is narrowed as a whole: its empty
//   cells must take its remaining letters one to one, so a cell keeps only
//   the letters it has in some such matching, and the candidates that put
//   another letter there are dropped; a run so narrowed narrows its other
//   columns in turn, until nothing changes.
// - Runs over the same columns in different rows can swap their words without
//   touching any budget, so they are treated together: only fillings whose
//   words stand in list order down such a group are searched, and each counts
//   for all the distinct orders of its words.
#include "batch/AnswerState.h"
#include "platform/cp437/Cp437.h"
#include "puzzle/ClueCheck.h"
#include "puzzle/PuzzleState.h"
#include "puzzle/SetupBlock.h"
#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>

namespace {

void QueueColumn(ColumnQueue& queue, int j) {
    if (queue.Queued[j]) return;
    queue.Queued[j] = true;
    queue.Pending.push_back(j);
}

} // namespace

// The number of distinct orders of a group's words: k! / (m1! m2! ...),
// exactly (it reaches 10^36 and more on long quotes of short words).
AnswerCount DistinctOrders(std::vector<int> ids) {
    std::sort(ids.begin(), ids.end());
    AnswerCount orders = 1;
    unsigned long placed = 0;
    for (size_t i = 0; i < ids.size();) {
        size_t j = i;
        while (j < ids.size() && ids[j] == ids[i])
            ++j;
        const unsigned long same = j - i;
        AnswerCount choose;
        mpz_bin_uiui(choose.get_mpz_t(), placed + same, same);
        orders *= choose;
        placed += same;
        i = j;
    }
    return orders;
}

namespace {

// Kuhn's matching of a column's empty cells to its remaining letters.
bool Augment(int cell, const uint32_t adjacency[], int slotOwner[], uint32_t& seen) {
    uint32_t options = adjacency[cell] & ~seen;
    while (options != 0) {
        int slot = __builtin_ctz(options);
        options &= options - 1;
        seen |= 1u << slot;
        if (slotOwner[slot] < 0 || Augment(slotOwner[slot], adjacency, slotOwner, seen)) {
            slotOwner[slot] = cell;
            return true;
        }
    }
    return false;
}

// Replaces run q's candidates by those kept, keeping the old list on the
// trail, and queues the columns of the run. False when none is left.
bool NarrowRun(AnswerState& s, int q, std::vector<int>&& kept, ColumnQueue& queue) {
    if (kept.size() == s.Live[q].size()) return true;
    if (kept.empty()) return false;
    s.Trail.emplace_back(q, std::move(s.Live[q]));
    s.Live[q] = std::move(kept);
    const AnswerRun& run = s.Runs[q];
    for (int p = 0; p < run.Length; ++p)
        QueueColumn(queue, run.Start + p);
    return true;
}

// Column j as a whole: its empty cells must take its remaining letters one to
// one. A matching of cells to letters shows that they can; then a cell keeps
// only the letters it has in some such matching (moving cell c from letter a
// to b needs a chain of other cells moving b -> ... -> a), and the candidates
// of its run that put another letter there are dropped. False when the column
// cannot be filled.
bool NarrowColumn(AnswerState& s, int j, ColumnQueue& queue) {
    int cellRun[MaxRows + 1];
    uint32_t cellLetters[MaxRows + 1];
    int cells = 0;
    for (int r : s.Covering[j]) {
        if (s.Assigned[r] >= 0) continue;
        const AnswerRun& run = s.Runs[r];
        int p = j - run.Start;
        uint32_t mask = 0;
        for (int c : s.Live[r])
            mask |= 1u << run.Codes[static_cast<size_t>(c) * run.Length + p];
        if (mask == 0 || cells >= MaxRows) return false;
        cellRun[cells] = r;
        cellLetters[cells++] = mask;
    }
    // One slot per remaining letter unit.
    int slotLetter[MaxRows + 1];
    int slots = 0;
    const int letters = static_cast<int>(s.Alphabet[j].size());
    for (int k = 0; k < letters; ++k)
        for (int n = 0; n < s.Remaining[j][k] && slots < MaxRows; ++n)
            slotLetter[slots++] = k;
    if (slots != cells) return false;
    if (cells == 0) return true;
    uint32_t adjacency[MaxRows + 1];
    for (int c = 0; c < cells; ++c) {
        adjacency[c] = 0;
        for (int t = 0; t < slots; ++t)
            if (cellLetters[c] & (1u << slotLetter[t])) adjacency[c] |= 1u << t;
    }
    int slotOwner[MaxRows + 1];
    std::fill(slotOwner, slotOwner + slots, -1);
    for (int c = 0; c < cells; ++c) {
        uint32_t seen = 0;
        if (!Augment(c, adjacency, slotOwner, seen)) return false;
    }
    int matched[MaxRows + 1];
    for (int t = 0; t < slots; ++t)
        matched[slotOwner[t]] = slotLetter[t];
    // reach[a]: the letters reachable from a by cells moving on.
    uint32_t reach[MaxRows + 1] = {};
    for (int c = 0; c < cells; ++c)
        reach[matched[c]] |= cellLetters[c] & ~(1u << matched[c]);
    for (int m = 0; m < letters; ++m)
        for (int a = 0; a < letters; ++a)
            if (reach[a] & (1u << m)) reach[a] |= reach[m];
    for (int c = 0; c < cells; ++c) {
        uint32_t allowed = 1u << matched[c];
        uint32_t others = cellLetters[c] & ~allowed;
        while (others != 0) {
            int b = __builtin_ctz(others);
            others &= others - 1;
            if (reach[b] & (1u << matched[c])) allowed |= 1u << b;
        }
        if (allowed == cellLetters[c]) continue;
        int q = cellRun[c];
        const AnswerRun& run = s.Runs[q];
        int p = j - run.Start;
        std::vector<int> kept;
        kept.reserve(s.Live[q].size());
        for (int y : s.Live[q])
            if (allowed & (1u << run.Codes[static_cast<size_t>(y) * run.Length + p]))
                kept.push_back(y);
        if (!NarrowRun(s, q, std::move(kept), queue)) return false;
    }
    return true;
}

// Narrows the queued columns until none changes any more.
bool Propagate(AnswerState& s, ColumnQueue& queue) {
    while (!queue.Pending.empty()) {
        int j = queue.Pending.back();
        queue.Pending.pop_back();
        queue.Queued[j] = false;
        if (!NarrowColumn(s, j, queue)) return false;
    }
    return true;
}

// Places candidate c in run r: spends its letters, drops the candidates that
// can no longer be placed, and checks the columns concerned. False when the
// branch is dead; the caller undoes the placing in either case.
bool PlaceWord(AnswerState& s, int r, int c) {
    const AnswerRun& run = s.Runs[r];
    s.Assigned[r] = c;
    std::pair<int, int> spent[MaxColumns];
    int spentCount = 0;
    for (int p = 0; p < run.Length; ++p) {
        int j = run.Start + p;
        int k = run.Codes[static_cast<size_t>(c) * run.Length + p];
        if (--s.Remaining[j][k] == 0) spent[spentCount++] = {j, k};
    }

    ++s.StampNow;
    std::vector<int> affected;
    for (int t = 0; t < spentCount; ++t)
        for (int q : s.Covering[spent[t].first])
            if (s.Assigned[q] < 0 && s.Stamp[q] != s.StampNow) {
                s.Stamp[q] = s.StampNow;
                affected.push_back(q);
            }
    const std::vector<int>& mates = s.Groups[run.Group];
    bool grouped = mates.size() > 1;
    if (grouped)
        for (int q : mates)
            if (s.Assigned[q] < 0 && s.Stamp[q] != s.StampNow) {
                s.Stamp[q] = s.StampNow;
                affected.push_back(q);
            }

    ColumnQueue queue{};
    for (int p = 0; p < run.Length; ++p)
        QueueColumn(queue, run.Start + p);
    for (int q : affected) {
        const AnswerRun& other = s.Runs[q];
        bool mate = grouped && other.Group == run.Group;
        bool above = mate && other.Row < run.Row; // its word must not come after c
        std::vector<int> kept;
        kept.reserve(s.Live[q].size());
        for (int y : s.Live[q]) {
            if (mate && (above ? y > c : y < c)) continue;
            bool possible = true;
            for (int t = 0; t < spentCount && possible; ++t) {
                int p = spent[t].first - other.Start;
                if (p >= 0 && p < other.Length &&
                    other.Codes[static_cast<size_t>(y) * other.Length + p] == spent[t].second)
                    possible = false;
            }
            if (possible) kept.push_back(y);
        }
        if (!NarrowRun(s, q, std::move(kept), queue)) return false;
    }
    return Propagate(s, queue);
}

void UndoWord(AnswerState& s, int r, int c, size_t trailMark) {
    const AnswerRun& run = s.Runs[r];
    for (int p = 0; p < run.Length; ++p)
        s.Remaining[run.Start + p][run.Codes[static_cast<size_t>(c) * run.Length + p]]++;
    while (s.Trail.size() > trailMark) {
        s.Live[s.Trail.back().first] = std::move(s.Trail.back().second);
        s.Trail.pop_back();
    }
    s.Assigned[r] = -1;
}

} // namespace

std::vector<std::string> Filling(const AnswerState& s, const std::vector<int>& chosen) {
    std::vector<std::string> rows = s.Upper;
    for (size_t r = 0; r < s.Runs.size(); ++r) {
        const AnswerRun& run = s.Runs[r];
        if (chosen[r] < 0) continue;
        rows[run.Row].replace(static_cast<size_t>(run.Start - 1), static_cast<size_t>(run.Length),
                              *run.WordOf[chosen[r]]);
    }
    return rows;
}

namespace {

// A complete filling in group order: counts it with all its orders, and keeps
// the first filling that is not the grid's own.
void RecordFilling(AnswerState& s) {
    if (s.OtherOnly && OnlyQuoteWords(s, s.Assigned)) return;
    AnswerCount orders = 1;
    bool holdsOwn = true;
    int swapGroup = -1;
    for (size_t g = 0; g < s.Groups.size(); ++g) {
        std::vector<int> ids;
        std::vector<int> own;
        for (int r : s.Groups[g]) {
            ids.push_back(s.Assigned[r]);
            own.push_back(s.Runs[r].Own);
        }
        orders *= DistinctOrders(ids);
        std::sort(ids.begin(), ids.end());
        std::sort(own.begin(), own.end());
        if (ids != own) holdsOwn = false;
        if (swapGroup < 0 && ids.front() != ids.back()) swapGroup = static_cast<int>(g);
    }
    s.Total += orders;
    if (s.Alternative.empty()) {
        if (!holdsOwn) {
            s.Alternative = Filling(s, s.Assigned);
        } else if (orders > 1 && swapGroup >= 0) {
            // The grid's own words in another order down one group.
            std::vector<int> chosen(s.Runs.size());
            for (size_t r = 0; r < s.Runs.size(); ++r)
                chosen[r] = s.Runs[r].Own;
            const std::vector<int>& members = s.Groups[static_cast<size_t>(swapGroup)];
            for (size_t a = 1; a < members.size(); ++a)
                if (chosen[members[a]] != chosen[members[0]]) {
                    std::swap(chosen[members[0]], chosen[members[a]]);
                    break;
                }
            s.Alternative = Filling(s, chosen);
        }
    }
    if (s.Total > s.CountCap) {
        s.Stopped = true;
        s.Stop = StoppedAtCountCap;
    }
}

// Counting other readings only: true when none can lie below this point, as
// every word placed is the quote's and so is every candidate left.
bool NoOtherBelow(const AnswerState& s) {
    for (size_t r = 0; r < s.Runs.size(); ++r) {
        if (s.Assigned[r] >= 0) {
            if (!s.QuoteWord[r][static_cast<size_t>(s.Assigned[r])]) return false;
            continue;
        }
        for (int c : s.Live[r])
            if (!s.QuoteWord[r][static_cast<size_t>(c)]) return false;
    }
    return true;
}

void Explore(AnswerState& s) {
    if (s.OtherOnly && NoOtherBelow(s)) return;
    int best = -1;
    size_t fewest = SIZE_MAX;
    for (size_t r = 0; r < s.Runs.size(); ++r) {
        if (s.Assigned[r] >= 0) continue;
        size_t n = s.Live[r].size();
        if (n < fewest || (n == fewest && s.Runs[r].Length > s.Runs[best].Length)) {
            fewest = n;
            best = static_cast<int>(r);
        }
    }
    if (best < 0) {
        RecordFilling(s);
        return;
    }
    if (fewest == 0) return;
    // The grid's own word first: the search then strays from the grid's own
    // filling as little as it can, which finds nearby alternatives soonest.
    std::vector<int> options = s.Live[best];
    auto own = std::find(options.begin(), options.end(), s.Runs[best].Own);
    if (own != options.end()) std::rotate(options.begin(), own, own + 1);
    // Looking for other readings, the words that are not the quote's first.
    if (s.OtherOnly)
        std::stable_partition(options.begin(), options.end(), [&](int c) {
            return !s.QuoteWord[static_cast<size_t>(best)][static_cast<size_t>(c)];
        });
    for (int c : options) {
        if ((++s.Nodes & 255) == 0 &&
            std::chrono::duration<double>(SearchClock::now() - s.Started).count() > s.TimeCap) {
            s.Stopped = true;
            s.Stop = StoppedAtTimeCap;
        }
        if (s.Nodes > s.SearchWords) {
            s.Stopped = true;
            s.OutOfWords = true;
        }
        if (s.Stopped) return;
        size_t mark = s.Trail.size();
        if (PlaceWord(s, best, c)) Explore(s);
        UndoWord(s, best, c, mark);
        if (s.Stopped) return;
    }
}

} // namespace

void RecordOwnClass(AnswerState& s) {
    if (s.OtherOnly) return;
    AnswerCount orders = 1;
    for (const std::vector<int>& members : s.Groups) {
        std::vector<int> own;
        own.reserve(members.size());
        for (int r : members)
            own.push_back(s.Runs[r].Own);
        orders *= DistinctOrders(own);
    }
    std::vector<int> saved = s.Assigned;
    for (size_t r = 0; r < s.Runs.size(); ++r)
        s.Assigned[r] = s.Runs[r].Own;
    if (orders > 1) {
        RecordFilling(s);
    } else {
        s.Total += 1;
        if (s.Total > s.CountCap) {
            s.Stopped = true;
            s.Stop = StoppedAtCountCap;
        }
    }
    s.Assigned = saved;
}

namespace {

// The whole search as a sum of small ones. Take the groups in turn and, in a
// group, its runs top to bottom, with the grid's own words in list order
// standing in for the group's (the order the search keeps). Every filling but
// the grid's own class differs from it first at one such run: the search for
// that run keeps the runs before it at the grid's words and bars the grid's
// word from it. Those searches share no filling and together miss none, and
// with so much fixed each is quick; they go from the most constrained runs
// to the least.
void ExploreAroundOwn(AnswerState& s) {
    RecordOwnClass(s);
    std::vector<int> order(s.Groups.size());
    for (size_t g = 0; g < order.size(); ++g)
        order[g] = static_cast<int>(g);
    auto choices = [&s](int g) { return s.Live[s.Groups[g].front()].size(); };
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return choices(a) < choices(b); });
    const size_t outer = s.Trail.size();
    for (int g : order) {
        const std::vector<int>& members = s.Groups[g];
        std::vector<int> own;
        own.reserve(members.size());
        for (int r : members)
            own.push_back(s.Runs[r].Own);
        std::sort(own.begin(), own.end());
        for (size_t i = 0; i < members.size() && !s.Stopped; ++i) {
            int r = members[i];
            int floor = i > 0 ? own[i - 1] : -1; // the list order down the group
            size_t mark = s.Trail.size();
            std::vector<int> kept;
            for (int y : s.Live[r])
                if (y != own[i] && y >= floor) kept.push_back(y);
            ColumnQueue queue{};
            if (!kept.empty() && NarrowRun(s, r, std::move(kept), queue) && Propagate(s, queue))
                Explore(s);
            while (s.Trail.size() > mark) {
                s.Live[s.Trail.back().first] = std::move(s.Trail.back().second);
                s.Trail.pop_back();
            }
            if (s.Stopped) break;
            ColumnQueue fixed{};
            if (!NarrowRun(s, r, std::vector<int>{own[i]}, fixed) || !Propagate(s, fixed)) {
                s.Stopped = true; // cannot happen: the grid's own filling fits
                s.Stop = SearchFinished;
            }
        }
        if (s.Stopped) break;
    }
    while (s.Trail.size() > outer) {
        s.Live[s.Trail.back().first] = std::move(s.Trail.back().second);
        s.Trail.pop_back();
    }
}

} // namespace

AnswerReport CountAnswers(const std::string grid[], int rows, int columns, const WordBook& book,
                          const AnswerLimits& limits, bool withGridWords) {
    // The record is large (its tables are per column), so it lives on the
    // heap, one per search.
    auto record = std::make_unique<AnswerState>();
    AnswerState& s = *record;
    s.Rows = std::clamp(rows, 0, MaxRows);
    s.Columns = std::clamp(columns, 0, MaxColumns);
    // Counting other readings only, a cap of 0 stops at the first.
    s.CountCap = std::max(limits.OtherReadingsOnly ? 0L : 1L, limits.CountCap);
    s.TimeCap = limits.TimeCap;
    s.SearchWords = limits.SearchWords;
    s.Started = SearchClock::now();
    s.Stop = SearchFinished;
    s.OtherOnly = limits.OtherReadingsOnly;
    SetUpSearch(s, grid, book, withGridWords);
    if (s.OtherOnly) MarkQuoteWords(s);

    ColumnQueue queue{};
    for (int j = 1; j <= s.Columns; ++j)
        QueueColumn(queue, j);
    if (Propagate(s, queue)) {
        bool ownIsFilling = true;
        for (const AnswerRun& run : s.Runs)
            if (run.Own < 0) ownIsFilling = false;
        if (!ownIsFilling) {
            s.SearchWords = LONG_MAX; // the solver's count starts from the grid's own
            Explore(s);
        } else {
            ExploreAroundOwn(s);
            if (s.OutOfWords) {
                // A hard grid: count again with the solver.
                s.Total = 0;
                s.Alternative.clear();
                s.Stopped = false;
                s.Stop = SearchFinished;
                s.BySolver = true;
                CountWithSolver(s);
            }
        }
    }

    AnswerReport report;
    report.Answers = s.Total;
    report.Stop = s.Stopped ? s.Stop : SearchFinished;
    report.Alternative = s.Alternative;
    report.Nodes = s.Nodes;
    report.Method = s.BySolver     ? SettledBySolver
                    : s.Nodes == 0 ? SettledByLetters
                                   : SettledBySearch;
    report.SolverCalls = s.SolverCalls;
    report.Seconds = SearchSeconds(s);
    return report;
}

double SearchSeconds(const AnswerState& s) {
    return std::chrono::duration<double>(SearchClock::now() - s.Started).count();
}

bool AnswerIsUnique(const AnswerReport& report) {
    return report.Stop == SearchFinished && report.Answers == 1;
}

bool NoOtherReading(const AnswerReport& report) {
    return report.Stop == SearchFinished && report.Answers == 0;
}

std::vector<std::string> WordsOfRows(const std::vector<std::string>& rows) {
    std::vector<std::string> words;
    for (size_t i = 1; i < rows.size(); ++i) {
        std::string rest = rows[i];
        std::string word;
        while (NextWord(rest, word))
            words.push_back(word);
    }
    return words;
}

void MarkQuoteWords(AnswerState& s) {
    std::vector<std::string> own = WordsOfRows(s.Upper);
    std::sort(own.begin(), own.end());
    s.QuoteWord.assign(s.Runs.size(), {});
    for (size_t r = 0; r < s.Runs.size(); ++r) {
        const AnswerRun& run = s.Runs[r];
        s.QuoteWord[r].assign(run.WordOf.size(), false);
        for (size_t c = 0; c < run.WordOf.size(); ++c)
            s.QuoteWord[r][c] = std::binary_search(own.begin(), own.end(), *run.WordOf[c]);
    }
}

bool OnlyQuoteWords(const AnswerState& s, const std::vector<int>& chosen) {
    for (size_t r = 0; r < chosen.size(); ++r)
        if (chosen[r] >= 0 && !s.QuoteWord[r][static_cast<size_t>(chosen[r])]) return false;
    return true;
}
