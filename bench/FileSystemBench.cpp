// Timing of quote files on big folders and big files. "QuoteFileAmongLongNames"
// reads the bundled quote file, as skelvn-batch does, from a folder of 16,000
// long names (a camera folder's shape: every one needs an alias), each run
// with the DOS world fresh as a new process has it; target under 0.2 s.
// "HugeQuoteFile" reads a 100 MB quote file of comment lines with its quotes
// at the end, as the Quote command does; target under 1 s.
// "HugeQuoteFileUtf8" reads the same as UTF-8 (a letter of two bytes on each
// line, the quotes converted), its coding told by its bytes.
// "ListingOfLongNames" is the search the file picker makes of the same
// folder of 16,000 long names. Run:
// build/release/skelvn_bench --benchmark_filter=QuoteFile
#include "batch/QuoteSource.h"
#include "platform/cp437/Cp437.h"
#include "platform/dos/Dos.h"
#include "puzzle/PuzzleState.h"
#include "puzzle/QuotePrepare.h"
#include "puzzle/QuoteReader.h"
#include "puzzle/SetupBlock.h"
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>
#include <vector>

namespace {

std::string SampleQuotes() {
    std::ifstream in(SKELVN_BATCH_DATA_DIR "/QUOTES.DAT", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A scratch folder, removed at the end of the benchmark.
struct Scratch {
    std::string Path;
    Scratch() {
        char pattern[] = "/tmp/BENCHXXXXXX";
        Path = mkdtemp(pattern) ? pattern : "";
    }
    ~Scratch() {
        std::error_code ignored;
        if (!Path.empty()) std::filesystem::remove_all(Path, ignored);
    }
};

// A camera's folder: count files whose names are too long for 8.3.
void FillWithLongNames(const std::string& path, int count) {
    for (int i = 0; i < count; i++) {
        char name[64];
        std::snprintf(name, sizeof name, "/IMG_20240101_%06d.jpg", i);
        std::ofstream(path + name).put('x');
    }
}

void QuoteFileAmongLongNames(benchmark::State& state) {
    Scratch dir;
    const int count = static_cast<int>(state.range(0));
    FillWithLongNames(dir.Path, count);
    std::ofstream(dir.Path + "/quotes.dat", std::ios::binary) << SampleQuotes();
    LoadWorkingSettings();
    BuildDelimiterSet();
    for (auto _ : state) {
        DosReset();
        std::string problem;
        bool good = LoadBatchQuotes(dir.Path + "/quotes.dat", EncodingCp437, problem);
        if (!good || QuoteCount != 20) state.SkipWithError(("not read: " + problem).c_str());
    }
    DosReset();
}
BENCHMARK(QuoteFileAmongLongNames)->Arg(16000)->Unit(benchmark::kMillisecond);

void ListingOfLongNames(benchmark::State& state) {
    Scratch dir;
    const int count = static_cast<int>(state.range(0));
    FillWithLongNames(dir.Path, count);
    for (auto _ : state) {
        DosReset();
        std::vector<DosDirEntry> found;
        int error = DosFindAll(DosNameOfHostPath(dir.Path) + "\\*.*", 0x16, found);
        if (error != DosOk || found.size() != static_cast<size_t>(count) + 2)
            state.SkipWithError("not every name listed");
    }
    DosReset();
}
BENCHMARK(ListingOfLongNames)->Arg(16000)->Unit(benchmark::kMillisecond);

// The 100 MB file: comment lines, then the sample quotes. As UTF-8, each
// comment line holds a letter of two bytes and the quotes are converted.
void WriteHugeFile(const std::string& path, long size, bool utf8) {
    std::ofstream out(path, std::ios::binary);
    const std::string line =
        utf8 ? "; a comment line of a quote file that is very long, caf\xC3\xA9\r\n"
             : "; a comment line of a quote file that is very long indeed\r\n";
    for (long written = 0; written < size; written += static_cast<long>(line.size()))
        out << line;
    for (char c : SampleQuotes()) // the line ends kept as they are
        out << (utf8 && c != '\r' && c != '\n' ? Cp437ToUtf8(std::string(1, c))
                                               : std::string(1, c));
}

void ReadHugeFile(benchmark::State& state, bool utf8, QuoteFileCoding coding) {
    Scratch dir;
    WriteHugeFile(dir.Path + "/HUGE.DAT", state.range(0) << 20, utf8);
    LoadWorkingSettings();
    BuildDelimiterSet();
    DosReset();
    std::string name = DosNameOfHostPath(dir.Path + "/HUGE.DAT");
    PrepareQuoteStore();
    for (auto _ : state) {
        int openError = DosOk, readError = DosOk;
        QuoteFileText text;
        int count = LoadQuoteFileAs(name, coding, openError, readError, text);
        if (count != 20 || text.Utf8 != utf8)
            state.SkipWithError(("read " + std::to_string(count) + " quotes, open " +
                                 std::to_string(openError) + ", read " + std::to_string(readError) +
                                 " " + name)
                                    .c_str());
    }
    DosReset();
}

void HugeQuoteFile(benchmark::State& state) {
    ReadHugeFile(state, false, state.range(1) ? QuoteCodingCp437 : QuoteCodingAuto);
}
BENCHMARK(HugeQuoteFile)
    ->ArgNames({"MB", "cp437"})
    ->Args({100, 0})
    ->Args({100, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void HugeQuoteFileUtf8(benchmark::State& state) {
    ReadHugeFile(state, true, QuoteCodingAuto);
}
BENCHMARK(HugeQuoteFileUtf8)
    ->ArgNames({"MB"})
    ->Arg(100)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace
