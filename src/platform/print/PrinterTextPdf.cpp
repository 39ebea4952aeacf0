// Printer text as PDF pages: the bytes are first turned into pages of lines
// the way a line printer moves its head, then each page is drawn in the
// monospaced face, sized so that the widest line (at least 80 columns) fits
// between the margins. A page that fills up goes on to the next, as the
// paper of a line printer would.
#include "platform/print/PrinterTextPdf.h"
#include "platform/print/PdfDocument.h"
#include <algorithm>
#include <vector>

static constexpr double Margin = 36.0; // half an inch
static constexpr double LargestFont = 12.0;
static constexpr size_t NarrowestPage = 80;

using TextPage = std::vector<std::string>;

// A character that prints nothing: the blank and the two blank glyphs.
static bool PrintsNothing(char c) {
    return c == ' ' || c == '\0' || static_cast<uint8_t>(c) == 0xFF;
}

// Puts a character at the head's column, overprinting what is there (what
// prints nothing never hides a character already printed).
static void PutAt(std::string& line, size_t column, char c) {
    if (line.size() <= column) line.resize(column + 1, ' ');
    if (!PrintsNothing(c)) line[column] = c;
}

// A page with nothing to see: blanks and the two blank glyphs only.
static bool BlankPage(const TextPage& page) {
    for (const std::string& line : page)
        for (char c : line)
            if (!PrintsNothing(c)) return false;
    return true;
}

static std::vector<TextPage> SplitPages(const std::string& text) {
    std::vector<TextPage> pages(1, TextPage(1));
    size_t column = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        auto b = static_cast<uint8_t>(text[i]);
        std::string& line = pages.back().back();
        switch (b) {
        case '\r':
            if (i + 1 < text.size() && text[i + 1] == '\n') break; // the LF ends it
            column = 0;
            break;
        case '\n':
            pages.back().emplace_back();
            column = 0;
            break;
        case '\f':
            pages.emplace_back(1);
            column = 0;
            break;
        case '\t': column = (column / 8 + 1) * 8; break;
        case '\b':
            if (column > 0) column--;
            break;
        default: PutAt(line, column++, static_cast<char>(b));
        }
    }
    // The empty line after the last line end is no line of its own, and the
    // form feeds at the very end leave no blank sheets behind them.
    for (TextPage& page : pages)
        if (page.size() > 1 && page.back().empty()) page.pop_back();
    while (pages.size() > 1 && BlankPage(pages.back()))
        pages.pop_back();
    return pages;
}

bool PrinterTextPdf(const std::string& text, const PaperPoints& paper, std::string& pdf,
                    std::string& reason) {
    std::vector<TextPage> pages = SplitPages(text);
    size_t widest = NarrowestPage;
    for (const TextPage& page : pages)
        for (const std::string& line : page)
            widest = std::max(widest, line.size());

    PdfDocument* doc = PdfOpen(paper.Width, paper.Height);
    if (!doc) {
        reason = "cannot make the PDF";
        return false;
    }
    PdfSetTitle(doc, "Skelvane");
    PdfSetFont(doc, PdfMono, 1.0);
    double advance = PdfTextWidth(doc, "M");
    double usable = paper.Width - 2 * Margin;
    double size = LargestFont;
    if (advance > 0) size = std::min(size, usable / (advance * static_cast<double>(widest)));
    PdfSetFont(doc, PdfMono, size);
    double ascent = 0, descent = 0;
    PdfFontMetrics(doc, ascent, descent);
    double lineHeight = ascent + descent;
    int perPage = std::max(1, static_cast<int>((paper.Height - 2 * Margin) / lineHeight));

    bool first = true;
    for (const TextPage& page : pages) {
        for (size_t at = 0; at < page.size() || at == 0; at += static_cast<size_t>(perPage)) {
            if (!first) {
                PdfNextPage(doc);
                PdfSetFont(doc, PdfMono, size);
            }
            first = false;
            size_t end = std::min(page.size(), at + static_cast<size_t>(perPage));
            for (size_t n = at; n < end; ++n)
                if (!page[n].empty())
                    PdfText(doc, Margin, Margin + ascent + static_cast<double>(n - at) * lineHeight,
                            page[n]);
        }
    }
    return PdfClose(doc, pdf, reason);
}
