// Random quote files through the whole road of a quote: the reader, then for
// each quote read the preparation, the layout at a width taken from the input,
// the edge trim, one scramble, the clue check and the puzzle text with its key.
// Checks what every later step relies on: counts and lengths within their
// limits, every grid row exactly as wide as the layout says.
#include "FuzzSupport.h"
#include "output/PuzzleText.h"
#include "output/TextOutput.h"
#include "puzzle/ClueCheck.h"
#include "puzzle/ColumnLayout.h"
#include "puzzle/PuzzleState.h"
#include "puzzle/QuotePrepare.h"
#include "puzzle/QuoteReader.h"
#include "puzzle/RandomSource.h"
#include "puzzle/Scrambler.h"
#include "puzzle/SetupBlock.h"
#include "puzzle/ZText.h"
#include <cstring>

namespace {

ZText Slots[MaxQuotes + 1];

void ResetStore() {
    LoadWorkingSettings();
    BuildDelimiterSet();
    for (int i = 1; i <= MaxQuotes; ++i) {
        QuoteSlots[i] = Slots[i];
        Slots[i][0] = 0;
    }
    for (int i = 0; i <= MaxRows; ++i) {
        AnswerGrid[i].clear();
        ClueGrid[i].clear();
    }
}

void MakeOne(int quote, int width) {
    ZText text;
    std::memcpy(text, QuoteSlots[quote], ZTextSize);
    PrepareQuote(text);
    FUZZ_CHECK(ZLength(text) <= ZTextLimit, "prepared text within 1024");
    for (int i = 1; i <= MaxRows; ++i)
        AnswerGrid[i].clear();
    int rows = LayOutQuote(text, width);
    FUZZ_CHECK(rows >= 0 && rows <= MaxRows, "layout rows within 22");
    for (int i = 1; i <= rows; ++i)
        FUZZ_CHECK(static_cast<int>(AnswerGrid[i].size()) == width, "grid row of the width");
    RowCount = rows;
    ColumnCount = width;
    if (rows == 0) return;
    TrimEdgeColumns();
    FUZZ_CHECK(ColumnCount >= 0 && ColumnCount <= width, "trimmed width");
    ScramblePuzzle();
    SearchClues(true, nullptr);
    SearchClues(false, nullptr);
    FUZZ_CHECK(FoundWord.size() <= 80, "found word within 80");
    std::string out;
    TextOutput output = MemoryOutput(out);
    WritePuzzleText(output, true, nullptr);
    OutputFlush(output);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string& host = FuzzScratchDrive('Q');
    ResetStore();
    SeedRandom(size);
    FuzzWriteFile(host + "/FUZZ.DAT", data, size);
    int openError = -1, readError = -1;
    int count = LoadQuoteFile("Q:\\FUZZ.DAT", openError, readError);
    FUZZ_CHECK(openError == DosOk && readError == DosOk, "file opened and read");
    FUZZ_CHECK(count >= 0 && count <= MaxQuotes, "quote count within 20");
    unsigned sum = 0;
    for (size_t i = 0; i < size; i++)
        sum += data[i];
    for (int q = 1; q <= count; ++q) {
        FUZZ_CHECK(ZLength(QuoteSlots[q]) <= ZTextLimit, "quote within 1024");
        FUZZ_CHECK(QuoteTitles[q].size() <= 80 && QuoteAuthors[q].size() <= 80,
                   "title and author within 80");
        CurrentQuote = q;
        MakeOne(q, 10 + static_cast<int>((sum + q) % 70));
    }
    return 0;
}
