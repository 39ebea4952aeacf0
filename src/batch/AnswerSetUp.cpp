// The answer search's set-up, and the word book's index.
#include "batch/AnswerState.h"
#include "platform/cp437/Cp437.h"
#include "puzzle/ClueCheck.h"
#include "puzzle/SetupBlock.h"
#include <algorithm>
#include <map>

namespace {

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
            if (!BookHas(book, word)) s.Extra[word.size()].push_back(word);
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
        // The places in order of fewest letters first; after the first, only
        // the blocks still holding a word are worked on.
        std::vector<size_t> places(length);
        for (size_t p = 0; p < length; ++p)
            places[p] = p;
        auto letters = [&](size_t p) {
            return s.Alphabet[static_cast<size_t>(run.Start) + p].size();
        };
        std::stable_sort(places.begin(), places.end(),
                         [&](size_t a, size_t b) { return letters(a) < letters(b); });
        std::vector<uint64_t> allowed(index.Blocks, 0);
        std::vector<uint32_t> live;
        for (size_t n = 0; n < length; ++n) {
            const size_t p = places[n];
            const uint64_t* sets[MaxRows + 1];
            size_t count = 0;
            for (uint8_t letter : s.Alphabet[static_cast<size_t>(run.Start) + p]) {
                int32_t slot = index.Slot[p * 256 + letter];
                if (slot >= 0 && count <= static_cast<size_t>(MaxRows))
                    sets[count++] = &index.Bits[static_cast<size_t>(slot)];
            }
            if (n == 0) {
                for (size_t b = 0; b < index.Blocks; ++b) {
                    uint64_t here = 0;
                    for (size_t t = 0; t < count; ++t)
                        here |= sets[t][b];
                    allowed[b] = here;
                    if (here != 0) live.push_back(static_cast<uint32_t>(b));
                }
            } else {
                size_t kept = 0;
                for (uint32_t b : live) {
                    uint64_t here = 0;
                    for (size_t t = 0; t < count; ++t)
                        here |= sets[t][b];
                    allowed[b] &= here;
                    if (allowed[b] != 0) live[kept++] = b;
                }
                live.resize(kept);
            }
            if (live.empty()) break;
        }
        const std::vector<std::string>& bucket = book.ByLength[length];
        for (uint32_t b : live)
            for (uint64_t bits = allowed[b]; bits != 0; bits &= bits - 1) {
                size_t w = b * size_t{64} + static_cast<size_t>(__builtin_ctzll(bits));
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

} // namespace

void SetUpSearch(AnswerState& s, const std::string grid[], const WordBook& book,
                 bool withGridWords) {
    ReadGrid(s, grid);
    CountColumnLetters(s);
    if (withGridWords) CollectGridWords(s, book);
    FindRuns(s, book);
    StartLists(s);
}

namespace {

uint64_t WordHash(const std::string& word) {
    uint64_t h = 1469598103934665603ull; // FNV-1a
    for (char c : word)
        h = (h ^ static_cast<uint8_t>(c)) * 1099511628211ull;
    return h;
}

// The table slot of word in a bucket's hash table: where it is, or the empty
// slot where it would go.
size_t TableSlot(const WordIndex& index, const std::vector<std::string>& bucket,
                 const std::string& word) {
    const size_t mask = index.Table.size() - 1;
    size_t at = static_cast<size_t>(WordHash(word)) & mask;
    while (index.Table[at] >= 0 && bucket[static_cast<size_t>(index.Table[at])] != word)
        at = (at + 1) & mask;
    return at;
}

} // namespace

bool BookHas(const WordBook& book, const std::string& word) {
    return BookIndexOf(book, word) >= 0;
}

int BookIndexOf(const WordBook& book, const std::string& word) {
    if (word.size() >= std::size(book.ByLength)) return -1;
    const WordIndex& index = book.Index[word.size()];
    if (index.Table.empty()) return -1;
    return index.Table[TableSlot(index, book.ByLength[word.size()], word)];
}

// Words are kept in the order first given, repeats dropped through a hash
// table per length (quicker than sorting a list of a hundred thousand).
void AddToWordBook(WordBook& book, const std::vector<std::string>& words) {
    std::vector<std::string> given[std::size(book.ByLength)];
    for (size_t length = 0; length < std::size(book.ByLength); ++length)
        given[length] = std::move(book.ByLength[length]);
    for (const std::string& w : words)
        if (!w.empty() && w.size() <= static_cast<size_t>(MaxColumns))
            given[w.size()].push_back(Cp437UpperText(w));
    for (size_t length = 0; length < std::size(book.ByLength); ++length) {
        std::vector<std::string>& bucket = book.ByLength[length];
        WordIndex& table = book.Index[length];
        bucket.clear();
        size_t size = 16;
        while (size < 2 * given[length].size())
            size *= 2;
        table.Table.assign(given[length].empty() ? 0 : size, -1);
        for (std::string& word : given[length]) {
            size_t at = TableSlot(table, bucket, word);
            if (table.Table[at] >= 0) continue;
            table.Table[at] = static_cast<int32_t>(bucket.size());
            bucket.push_back(std::move(word));
        }
    }
    for (size_t length = 0; length < std::size(book.ByLength); ++length) {
        std::vector<std::string>& bucket = book.ByLength[length];
        WordIndex& index = book.Index[length];
        index.Blocks = (bucket.size() + 63) / 64;
        index.Slot.assign(length * 256, -1);
        // The letters that occur at each place get their sets, then the bits.
        size_t sets = 0;
        for (const std::string& word : bucket)
            for (size_t p = 0; p < length; ++p) {
                int32_t& slot = index.Slot[p * 256 + static_cast<uint8_t>(word[p])];
                if (slot < 0) slot = static_cast<int32_t>(sets++ * index.Blocks);
            }
        index.Bits.assign(sets * index.Blocks, 0);
        for (size_t w = 0; w < bucket.size(); ++w)
            for (size_t p = 0; p < length; ++p) {
                size_t slot =
                    static_cast<size_t>(index.Slot[p * 256 + static_cast<uint8_t>(bucket[w][p])]);
                index.Bits[slot + w / 64] |= uint64_t{1} << (w % 64);
            }
    }
}
