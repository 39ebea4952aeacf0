// The ledger: an SQLite database that records every puzzle skelvn-batch made,
// so that a later run can leave out the quotes already used (by their text,
// whatever file they came from) and remake any puzzle byte for byte. The
// schema's version is kept in the file (PRAGMA user_version) and the file is
// marked as a ledger (PRAGMA application_id), so another database is refused
// rather than written into. A run's records go in as one transaction, so a
// run that fails or is stopped leaves the ledger as it was; a ledger another
// run is writing is waited for (LedgerWaitMilliseconds), then reported busy.
// Every statement takes its values as bound parameters.
#pragma once
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

// How long a busy ledger is waited for.
extern int LedgerWaitMilliseconds;

struct LedgerRecord {
    long Id;              // the puzzle's number in the ledger (set when read)
    std::string TextHash; // QuoteTextHash of the quote
    std::string Title;    // UTF-8, trimmed (the stamped date included)
    std::string Author;   // UTF-8, trimmed
    std::string Source;   // the quote file as given
    long Position;        // the quote's number in it
    long Line;            // its first line
    std::string Made;     // when made, UTC, "2027-01-03 04:05:06"
    std::string Date;     // the date it is stamped with ("2027-01-04"); empty for none
    std::string Seed;     // the run's seed, in decimal
    int Width;            // the layout width
    std::string Check;    // "strict" or "simple"
    std::string Rating;   // empty when not rated
    std::string Answers;  // the answer count's summary; empty without --unique
    std::string Output;   // the output file, "standard output" or "print queue NAME"
    long Number;          // the puzzle's number in that output
    std::string Format;   // text, utf8, html, web or pdf
    std::string Puzzle;   // the made puzzle (EncodePuzzleRecord)
};

// The hash a quote's text is known by: its letters in upper case, so that the
// same quote with other blanks, line breaks or punctuation is the same.
std::string QuoteTextHash(const std::string& cp437);

// Checks the ledger (a missing file is a new, empty ledger) and, when hashes
// is not null, reads the text hashes it holds. False with the problem.
bool ReadLedgerHashes(const std::string& path, std::unordered_set<std::string>* hashes,
                      std::string& problem);
// Adds the records in one transaction, creating the file and its table on
// first use. False with the problem; the ledger is then as it was. When
// alreadyHeld is not null it gets the Number of each record whose text the
// ledger held by then (another run recorded it since this one read it).
bool WriteLedger(const std::string& path, const std::vector<LedgerRecord>& records,
                 std::vector<long>* alreadyHeld, std::string& problem);
// Reads record id. False with the problem (no such record, or no ledger).
bool ReadLedgerRecord(const std::string& path, long id, LedgerRecord& record, std::string& problem);
// Every record, oldest first, as a table to read or as CSV. False with the
// problem.
bool ListLedger(const std::string& path, bool csv, std::string& out, std::string& problem);
