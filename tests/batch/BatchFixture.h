// Shared set-up of the batch maker's tests: the delivered settings and the
// delimiter set, the quote store allocated, no copyright notice, grids
// written with "#" for the black square, and scratch host files (ScratchDirectory).
#pragma once
#include "batch/BatchRun.h"
#include "batch/QuoteSource.h"
#include "puzzle/PuzzleState.h"
#include "puzzle/QuotePrepare.h"
#include "puzzle/SetupBlock.h"
#include "support/HostFiles.h"
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <vector>

inline const std::string SampleQuotes = std::string(SKELVN_SOURCE_DIR) + "/data/QUOTES.DAT";

// What a run of the program gave: its exit code and what it said on
// standard error.
struct BatchOutcome {
    int Code;
    std::string Stderr;
};

inline BatchOutcome RunBatchWith(std::vector<std::string> args) {
    args.insert(args.begin(), "skelvn-batch");
    std::vector<const char*> argv;
    argv.reserve(args.size());
    for (const std::string& a : args)
        argv.push_back(a.c_str());
    testing::internal::CaptureStderr();
    int code = RunBatch(static_cast<int>(argv.size()), argv.data());
    return {code, testing::internal::GetCapturedStderr()};
}

// The arguments of every quote of a file at width 20 with seed 1, in the
// format given, written to the file given.
inline std::vector<std::string> AllQuotesArgs(const std::string& quotes, const std::string& format,
                                              const std::string& output) {
    return {quotes, "-q", "all", "-w", "20", "--seed", "1", "--format", format, "-o", output};
}

// Runs the program; its exit code, and what it wrote on standard error.
inline int RunProgram(const std::vector<std::string>& args, std::string* messages = nullptr) {
    BatchOutcome outcome = RunBatchWith(args);
    if (messages != nullptr) *messages = outcome.Stderr;
    return outcome.Code;
}

inline std::string Black(std::string text) {
    for (char& c : text)
        if (c == '#') c = static_cast<char>(DelimiterChar);
    return text;
}

inline std::string Hashed(std::string text) {
    for (char& c : text)
        if (static_cast<uint8_t>(c) == DelimiterChar) c = '#';
    return text;
}

inline void ResetBatchState() {
    LoadWorkingSettings();
    BuildDelimiterSet();
    StoreCopyright("");
    PrepareQuoteStore();
    for (int i = 1; i <= MaxQuotes; ++i) {
        QuoteSlots[i][0] = 0;
        QuoteTitles[i].clear();
        QuoteAuthors[i].clear();
    }
    for (int i = 0; i <= MaxRows; ++i) {
        AnswerGrid[i].clear();
        ClueGrid[i].clear();
    }
    QuoteCount = 0;
    CurrentQuote = 1;
}

// Grid rows 1..n from text rows ("#" a black square); index 0 unused.
inline std::vector<std::string> GridOf(std::initializer_list<const char*> rows) {
    std::vector<std::string> grid(1);
    for (const char* row : rows)
        grid.push_back(Black(row));
    return grid;
}

class BatchTest : public ::testing::Test {
  protected:
    void SetUp() override { ResetBatchState(); }
};
