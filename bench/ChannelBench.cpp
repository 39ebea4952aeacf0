// Timing of the formats that carry one puzzle a file: the 20 sample puzzles
// each made into an ipuz, JPZ or Exolve file for solving apps, or drawn as an
// SVG or EPS for layout programs (the puzzle and its key); and the PDF of the
// 20 puzzles and their keys one a page against six a page and a booklet. Run:
// build/<dir>/skelvn_bench --benchmark_filter=Channel
#include "SamplePuzzles.h"
#include "batch/AppFiles.h"
#include "batch/LayoutDrawing.h"
#include "pages/PdfPage.h"
#include <benchmark/benchmark.h>

namespace {

void ChannelAppFiles(benchmark::State& state) {
    std::vector<PuzzlePage> pages;
    std::string text;
    if (!SamplePuzzles(pages, text)) return state.SkipWithError("data/QUOTES.DAT not made");
    std::string (*make)(const PuzzlePage&) = state.range(0) == 0   ? IpuzFile
                                             : state.range(0) == 1 ? JpzFile
                                                                   : ExolveFile;
    size_t bytes = 0;
    for ([[maybe_unused]] auto _ : state) {
        bytes = 0;
        for (const PuzzlePage& page : pages) {
            std::string file = make(page);
            bytes += file.size();
            benchmark::DoNotOptimize(file.data());
        }
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
// 0 ipuz, 1 JPZ, 2 Exolve.
BENCHMARK(ChannelAppFiles)
    ->ArgName("format")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond);

void ChannelDrawings(benchmark::State& state) {
    std::vector<PuzzlePage> pages;
    std::string text;
    if (!SamplePuzzles(pages, text)) return state.SkipWithError("data/QUOTES.DAT not made");
    PdfKind kind = state.range(0) == 0 ? PdfKindSvg : PdfKindEps;
    size_t bytes = 0;
    for ([[maybe_unused]] auto _ : state) {
        bytes = 0;
        for (const PuzzlePage& page : pages)
            for (bool key : {false, true}) {
                std::string file, reason;
                if (!LayoutDrawing(page, key, kind, 20, file, reason))
                    return state.SkipWithError(reason.c_str());
                bytes += file.size();
            }
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
// 0 SVG, 1 EPS.
BENCHMARK(ChannelDrawings)->ArgName("format")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void ChannelPdfSheets(benchmark::State& state) {
    std::vector<PuzzlePage> pages;
    std::string text;
    if (!SamplePuzzles(pages, text)) return state.SkipWithError("data/QUOTES.DAT not made");
    PaperPoints paper;
    NamedPaper("a4", paper);
    PageStyle style;
    style.Keys = KeysAtEnd;
    style.PerPage = state.range(0) == 2 ? 1 : static_cast<int>(state.range(0));
    style.Booklet = state.range(0) == 2;
    size_t bytes = 0;
    for ([[maybe_unused]] auto _ : state) {
        std::string pdf, reason;
        if (!PdfPuzzlePages(pages, style, paper, pdf, reason))
            return state.SkipWithError(reason.c_str());
        bytes = pdf.size();
        benchmark::DoNotOptimize(pdf.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
// 1 one a page, 6 six a page, 2 a booklet (A5 pages two a sheet).
BENCHMARK(ChannelPdfSheets)
    ->ArgName("sheets")
    ->Arg(1)
    ->Arg(6)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond);

} // namespace
