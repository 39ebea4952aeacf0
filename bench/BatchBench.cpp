// Timing of skelvn-batch's answer search and width choice. "AnswerSearch" counts
// the answers of one grid of the bundled quote file (up to the count cap of
// 1000) with the quote's own words or with the host word list; "AutoWidth" is
// the whole of -q all --auto-width --unique on the bundled 20 quotes (every
// width tried, the final search, the scramble); "WholeRun" the same run of
// the whole program, reading the word list included; "SettleEveryWidth" the
// search at every width of every sample quote; "RateSamples" the difficulty
// rating of every sample quote at its chosen width. Run:
// build/<dir>/skelvn_bench --benchmark_filter=Batch
#include "QuietBatch.h"
#include "batch/AnswerSearch.h"
#include "batch/AutoWidth.h"
#include "batch/BatchPuzzle.h"
#include "batch/BatchRun.h"
#include "batch/BatchSettings.h"
#include "batch/GradedWords.h"
#include "batch/QuoteSource.h"
#include "batch/RatingSolve.h"
#include "batch/StuckWords.h"
#include "batch/WordList.h"
#include "puzzle/PuzzleState.h"
#include "puzzle/QuotePrepare.h"
#include "puzzle/RandomSource.h"
#include "puzzle/SetupBlock.h"
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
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

// The quotes to sweep: the file SKELVN_SETTLE_QUOTES names (such as quotes of
// long prose), or the sample file.
bool LoadSweepQuotes() {
    const char* file = std::getenv("SKELVN_SETTLE_QUOTES");
    if (file == nullptr) return LoadSamples();
    LoadWorkingSettings();
    BuildDelimiterSet();
    std::string problem;
    return LoadBatchQuotes(file, EncodingAuto, problem) && QuoteCount > 0;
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
    int code = 0;
    for (auto _ : state)
        code = RunBatchQuietly(args);
    // Quote 7 has no unique width: the run ends with 4 once all is written.
    if (code != 0 && code != ExitNotUnique) state.SkipWithError("the run failed");
}
BENCHMARK(BatchWholeRun)->ArgName("dict")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The settle goal: every quote of the sample file at every width from 13 to
// 79 where it fits, searched with the host word list at the default caps (a
// count cap of 1000, 2 s). Every search must settle: unique proved, the exact
// count up to the cap, or the count cap reached; "unsettled" counts those
// stopped by the time cap, "slowest_ms" is the longest search.
void BatchSettleEveryWidth(benchmark::State& state) {
    if (!LoadSweepQuotes()) return state.SkipWithError("the quote file was not read");
    bool found = true;
    const WordBook& book = HostWords(found);
    if (!found) return state.SkipWithError("no /usr/share/dict/words (Debian: wamerican)");
    double grids = 0, unsettled = 0, unique = 0, capped = 0, slowest = 0, solver = 0;
    double hopeless = 0, searching = 0;
    for (auto _ : state) {
        grids = unsettled = unique = capped = slowest = solver = hopeless = searching = 0;
        for (int quote = 1; quote <= QuoteCount; ++quote)
            for (int width = 13; width <= 79; ++width) {
                if (LayOutBatchQuote(quote, width).Fault != LayoutFits) continue;
                if (FindStuckWord(true).Found) ++hopeless;
                AnswerReport report =
                    CountAnswers(AnswerGrid, RowCount, ColumnCount, book, {1000, 2.0});
                ++grids;
                if (report.Stop == StoppedAtTimeCap) ++unsettled;
                if (report.Stop == StoppedAtCountCap) ++capped;
                if (AnswerIsUnique(report)) ++unique;
                if (report.SolverCalls > 0) ++solver;
                slowest = std::max(slowest, report.Seconds * 1000);
                searching += report.Seconds * 1000;
            }
    }
    state.counters["grids"] = grids;
    state.counters["unsettled"] = unsettled;
    state.counters["unique"] = unique;
    state.counters["count_cap"] = capped;
    state.counters["solver"] = solver;
    state.counters["slowest_ms"] = slowest;
    state.counters["hopeless"] = hopeless; // can never scramble clean (strict)
    state.counters["search_ms"] = searching;
}
BENCHMARK(BatchSettleEveryWidth)->Unit(benchmark::kMillisecond)->Iterations(1);

// Every sample quote made at every width from 13 to 79 as the width search
// makes it: the layout, the check for a layout that can never scramble clean
// (passed over), at most 5,000 scrambles, the answer search with the word
// list. "search_ms" is the searches' part of the wall time: the rest is the
// scrambling, which hopeless layouts no longer fill.
void BatchMakeEveryWidth(benchmark::State& state) {
    if (!LoadSweepQuotes()) return state.SkipWithError("the quote file was not read");
    bool found = true;
    const WordBook& book = HostWords(found);
    if (!found) return state.SkipWithError("no /usr/share/dict/words (Debian: wamerican)");
    double grids = 0, hopeless = 0, clean = 0, searching = 0;
    for (auto _ : state) {
        grids = hopeless = clean = searching = 0;
        SeedRandom(1);
        for (int quote = 1; quote <= QuoteCount; ++quote)
            for (int width = 13; width <= 79; ++width) {
                if (LayOutBatchQuote(quote, width).Fault != LayoutFits) continue;
                ++grids;
                if (FindStuckWord(true).Found) {
                    ++hopeless;
                    continue;
                }
                if (ScrambleUntilClean(5000, true) == 0) continue;
                ++clean;
                searching +=
                    CountAnswers(AnswerGrid, RowCount, ColumnCount, book, {1, 2.0}).Seconds * 1000;
            }
    }
    state.counters["grids"] = grids;
    state.counters["hopeless"] = hopeless;
    state.counters["clean"] = clean;
    state.counters["search_ms"] = searching;
}
BENCHMARK(BatchMakeEveryWidth)->Unit(benchmark::kMillisecond)->Iterations(1);

// The difficulty rating of every sample quote at its chosen width (the
// narrowest whose answer is unique with the quote's words; quote 7 has none
// and is rated at the width taken instead, where it has no level but is
// solved all the same): the solves alone are timed, the widths chosen and the
// word lists read before. Counters: the puzzles at each level.
void BatchRateSamples(benchmark::State& state) {
    if (!LoadSamples()) return state.SkipWithError("data/QUOTES.DAT not read");
    static GradedWords graded;
    static bool read = false;
    std::string problem;
    if (!read && !LoadGradedWords(GradedWordFolder, graded, problem))
        return state.SkipWithError("no word lists at /usr/share/dict/scowl (Debian: scowl)");
    read = true;
    SeedRandom(1);
    std::vector<std::vector<std::string>> grids;
    static WordBook none;
    for (int quote = 1; quote <= 20; ++quote) {
        WidthChoice choice = ChooseWidth(quote, true, none, {1000, 2.0}, 5000);
        if (!choice.Found) continue;
        grids.emplace_back(AnswerGrid, AnswerGrid + RowCount + 1);
    }
    double levels[6] = {};
    for (auto _ : state) {
        std::fill(std::begin(levels), std::end(levels), 0);
        for (const std::vector<std::string>& grid : grids) {
            PuzzleRating rating = RatePuzzle(grid.data(), static_cast<int>(grid.size()) - 1,
                                             static_cast<int>(grid[1].size()), graded);
            benchmark::DoNotOptimize(rating.Rounds);
            levels[rating.Level] += 1;
        }
    }
    for (int level = 1; level <= 5; ++level)
        state.counters["level" + std::to_string(level)] = levels[level];
}
BENCHMARK(BatchRateSamples)->Unit(benchmark::kMillisecond);

} // namespace
