// Random printer text (what the Print command gathers for a print queue:
// any bytes, control characters, form feeds and overprinting included) drawn
// as PDF pages: the document is always made and whole, and it has at least
// a page for every form feed before its last character that shows, and no
// more than its line moves could fill.
#include "FuzzSupport.h"
#include "platform/print/PrinterTextPdf.h"

namespace {

size_t Count(const std::string& text, const std::string& piece) {
    size_t n = 0;
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1))
        n++;
    return n;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    PaperPoints paper;
    NamedPaper(size % 2 ? "letter" : "a4", paper);
    std::string pdf, reason;
    FUZZ_CHECK(PrinterTextPdf(text, paper, pdf, reason), "printer text becomes a PDF");
    FUZZ_CHECK(pdf.rfind("%PDF-", 0) == 0, "the PDF starts with its header");
    FUZZ_CHECK(pdf.size() > 6 && pdf.compare(pdf.size() - 6, 6, "%%EOF\n") == 0,
               "the PDF ends with its trailer");
    // Form feeds after the last character that shows make no blank sheets.
    size_t shown = text.find_last_not_of(std::string(" \r\n\t\b\f\xFF\0", 8));
    size_t feeds = shown == std::string::npos ? 0 : Count(text.substr(0, shown), "\f");
    size_t pages = Count(pdf, "<< /Type /Page %");
    FUZZ_CHECK(pages >= 1 + feeds, "a page for every form feed before the last character");
    FUZZ_CHECK(pages <= 1 + Count(text, "\f") + Count(text, "\n"),
               "no page that no line move filled");
    return 0;
}
