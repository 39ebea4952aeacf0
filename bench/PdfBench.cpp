// Timing of the PDF pages: the 20 bundled quotes, each laid out at 30
// columns and scrambled once before the timing, drawn as one PDF of 40 pages
// (each puzzle and its key), and the same puzzles' printer text as the PDF
// job a print queue gets. Run: build/<dir>/skelvn_bench --benchmark_filter=Pdf
#include "SamplePuzzles.h"
#include "batch/BatchPuzzle.h"
#include "batch/PuzzleFormats.h"
#include "batch/QuoteSource.h"
#include "pages/PageItems.h"
#include "pages/PdfPage.h"
#include "platform/print/PrinterTextPdf.h"
#include "puzzle/PuzzleState.h"
#include "puzzle/QuotePrepare.h"
#include "puzzle/RandomSource.h"
#include "puzzle/SetupBlock.h"
#include <benchmark/benchmark.h>

bool SamplePuzzles(std::vector<PuzzlePage>& pages, std::string& text) {
    LoadWorkingSettings();
    BuildDelimiterSet();
    // No notice, as skelvn-batch makes them without --copyright: the same
    // pages whichever benchmark ran before (a batch run stores its own).
    StoreCopyright("");
    std::string problem;
    if (!LoadBatchQuotes(SKELVN_BATCH_DATA_DIR "/QUOTES.DAT", EncodingCp437, problem)) return false;
    SeedRandom(7);
    for (int n = 1; n <= QuoteCount; ++n) {
        if (!QuoteHasWords(n)) continue;
        if (LayOutBatchQuote(n, 30).Fault != LayoutFits) return false;
        ScrambleUntilClean(1, true); // one scramble: the clues need not be clean here
        pages.push_back(CurrentPuzzlePage(static_cast<int>(pages.size()) + 1, DefaultInstructions));
        text += (text.empty() ? "" : "\f") + PuzzleText(true);
    }
    return pages.size() == 20;
}

namespace {

void PdfSamplePuzzles(benchmark::State& state) {
    std::vector<PuzzlePage> pages;
    std::string text;
    if (!SamplePuzzles(pages, text)) return state.SkipWithError("data/QUOTES.DAT not made");
    PaperPoints paper;
    NamedPaper("a4", paper);
    size_t bytes = 0;
    for ([[maybe_unused]] auto _ : state) {
        std::string pdf, reason;
        if (!PdfPuzzlePages(pages, KeysAfterEach, paper, pdf, reason))
            return state.SkipWithError(reason.c_str());
        bytes = pdf.size();
        benchmark::DoNotOptimize(pdf.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(PdfSamplePuzzles)->Unit(benchmark::kMillisecond);

void PdfSamplePrinterText(benchmark::State& state) {
    std::vector<PuzzlePage> pages;
    std::string text;
    if (!SamplePuzzles(pages, text)) return state.SkipWithError("data/QUOTES.DAT not made");
    PaperPoints paper;
    NamedPaper("a4", paper);
    for ([[maybe_unused]] auto _ : state) {
        std::string pdf, reason;
        if (!PrinterTextPdf(text, paper, pdf, reason)) return state.SkipWithError(reason.c_str());
        benchmark::DoNotOptimize(pdf.data());
    }
}
BENCHMARK(PdfSamplePrinterText)->Unit(benchmark::kMillisecond);

} // namespace
