// ChooseCollectionQuotes: one pass over the collection. With -q N the pass
// stops at quote N (or reads to the end to tell how many there are); with
// -q all every quote with words is weighed. Cuts are named, with the file and
// the quote's number, when a chosen quote is read again to be made, so that
// only those a run would have made are told.
#include "batch/QuoteChoice.h"
#include "batch/Ledger.h"
#include "puzzle/RandomSource.h"
#include "ui/TextUtil.h"
#include <algorithm>

namespace {

// Both ends count as inside, and a range not given lets every value through.
bool InRange(const CountRange& range, long value) {
    return !range.Given || (value >= range.Low && value <= range.High);
}

std::string Quotes(long n) {
    return std::to_string(n) + (n == 1 ? " quote" : " quotes");
}

} // namespace

// A fault leaves the quote out whether or not --cut is given; cuts leave it out only without
// --cut. Each cut gets a message of its own either way.
bool TellQuoteCuts(const BatchSettings& s, const QuoteCollection& c, const CollectionQuote& q,
                   std::vector<std::string>& messages) {
    if (!q.Fault.empty()) {
        messages.push_back(c.Name + ": quote " + std::to_string(q.Number) + ", " + q.Fault +
                           "; left out");
        return false;
    }
    for (const std::string& cut : q.Cuts)
        messages.push_back(c.Name + ": quote " + std::to_string(q.Number) + ", " + cut +
                           (s.Cut ? "; made from what was kept"
                                  : "; left out (--cut makes it from what was kept)"));
    return q.Cuts.empty() || s.Cut;
}

// Every test must pass. A quote needs all the tags asked for, not just one, and an author of
// blanks counts as none.
bool QuoteIsChosen(const BatchSettings& s, const CollectionQuote& q) {
    if (!InRange(s.Letters, q.Letters) || !InRange(s.LongestWord, q.LongestWord)) return false;
    if (s.WithAuthor && Trim(q.Author).empty()) return false;
    for (const std::string& tag : s.Tags)
        if (std::find(q.Tags.begin(), q.Tags.end(), tag) == q.Tags.end()) return false;
    return true;
}

// SeedRandom works on the shared RandomState, so that is saved, seeded, copied to a local state
// and put back. The draws then use the copy, and the shared generator goes on as if no shuffle had
// happened.
void ShuffleQuotes(std::vector<ChosenQuote>& quotes, uint64_t seed) {
    uint64_t saved[4];
    std::copy(RandomState, RandomState + 4, saved);
    SeedRandom(seed);
    uint64_t state[4];
    std::copy(RandomState, RandomState + 4, state);
    std::copy(saved, saved + 4, RandomState);
    // Each turn settles the place i - 1 by a swap with a place at or before it. The draw counts
    // from 1: with i = 3, a draw of 1 gives j = 0 and swaps the third quote with the first.
    for (size_t i = quotes.size(); i > 1; --i) {
        auto j = static_cast<size_t>(RandomIntFrom(state, static_cast<int>(i)) - 1);
        std::swap(quotes[i - 1], quotes[j]);
    }
}

bool ChooseCollectionQuotes(const BatchSettings& s, QuoteCollection& c,
                            const std::unordered_set<std::string>* used, QuoteChoice& choice,
                            int& code, std::string& fault) {
    choice = QuoteChoice{{}, 0, 0, {}};
    // Set before any return, so each failure carries it. It stays set on success too, so the
    // caller must go by the returned value.
    code = ExitBadInput;
    std::unordered_set<std::string> seen; // --fresh: the texts met in this run too
    CollectionQuote q;
    long last = 0; // the number of the last quote with text
    long withWords = 0;
    int got;
    while ((got = NextCollectionQuote(c, q, fault)) == 1) {
        bool words = !q.Empty && q.Letters > 0;
        // Counts quotes whose text has no letters too, since they hold a number in the file;
        // withWords leaves them out.
        if (!q.Empty) last = q.Number;
        if (words) ++withWords;
        if (!s.AllQuotes) {
            // Quotes before the one asked for are passed over, faults and all.
            if (q.Number != s.Quote) continue;
            // For a single quote a fault ends the choice. With -q all a faulty quote can still be
            // chosen, and TellQuoteCuts leaves it out later.
            if (!q.Fault.empty()) {
                fault = c.Name + ": " + q.Fault;
                return false;
            }
            if (!words) {
                fault = c.Name + ": quote " + std::to_string(q.Number) + " is empty";
                return false;
            }
            choice.Chosen.push_back({q.Number, q.Line, q.Offset});
            return true;
        }
        // Tested before the ledger, so Used and Repeated count only quotes the options would have
        // let through.
        if (!words || !QuoteIsChosen(s, q)) continue;
        if (used != nullptr) {
            std::string hash = QuoteTextHash(q.Text);
            if (used->count(hash) > 0) {
                ++choice.Used;
                continue;
            }
            // The insert fails when the text was met before. Of three equal texts not in the
            // ledger, the first is chosen and Repeated becomes 2.
            if (!seen.insert(hash).second) {
                ++choice.Repeated;
                continue;
            }
        }
        choice.Chosen.push_back({q.Number, q.Line, q.Offset});
    }
    if (got < 0) return false;
    // Comes before the range check, so a file without quotes is told as such and not as a number
    // out of range.
    if (last == 0) {
        fault = c.Name + ": holds no quotes";
        return false;
    }
    if (!s.AllQuotes) {
        fault = c.Name + ": quote " + std::to_string(s.Quote) + " out of range: the file holds " +
                Quotes(last);
        return false;
    }
    if (withWords == 0) {
        fault = c.Name + ": every quote is empty";
        return false;
    }
    // The notes are added before the check for an empty choice, so they are there to tell even
    // when nothing is left to make.
    if (choice.Used > 0)
        choice.Notes.push_back("--fresh: " + Quotes(choice.Used) +
                               " left out: the ledger holds them already");
    if (choice.Repeated > 0)
        choice.Notes.push_back("--fresh: " + Quotes(choice.Repeated) +
                               " left out: each repeats the text of a quote before it");
    if (s.Shuffle) ShuffleQuotes(choice.Chosen, s.ShuffleSeed);
    if (choice.Chosen.empty()) {
        fault = c.Name + ": no quote is left to make: " +
                (choice.Used > 0 ? "the ledger holds every one chosen" : "none is chosen") +
                " (of " + Quotes(withWords) + ")";
        return false;
    }
    return true;
}
