// The answer search's set-up, and the word book's index.
#include "batch/AnswerState.h"
#include "platform/Cp437.h"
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

} // namespace

void SetUpSearch(AnswerState& s, const std::string grid[], const WordBook& book,
                 bool withGridWords) {
    ReadGrid(s, grid);
    CountColumnLetters(s);
    if (withGridWords) CollectGridWords(s, book);
    FindRuns(s, book);
    StartLists(s);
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
