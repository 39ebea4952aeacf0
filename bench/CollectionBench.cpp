// Timing of skelvn-batch on a collection: 2,000 quotes made with -q all
// --unique and the host word list in one run ("OneRun", the word list read
// once), against the same quotes as 100 files of 20 made in 100 runs
// ("HundredRuns", the word list read every run, as when a file could hold no
// more than 20). The quotes are drawn from the word list itself with a fixed
// seed, so every run makes the same puzzles. Run:
// build/<dir>/skelvn_bench --benchmark_filter=Collection
#include "QuietBatch.h"
#include "batch/BatchRun.h"
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const char* const CollectionWords = "/usr/share/dict/words";

std::string Folder;

void RemoveFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(Folder, ignored);
}

// The folder of the quote files, made once and removed at exit: all.txt of
// 2,000 quotes and part1.txt .. part100.txt of 20 each. "" when the word list
// is missing.
std::string CollectionFolder() {
    std::string& folder = Folder;
    if (!folder.empty()) return folder;
    std::ifstream list(CollectionWords);
    std::vector<std::string> words;
    for (std::string w; std::getline(list, w);) {
        bool plain = w.size() >= 3 && w.size() <= 8;
        for (char c : w)
            if (c < 'a' || c > 'z') plain = false;
        if (plain) words.push_back(w);
    }
    if (words.empty()) return "";
    char base[] = "/tmp/skelvn-collection-XXXXXX";
    if (mkdtemp(base) == nullptr) return "";
    folder = base;
    std::atexit(RemoveFolder);
    uint64_t x = 2027;
    auto next = [&x]() {
        x = x * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<size_t>(x >> 33);
    };
    std::ofstream all(folder + "/all.txt");
    std::ofstream part;
    for (int n = 0; n < 2000; ++n) {
        if (n % 20 == 0) {
            part.close();
            part.open(folder + "/part" + std::to_string(n / 20 + 1) + ".txt");
        }
        std::string quote = "* Quote " + std::to_string(n + 1) + "\n";
        size_t count = 6 + next() % 8;
        for (size_t i = 0; i < count; ++i)
            quote += (i > 0 ? " " : "") + words[next() % words.size()];
        quote += ".\n\n";
        all << quote;
        part << quote;
    }
    return folder;
}

int RunQuietly(const std::string& quotes) {
    return RunBatchQuietly({"skelvn-batch", quotes, "-q", "all", "--unique", "--dict",
                            CollectionWords, "--seed", "1", "--quiet", "-o", "/dev/null"});
}

void BatchCollectionOneRun(benchmark::State& state) {
    std::string folder = CollectionFolder();
    if (folder.empty()) return state.SkipWithError("no /usr/share/dict/words (Debian: wamerican)");
    int code = 0;
    for (auto _ : state)
        code = RunQuietly(folder + "/all.txt");
    state.counters["left_out"] = code == 0 ? 0 : 1;
}
BENCHMARK(BatchCollectionOneRun)->Unit(benchmark::kSecond)->Iterations(1);

void BatchCollectionHundredRuns(benchmark::State& state) {
    std::string folder = CollectionFolder();
    if (folder.empty()) return state.SkipWithError("no /usr/share/dict/words (Debian: wamerican)");
    int failed = 0;
    for (auto _ : state)
        for (int part = 1; part <= 100; ++part)
            failed += RunQuietly(folder + "/part" + std::to_string(part) + ".txt") == 0 ? 0 : 1;
    state.counters["runs_left_out"] = failed;
}
BENCHMARK(BatchCollectionHundredRuns)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
