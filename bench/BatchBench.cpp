// Timing of skelvn-batch's answer search and width choice. "AnswerSearch" counts
// the answers of one grid of the bundled quote file (up to the count cap of
// 1000) with the quote's own words or with the host word list; "AutoWidth" is
// the whole of -q all --auto-width --unique on the bundled 20 quotes (every
// width tried, the final search, the scramble); "WholeRun" the same run of
// the whole program, reading the word list included; "SettleEveryWidth" the
// search at every width of every sample quote. Run:
// build/<dir>/skelvn_bench --benchmark_filter=Batch
#include "batch/AnswerSearch.h"
#include "batch/AutoWidth.h"
#include "batch/BatchPuzzle.h"
#include "batch/BatchRun.h"
#include "batch/QuoteSource.h"
#include "batch/WordList.h"
#include "puzzle/PuzzleState.h"
#include "puzzle/QuotePrepare.h"
#include "puzzle/RandomSource.h"
#include "puzzle/SetupBlock.h"
#include <algorithm>
#include <benchmark/benchmark.h>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

const char* const WordListPath = "/usr/share/dict/words";

bool LoadSamples() {
    LoadWorkingSettings();
    BuildDelimiterSet();
    std::string problem;
    return LoadBatchQuotes(SKELVN_BATCH_DATA_DIR "/QUOTES.DAT", EncodingCp437, problem) &&
           QuoteCount == 20;
}

const WordBook& HostWords(bool& found) {
    static WordBook book;
    static bool loaded = false;
    static bool present = false;
    if (!loaded) {
        loaded = true;
        std::vector<std::string> words;
        std::string problem, notice;
        present = std::ifstream(WordListPath).good() &&
                  LoadWordList(WordListPath, false, words, problem, notice);
        AddToWordBook(book, words);
    }
    found = present;
    return book;
}

// Arguments: quote, width, 1 for the host word list.
void BatchAnswerSearch(benchmark::State& state) {
    if (!LoadSamples()) return state.SkipWithError("data/QUOTES.DAT not read");
    bool found = true;
    static WordBook none;
    const WordBook& book = state.range(2) ? HostWords(found) : none;
    if (!found) return state.SkipWithError("no /usr/share/dict/words (Debian: wamerican)");
    int quote = static_cast<int>(state.range(0));
    if (LayOutBatchQuote(quote, static_cast<int>(state.range(1))).Fault != LayoutFits)
        return state.SkipWithError("the quote does not fit");
    double answers = 0;
    for (auto _ : state) {
        AnswerReport report = CountAnswers(AnswerGrid, RowCount, ColumnCount, book, {1000, 2.0});
        answers = report.Answers.get_d();
        benchmark::DoNotOptimize(answers);
    }
    state.counters["answers"] = answers;
    state.counters["rows"] = RowCount;
}
BENCHMARK(BatchAnswerSearch)
    ->ArgNames({"quote", "width", "dict"})
    ->Args({7, 44, 0})  // the Gettysburg Address, 12 rows
    ->Args({11, 30, 0}) // "It was the best of times ...", 10 rows of short repeated words
    ->Args({11, 71, 0})
    ->Args({1, 22, 1})
    ->Args({11, 71, 1})
    ->Args({7, 44, 1})
    ->Unit(benchmark::kMillisecond);

// The whole run of -q all --auto-width --unique, without the file output.
void BatchAutoWidthAllQuotes(benchmark::State& state) {
    if (!LoadSamples()) return state.SkipWithError("data/QUOTES.DAT not read");
    bool found = true;
    static WordBook none;
    const WordBook& book = state.range(0) ? HostWords(found) : none;
    if (!found) return state.SkipWithError("no /usr/share/dict/words (Debian: wamerican)");
    for (auto _ : state) {
        SeedRandom(1);
        for (int quote = 1; quote <= 20; ++quote) {
            WidthChoice choice = ChooseWidth(quote, true, book, {1000, 2.0}, 100000);
            benchmark::DoNotOptimize(choice.Width);
            benchmark::DoNotOptimize(
                CountAnswers(AnswerGrid, RowCount, ColumnCount, book, {1000, 2.0}).Answers);
        }
    }
}
BENCHMARK(BatchAutoWidthAllQuotes)->ArgName("dict")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The whole program, as a user runs it: skelvn-batch data/QUOTES.DAT -q all
// --auto-width --unique --seed 1 -o /dev/null, with --dict and the host word
// list (read, indexed and searched every run) or without.
void BatchWholeRun(benchmark::State& state) {
    bool found = true;
    if (state.range(0)) HostWords(found);
    if (!found) return state.SkipWithError("no /usr/share/dict/words (Debian: wamerican)");
    const std::string quotes = std::string(SKELVN_BATCH_DATA_DIR) + "/QUOTES.DAT";
    std::vector<std::string> args = {"skelvn-batch", quotes,   "-q", "all", "--auto-width",
                                     "--unique",     "--seed", "1",  "-o",  "/dev/null"};
    if (state.range(0)) {
        args.push_back("--dict");
        args.push_back(WordListPath);
    }
    std::vector<const char*> argv;
    argv.reserve(args.size());
    for (const std::string& a : args)
        argv.push_back(a.c_str());
    std::ostringstream quiet;
    std::streambuf* saved = std::cerr.rdbuf(quiet.rdbuf());
    int code = 0;
    for (auto _ : state) {
        quiet.str("");
        code = RunBatch(static_cast<int>(argv.size()), argv.data());
    }
    std::cerr.rdbuf(saved);
    if (code != 0) state.SkipWithError("the run failed");
}
BENCHMARK(BatchWholeRun)->ArgName("dict")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The settle goal: every quote of the sample file at every width from 13 to
// 79 where it fits, searched with the host word list at the default caps (a
// count cap of 1000, 2 s). Every search must settle: unique proved, the exact
// count up to the cap, or the count cap reached; "unsettled" counts those
// stopped by the time cap, "slowest_ms" is the longest search.
void BatchSettleEveryWidth(benchmark::State& state) {
    if (!LoadSamples()) return state.SkipWithError("data/QUOTES.DAT not read");
    bool found = true;
    const WordBook& book = HostWords(found);
    if (!found) return state.SkipWithError("no /usr/share/dict/words (Debian: wamerican)");
    double grids = 0, unsettled = 0, unique = 0, capped = 0, slowest = 0, solver = 0;
    for (auto _ : state) {
        grids = unsettled = unique = capped = slowest = solver = 0;
        for (int quote = 1; quote <= 20; ++quote)
            for (int width = 13; width <= 79; ++width) {
                if (LayOutBatchQuote(quote, width).Fault != LayoutFits) continue;
                AnswerReport report =
                    CountAnswers(AnswerGrid, RowCount, ColumnCount, book, {1000, 2.0});
                ++grids;
                if (report.Stop == StoppedAtTimeCap) ++unsettled;
                if (report.Stop == StoppedAtCountCap) ++capped;
                if (AnswerIsUnique(report)) ++unique;
                if (report.SolverCalls > 0) ++solver;
                slowest = std::max(slowest, report.Seconds * 1000);
            }
    }
    state.counters["grids"] = grids;
    state.counters["unsettled"] = unsettled;
    state.counters["unique"] = unique;
    state.counters["count_cap"] = capped;
    state.counters["solver"] = solver;
    state.counters["slowest_ms"] = slowest;
}
BENCHMARK(BatchSettleEveryWidth)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
