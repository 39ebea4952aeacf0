// The answer search: how many fillings has the empty grid? A filling puts a
// letter in every letter cell so that each column uses exactly its clue
// letters and every run of letter cells between black squares (in a row) is a
// word of the given list. The grid's own letters are one filling; the puzzle's
// answer is unique when there is no other.
//
// The search stops when it has found more fillings than a count cap, or at a
// time cap, and says which stopped it; the count is then a lower bound.
// Counts are exact: the words of a row can often swap with those of others,
// and the orders of a long quote's short words multiply past 10^36.
#pragma once
#include <cstdint>
#include <gmpxx.h>
#include <string>
#include <vector>

using AnswerCount = mpz_class;

struct AnswerLimits {
    long CountCap;  // stop when more fillings than this are found
    double TimeCap; // stop after this many seconds
    // The backtracking search, quick on most grids, hands a grid over to the
    // SAT solver after trying this many words (0: the solver at once).
    long SearchWords = 20000;
    // Count only the other readings: fillings that hold some word that is
    // not one of the quote's own (the grid's own filling and the quote's
    // words trading places are passed over).
    bool OtherReadingsOnly = false;
};

enum AnswerStop { SearchFinished, StoppedAtCountCap, StoppedAtTimeCap };

// How a finished search settled: the column letters alone left each run one
// word, or every word that fits was tried, or the SAT solver proved it.
enum AnswerMethod { SettledByLetters, SettledBySearch, SettledBySolver };

struct AnswerReport {
    AnswerCount Answers; // fillings found, the grid's own included
    AnswerStop Stop;     // why the search ended
    // The first filling found that is not the grid's own: rows 1..R in upper
    // case, black squares as DelimiterChar (index 0 unused); empty when none.
    std::vector<std::string> Alternative;
    AnswerMethod Method;
    long Nodes;       // words tried
    long SolverCalls; // calls of the SAT solver
    double Seconds;   // time taken
};

// The words of one length by the letter at each place: for place p and byte
// c, Slot[p * 256 + c] is where the set of words with c at p starts in Bits
// (Blocks 64-bit words, bit w for word w of the length), or -1 for none.
// Table is a hash table of the words' numbers (-1 empty), for looking words up.
struct WordIndex {
    size_t Blocks = 0;
    std::vector<int32_t> Slot;
    std::vector<uint64_t> Bits;
    std::vector<int32_t> Table;
};

// A word list for the search: upper case, by length, no repeats, and
// indexed, so that each search finds the words that fit a run at once.
struct WordBook {
    std::vector<std::string> ByLength[81];
    WordIndex Index[81];
};

// Adds words (any case; empty ones and those over 80 characters are left out)
// and indexes the book again.
void AddToWordBook(WordBook& book, const std::vector<std::string>& words);

// True when the book holds the word (upper case).
bool BookHas(const WordBook& book, const std::string& word);
// Where the book holds the word among the words of its length (upper case),
// or -1 when it does not.
int BookIndexOf(const WordBook& book, const std::string& word);

// Searches the fillings of grid rows 1..rows, cells 1..columns (a cell holding
// DelimiterChar, or beyond the end of its row, is black; the rest are letters,
// taken in upper case as the clue letters are). The words a run may hold are
// those of the book and, unless withGridWords is false, the grid's own words.
AnswerReport CountAnswers(const std::string grid[], int rows, int columns, const WordBook& book,
                          const AnswerLimits& limits, bool withGridWords = true);

// The words of rows 1.. (rows[0] unused), row by row, as the clue check
// splits them.
std::vector<std::string> WordsOfRows(const std::vector<std::string>& rows);

// True when the search finished with one filling only.
bool AnswerIsUnique(const AnswerReport& report);
// True when a search of the other readings only finished and found none.
bool NoOtherReading(const AnswerReport& report);
