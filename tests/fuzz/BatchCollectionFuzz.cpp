// Random collections through skelvn-batch's collection reader: the first byte
// picks the shape and the coding, the rest is the file. Every quote read
// keeps the quote store's limits (a text of at most 1,024 characters ending
// in DelimiterChar, titles and authors of at most 80), quotes are numbered
// one after another from lines that only go forward, a cut is named with its
// line, and each quote read again from where it started is the same.
#include "FuzzSupport.h"
#include "batch/QuoteCollection.h"
#include "puzzle/PuzzleState.h"
#include "puzzle/QuotePrepare.h"
#include "puzzle/SetupBlock.h"
#include "puzzle/ZText.h"
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string& host = FuzzScratchDrive('C');
    LoadWorkingSettings();
    BuildDelimiterSet();
    FuzzBytes bytes{data, size};
    uint8_t pick = bytes.Take();
    const CollectionShape shapes[] = {ShapeAuto, ShapeQuotes, ShapeFortunes};
    const QuoteEncoding codings[] = {EncodingAuto, EncodingCp437, EncodingUtf8};
    std::string file = bytes.Rest();
    FuzzWriteFile(host + "/COLL.TXT", reinterpret_cast<const uint8_t*>(file.data()), file.size());
    QuoteCollection c;
    std::string problem;
    if (!OpenQuoteCollection(host + "/COLL.TXT", codings[(pick >> 2) % 3], shapes[pick % 3], c,
                             problem)) {
        FUZZ_CHECK(!problem.empty(), "a failed opening names its problem");
        return 0;
    }
    std::vector<CollectionQuote> quotes;
    CollectionQuote q;
    long expected = 1;
    long lastLine = 0;
    int got;
    while ((got = NextCollectionQuote(c, q, problem)) == 1) {
        FUZZ_CHECK(q.Number == expected++, "quotes are numbered one after another");
        FUZZ_CHECK(q.Line > lastLine, "each quote starts on a later line");
        lastLine = q.Line;
        FUZZ_CHECK(q.Text.size() <= static_cast<size_t>(ZTextLimit), "a text within 1,024");
        FUZZ_CHECK(q.Empty == q.Text.empty(), "only an empty quote has no text");
        FUZZ_CHECK(q.Text.empty() || static_cast<uint8_t>(q.Text.back()) == DelimiterChar,
                   "a text ends in the delimiter");
        FUZZ_CHECK(q.Title.size() <= 80 && q.Author.size() <= 80, "notes within 80");
        for (const std::string& cut : q.Cuts)
            FUZZ_CHECK(cut.rfind("line ", 0) == 0, "a cut names its line");
        if (quotes.size() < 50) quotes.push_back(q);
    }
    FUZZ_CHECK(got == 0, "a file on disk reads to its end");
    for (const CollectionQuote& before : quotes) {
        CollectionQuote again;
        FUZZ_CHECK(SeekCollectionQuote(c, before), "a quote can be gone back to");
        FUZZ_CHECK(NextCollectionQuote(c, again, problem) == 1, "and read again");
        FUZZ_CHECK(again.Number == before.Number && again.Text == before.Text &&
                       again.Title == before.Title && again.Author == before.Author &&
                       again.Tags == before.Tags && again.Cuts == before.Cuts,
                   "read again the same");
    }
    CloseQuoteCollection(c);
    return 0;
}
