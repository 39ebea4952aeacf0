// The answer search's own record and the routines its parts share: the set-up
// (AnswerSetUp.cpp), the backtracking search (AnswerSearch.cpp) and the SAT
// solver's count (AnswerSolver.cpp). Internal to the search.
#pragma once
#include "batch/AnswerSearch.h"
#include "puzzle/PuzzleState.h"
#include <chrono>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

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
    long SearchWords; // the backtracking search hands over after this many words
    bool OutOfWords;  // it did
    long SolverCalls;
    bool BySolver;
    SearchClock::time_point Started;
    std::vector<std::string> Alternative;
    bool OtherOnly;                           // count the other readings only
    std::vector<std::vector<bool>> QuoteWord; // per run, per candidate: one of the quote's words
};

// The candidates that are the quote's own words (QuoteWord), for counting
// the other readings only.
void MarkQuoteWords(AnswerState& s);
// True when the runs' placed words are all the quote's own.
bool OnlyQuoteWords(const AnswerState& s, const std::vector<int>& chosen);

// The columns waiting to be narrowed.
struct ColumnQueue {
    std::vector<int> Pending;
    bool Queued[MaxColumns + 1];
};

// Builds the runs, the column letters and budgets, and each run's first
// candidate list.
void SetUpSearch(AnswerState& s, const std::string grid[], const WordBook& book,
                 bool withGridWords);

// The number of distinct orders of a group's words: k! / (m1! m2! ...).
AnswerCount DistinctOrders(std::vector<int> ids);
// The grid with each run's chosen candidate in it (rows 1..R).
std::vector<std::string> Filling(const AnswerState& s, const std::vector<int>& chosen);
// Counts the grid's own filling with the other orders of its words down the
// groups (the first of them kept as the alternative); stops at the count cap.
void RecordOwnClass(AnswerState& s);
// The seconds since the search started.
double SearchSeconds(const AnswerState& s);

// Counts the fillings other than the grid's own class with the SAT solver,
// one class of swaps at a time, onto the count of the own class.
void CountWithSolver(AnswerState& s);
