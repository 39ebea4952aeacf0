// Choosing the quotes of a run from a collection, in one pass that keeps only
// where each chosen quote starts (so that 100,000 quotes cost a few bytes
// each): the one quote asked for, or every quote with words that passes the
// choosing options (letters, longest word, author, tags, not in the ledger),
// in the file's order or in an order drawn from the shuffle's seed. A chosen
// quote that had to be cut is told when it is read again to be made.
#pragma once
#include "batch/BatchSettings.h"
#include "batch/QuoteCollection.h"
#include <string>
#include <unordered_set>
#include <vector>

struct ChosenQuote {
    long Number;
    long Line;
    int64_t Offset;
};

struct QuoteChoice {
    std::vector<ChosenQuote> Chosen;
    long Used;                      // quotes left out as the ledger holds them (--fresh)
    long Repeated;                  // and as an earlier quote of the run had their text
    std::vector<std::string> Notes; // what --fresh left out, in words, to tell
};

// used: the ledger's text hashes for --fresh (null without it). False with the
// exit code and the fault when no quote can be chosen or the file fails.
bool ChooseCollectionQuotes(const BatchSettings& s, QuoteCollection& collection,
                            const std::unordered_set<std::string>* used, QuoteChoice& choice,
                            int& code, std::string& fault);

// The same order for the same seed: the quotes shuffled (Fisher and Yates,
// on xoshiro256** seeded through splitmix64, the scrambler's own generator).
void ShuffleQuotes(std::vector<ChosenQuote>& quotes, uint64_t seed);

// Each cut of a quote in words (and a character that does not convert), to
// tell; true when it is made all the same (cut, with --cut).
bool TellQuoteCuts(const BatchSettings& s, const QuoteCollection& collection,
                   const CollectionQuote& quote, std::vector<std::string>& messages);

// Whether a quote passes the choosing options.
bool QuoteIsChosen(const BatchSettings& s, const CollectionQuote& quote);
