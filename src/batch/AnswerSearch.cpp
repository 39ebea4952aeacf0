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
#include "batch/AnswerSearch.h"
#include "platform/Cp437.h"
#include "puzzle/ClueCheck.h"
#include "puzzle/PuzzleState.h"
#include "puzzle/SetupBlock.h"
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <utility>

namespace {

using SearchClock = std::chrono::steady_clock;

struct AnswerRun {
    int Row, Start, Length;     // Start is the 1-based column of its first cell
    int Group;                  // the runs over the same columns
    std::vector<uint8_t> Codes; // per candidate, Length letters as column letter indices
    std::vector<const std::string*> WordOf; // candidate -> its word
    int Own;                                // the candidate the grid holds; -1 for none
};

struct AnswerState {
    int Rows, Columns;
    std::vector<std::string> Upper;                      // the grid in upper case, rows 1..R
    std::vector<std::string> Extra[MaxColumns + 1];      // the grid's words the book lacks
    std::vector<AnswerRun> Runs;                         // in row order
    std::vector<std::vector<int>> Groups;                // member runs, top to bottom
    std::vector<std::vector<int>> Covering;              // per column: the runs over it
    std::vector<std::vector<uint8_t>> Alphabet;          // per column: letter index -> byte
    int16_t LetterIndex[MaxColumns + 1][256];            // per column: byte -> letter index, -1
    int Remaining[MaxColumns + 1][MaxRows + 1];          // per column and letter index
    std::vector<std::vector<int>> Live;                  // per run: candidates still possible
    std::vector<int> Assigned;                           // per run: the candidate placed, -1 none
    std::vector<std::pair<int, std::vector<int>>> Trail; // replaced candidate lists
    std::vector<int> Stamp;                              // per run, for marking without clearing
    int StampNow;
    AnswerCount Total;
    long Nodes;
    bool Stopped;
    AnswerStop Stop;
    long CountCap;
    double TimeCap;
    SearchClock::time_point Started;
    std::vector<std::string> Alternative;
};

// The columns waiting to be narrowed.
struct ColumnQueue {
    std::vector<int> Pending;
    bool Queued[MaxColumns + 1];
};

void QueueColumn(ColumnQueue& queue, int j) {
    if (queue.Queued[j]) return;
    queue.Queued[j] = true;
    queue.Pending.push_back(j);
}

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

// The search's set-up, step by step: the grid in upper case, each column's
// letters and budget, the grid's own words the book lacks, the runs with
// their groups, each run's candidates, and the candidate lists to start from.
void ReadGrid(AnswerState& s, const std::string grid[]) {
    const char black = static_cast<char>(DelimiterChar);
    s.Upper.assign(static_cast<size_t>(s.Rows) + 1, std::string());
    for (int i = 1; i <= s.Rows; ++i) {
        std::string row(static_cast<size_t>(s.Columns), black);
        for (int j = 1; j <= s.Columns && j <= static_cast<int>(grid[i].size()); ++j)
            row[static_cast<size_t>(j - 1)] = static_cast<char>(
                Cp437Upper(static_cast<uint8_t>(grid[i][static_cast<size_t>(j - 1)])));
        s.Upper[static_cast<size_t>(i)] = row;
    }
}

void CountColumnLetters(AnswerState& s) {
    s.Alphabet.assign(static_cast<size_t>(s.Columns) + 1, {});
    for (int j = 1; j <= s.Columns; ++j) {
        std::fill(std::begin(s.LetterIndex[j]), std::end(s.LetterIndex[j]), -1);
        std::fill(std::begin(s.Remaining[j]), std::end(s.Remaining[j]), 0);
        for (int i = 1; i <= s.Rows; ++i) {
            auto c =
                static_cast<uint8_t>(s.Upper[static_cast<size_t>(i)][static_cast<size_t>(j - 1)]);
            if (c == DelimiterChar) continue;
            if (s.LetterIndex[j][c] < 0) {
                s.LetterIndex[j][c] =
                    static_cast<int16_t>(s.Alphabet[static_cast<size_t>(j)].size());
                s.Alphabet[static_cast<size_t>(j)].push_back(c);
            }
            s.Remaining[j][s.LetterIndex[j][c]]++;
        }
    }
}

// The grid's own words that the book lacks, by length, sorted, once each.
void CollectGridWords(AnswerState& s, const WordBook& book) {
    for (int i = 1; i <= s.Rows; ++i) {
        std::string rest = s.Upper[static_cast<size_t>(i)];
        std::string word;
        while (NextWord(rest, word)) {
            const std::vector<std::string>& bucket = book.ByLength[word.size()];
            if (!std::binary_search(bucket.begin(), bucket.end(), word))
                s.Extra[word.size()].push_back(word);
        }
    }
    for (std::vector<std::string>& extra : s.Extra) {
        std::sort(extra.begin(), extra.end());
        extra.erase(std::unique(extra.begin(), extra.end()), extra.end());
    }
}

// Adds word as a candidate of the run when each of its letters is one of its
// column's letters.
void OfferWord(const AnswerState& s, AnswerRun& run, const std::string& word,
               const std::string& own) {
    size_t before = run.Codes.size();
    for (int p = 0; p < run.Length; ++p) {
        int k = s.LetterIndex[run.Start + p][static_cast<uint8_t>(word[static_cast<size_t>(p)])];
        if (k < 0) {
            run.Codes.resize(before);
            return;
        }
        run.Codes.push_back(static_cast<uint8_t>(k));
    }
    if (word == own) run.Own = static_cast<int>(run.WordOf.size());
    run.WordOf.push_back(&word);
}

// The run's candidates: the book's words of its length that its columns'
// letters allow, found through the book's index (the words with each letter
// at each place), then the grid's own words the book lacks.
void FindCandidates(const AnswerState& s, AnswerRun& run, const WordBook& book) {
    const size_t length = static_cast<size_t>(run.Length);
    const std::string own =
        s.Upper[static_cast<size_t>(run.Row)].substr(static_cast<size_t>(run.Start - 1), length);
    const WordIndex& index = book.Index[length];
    if (index.Blocks > 0) {
        std::vector<uint64_t> allowed(index.Blocks, ~uint64_t{0});
        std::vector<uint64_t> here(index.Blocks);
        bool any = true;
        for (size_t p = 0; p < length && any; ++p) {
            std::fill(here.begin(), here.end(), 0);
            for (uint8_t letter : s.Alphabet[static_cast<size_t>(run.Start) + p]) {
                int32_t slot = index.Slot[p * 256 + letter];
                if (slot < 0) continue;
                const uint64_t* bits = &index.Bits[static_cast<size_t>(slot)];
                for (size_t b = 0; b < index.Blocks; ++b)
                    here[b] |= bits[b];
            }
            any = false;
            for (size_t b = 0; b < index.Blocks; ++b) {
                allowed[b] &= here[b];
                any = any || allowed[b] != 0;
            }
        }
        const std::vector<std::string>& bucket = book.ByLength[length];
        for (size_t b = 0; b < index.Blocks && any; ++b)
            for (uint64_t bits = allowed[b]; bits != 0; bits &= bits - 1) {
                size_t w = b * 64 + static_cast<size_t>(__builtin_ctzll(bits));
                if (w < bucket.size()) OfferWord(s, run, bucket[w], own);
            }
    }
    for (const std::string& word : s.Extra[length])
        OfferWord(s, run, word, own);
}

// The runs of letter cells of every row, each in the group of the runs over
// the same columns, and the runs over each column.
void FindRuns(AnswerState& s, const WordBook& book) {
    std::map<std::pair<int, int>, int> groupOf;
    s.Covering.assign(static_cast<size_t>(s.Columns) + 1, {});
    for (int i = 1; i <= s.Rows; ++i) {
        const std::string& row = s.Upper[static_cast<size_t>(i)];
        int j = 1;
        while (j <= s.Columns) {
            if (static_cast<uint8_t>(row[static_cast<size_t>(j - 1)]) == DelimiterChar) {
                ++j;
                continue;
            }
            int start = j;
            while (j <= s.Columns &&
                   static_cast<uint8_t>(row[static_cast<size_t>(j - 1)]) != DelimiterChar)
                ++j;
            AnswerRun run{i, start, j - start, 0, {}, {}, -1};
            auto key = std::make_pair(start, run.Length);
            auto found = groupOf.find(key);
            if (found == groupOf.end()) {
                found = groupOf.emplace(key, static_cast<int>(s.Groups.size())).first;
                s.Groups.emplace_back();
            }
            run.Group = found->second;
            FindCandidates(s, run, book);
            int index = static_cast<int>(s.Runs.size());
            s.Groups[static_cast<size_t>(run.Group)].push_back(index);
            for (int c = start; c < start + run.Length; ++c)
                s.Covering[static_cast<size_t>(c)].push_back(index);
            s.Runs.push_back(std::move(run));
        }
    }
}

// Every candidate possible, no word placed.
void StartLists(AnswerState& s) {
    s.Live.assign(s.Runs.size(), {});
    for (size_t r = 0; r < s.Runs.size(); ++r) {
        s.Live[r].resize(s.Runs[r].WordOf.size());
        for (size_t c = 0; c < s.Live[r].size(); ++c)
            s.Live[r][c] = static_cast<int>(c);
    }
    s.Assigned.assign(s.Runs.size(), -1);
    s.Stamp.assign(s.Runs.size(), 0);
    s.StampNow = 0;
}

void SetUp(AnswerState& s, const std::string grid[], const WordBook& book, bool withGridWords) {
    ReadGrid(s, grid);
    CountColumnLetters(s);
    if (withGridWords) CollectGridWords(s, book);
    FindRuns(s, book);
    StartLists(s);
}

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

// A complete filling in group order: counts it with all its orders, and keeps
// the first filling that is not the grid's own.
void RecordFilling(AnswerState& s) {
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

void Explore(AnswerState& s) {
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
    for (int c : options) {
        if ((++s.Nodes & 255) == 0 &&
            std::chrono::duration<double>(SearchClock::now() - s.Started).count() > s.TimeCap) {
            s.Stopped = true;
            s.Stop = StoppedAtTimeCap;
        }
        if (s.Stopped) return;
        size_t mark = s.Trail.size();
        if (PlaceWord(s, best, c)) Explore(s);
        UndoWord(s, best, c, mark);
        if (s.Stopped) return;
    }
}

// Counts the grid's own filling with the other orders of its words down the
// groups (the first of them kept as the alternative).
void RecordOwnClass(AnswerState& s) {
    AnswerCount orders = 1;
    for (const std::vector<int>& members : s.Groups) {
        std::vector<int> own;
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
    static AnswerState s; // large; one search at a time
    s = AnswerState();
    s.Rows = std::clamp(rows, 0, MaxRows);
    s.Columns = std::clamp(columns, 0, MaxColumns);
    s.CountCap = std::max(1L, limits.CountCap);
    s.TimeCap = limits.TimeCap;
    s.Started = SearchClock::now();
    s.Stop = SearchFinished;
    SetUp(s, grid, book, withGridWords);

    ColumnQueue queue{};
    for (int j = 1; j <= s.Columns; ++j)
        QueueColumn(queue, j);
    if (Propagate(s, queue)) {
        bool ownIsFilling = true;
        for (const AnswerRun& run : s.Runs)
            if (run.Own < 0) ownIsFilling = false;
        if (ownIsFilling)
            ExploreAroundOwn(s);
        else
            Explore(s);
    }

    AnswerReport report;
    report.Answers = s.Total;
    report.Stop = s.Stopped ? s.Stop : SearchFinished;
    report.Alternative = s.Alternative;
    report.Nodes = s.Nodes;
    report.Method = s.Nodes == 0 ? SettledByLetters : SettledBySearch;
    report.SolverCalls = 0;
    report.Seconds = std::chrono::duration<double>(SearchClock::now() - s.Started).count();
    return report;
}

bool AnswerIsUnique(const AnswerReport& report) {
    return report.Stop == SearchFinished && report.Answers == 1;
}

void AddToWordBook(WordBook& book, const std::vector<std::string>& words) {
    for (const std::string& w : words)
        if (!w.empty() && w.size() <= static_cast<size_t>(MaxColumns))
            book.ByLength[w.size()].push_back(Cp437UpperText(w));
    for (size_t length = 0; length < std::size(book.ByLength); ++length) {
        std::vector<std::string>& bucket = book.ByLength[length];
        std::sort(bucket.begin(), bucket.end());
        bucket.erase(std::unique(bucket.begin(), bucket.end()), bucket.end());
        WordIndex& index = book.Index[length];
        index.Blocks = (bucket.size() + 63) / 64;
        index.Slot.assign(length * 256, -1);
        index.Bits.clear();
        for (size_t w = 0; w < bucket.size(); ++w)
            for (size_t p = 0; p < length; ++p) {
                int32_t& slot = index.Slot[p * 256 + static_cast<uint8_t>(bucket[w][p])];
                if (slot < 0) {
                    slot = static_cast<int32_t>(index.Bits.size());
                    index.Bits.resize(index.Bits.size() + index.Blocks, 0);
                }
                index.Bits[static_cast<size_t>(slot) + w / 64] |= uint64_t{1} << (w % 64);
            }
    }
}
