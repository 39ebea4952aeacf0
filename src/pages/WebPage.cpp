// WebPage and its parts. The page is the printable page of HtmlPage with its
// body emptied, so that its head and print rules are the same; the player's
// style goes into the head and the body holds the player, an empty place for
// the printable sections, the compressed payload and the script that unpacks
// it. Nothing is fetched: no fonts, no images, no libraries.
#include "pages/WebPage.h"
#include "pages/HtmlPage.h"
#include "platform/cp437/Cp437.h"
#include "puzzle/PuzzleState.h"
#include "puzzle/SetupBlock.h"
#include <algorithm>
#include <cstdio>
#include <zlib.h>

namespace {

// One CP437 byte as the player shows it: its glyph.
std::string Glyph(uint8_t b) {
    std::string out;
    AppendCp437(out, b);
    return out;
}

std::string JsonList(const std::vector<std::string>& items) {
    std::string out = "[";
    for (size_t i = 0; i < items.size(); ++i)
        out += (i > 0 ? "," : "") + items[i];
    return out + "]";
}

// Puts text before the last marker in page; false when there is none.
bool InsertBefore(std::string& page, const std::string& marker, const std::string& text) {
    size_t at = page.rfind(marker);
    if (at == std::string::npos) return false;
    page.insert(at, text);
    return true;
}

} // namespace

std::string JsonString(const std::string& utf8) {
    std::string out = "\"";
    for (char c : utf8) {
        auto b = static_cast<uint8_t>(c);
        switch (b) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '<': out += "\\u003c"; break; // never a closing tag inside a script
        default:
            if (b < 0x20) {
                char code[8];
                std::snprintf(code, sizeof code, "\\u%04x", b);
                out += code;
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

std::string Base64(const std::string& bytes) {
    static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        uint32_t n = static_cast<uint32_t>(static_cast<uint8_t>(bytes[i])) << 16;
        if (i + 1 < bytes.size())
            n |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[i + 1])) << 8;
        if (i + 2 < bytes.size()) n |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[i + 2]));
        out += digits[(n >> 18) & 63];
        out += digits[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? digits[(n >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? digits[n & 63] : '=';
    }
    return out;
}

std::string ZlibCompress(const std::string& bytes) {
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::string out(size, '\0');
    int result = compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                           reinterpret_cast<const Bytef*>(bytes.data()),
                           static_cast<uLong>(bytes.size()), Z_BEST_COMPRESSION);
    if (result != Z_OK) return "";
    out.resize(size);
    return out;
}

std::string WebPuzzleData(const PuzzlePage& page) {
    const size_t columns = static_cast<size_t>(std::max(page.Columns, 0));
    // A column's clue letters are the non-blank cells of its clue rows, top to
    // bottom, as the printed clue rows hold them.
    std::vector<std::string> clues;
    clues.reserve(columns);
    for (size_t j = 0; j < columns; ++j) {
        std::string letters;
        for (const std::string& row : page.ClueRows)
            if (RowCell(row, j) != ' ') letters += Glyph(RowCell(row, j));
        clues.push_back(JsonString(letters));
    }
    // Black squares as "#" and letters as "." in one string a row, and the
    // solution in the clue letters' case (a blank for a black square).
    std::vector<std::string> shape;
    std::vector<std::string> solution;
    for (const std::string& row : page.GridRows) {
        std::string marks;
        std::string letters;
        for (size_t j = 0; j < columns; ++j) {
            uint8_t held = RowCell(row, j);
            bool black = held == DelimiterChar;
            marks += black ? '#' : '.';
            letters += black ? std::string(" ") : Glyph(Cp437Upper(held));
        }
        shape.push_back(JsonString(marks));
        solution.push_back(JsonString(letters));
    }
    // The starters, when there are any, as [row, column] from 0: squares
    // given filled and fixed.
    std::vector<std::string> starters;
    for (const GridPlace& place : page.Starters)
        starters.push_back("[" + std::to_string(place.Row) + "," + std::to_string(place.Column) +
                           "]");
    return "{\"number\":" + std::to_string(page.Number) +
           ",\"heading\":" + JsonString(Cp437ToUtf8(page.Heading)) +
           (page.Difficulty.empty()
                ? ""
                : ",\"difficulty\":" + JsonString(Cp437ToUtf8(page.Difficulty))) +
           ",\"instructions\":" + JsonString(Cp437ToUtf8(page.Instructions)) +
           ",\"title\":" + JsonString(Cp437ToUtf8(page.Title)) +
           ",\"author\":" + JsonString(Cp437ToUtf8(page.Author)) +
           ",\"rows\":" + std::to_string(page.GridRows.size()) +
           ",\"columns\":" + std::to_string(columns) + ",\"clues\":" + JsonList(clues) +
           ",\"shape\":" + JsonList(shape) + ",\"solution\":" + JsonList(solution) +
           (starters.empty() ? "" : ",\"starters\":" + JsonList(starters)) + "}";
}

// The clue form of each letter whose CP437 upper case is not the one a
// browser gives it: accented letters that CP437 has no capital of have the
// plain capital ("è" is "E"), so that a typed "è" finds its clue letter.
std::string CaseMap() {
    std::string map = "{";
    for (int b = 0x80; b <= 0xFF; ++b) {
        auto byte = static_cast<uint8_t>(b);
        if (Cp437Upper(byte) == byte) continue;
        map += (map.size() > 1 ? "," : "") + JsonString(Glyph(byte)) + ":" +
               JsonString(Glyph(Cp437Upper(byte)));
    }
    return map + "}";
}

std::string WebPayload(const std::vector<PuzzlePage>& pages, KeyPlacement keys) {
    PageStyle style;
    style.Keys = keys;
    return WebPayload(pages, style, PaperA4);
}

std::string WebPayload(const std::vector<PuzzlePage>& pages, const PageStyle& style,
                       PaperSize paper) {
    std::string markup = HtmlSheets(pages, style, paper);
    // Several puzzles a sheet: each puzzle's own sheet too, for printing it
    // as the solver has filled it in.
    std::string own;
    if (style.PerPage > 1 || style.Booklet)
        for (const PuzzlePage& page : pages)
            own += HtmlPuzzleSheet(page, false, paper);
    std::vector<std::string> puzzles;
    puzzles.reserve(pages.size());
    for (const PuzzlePage& page : pages)
        puzzles.push_back(WebPuzzleData(page));
    return "{\"sheets\":" + JsonString(markup) +
           (own.empty() ? "" : ",\"ownSheets\":" + JsonString(own)) + ",\"caseMap\":" + CaseMap() +
           ",\"puzzles\":" + JsonList(puzzles) + "}";
}

std::string WebPage(const std::vector<PuzzlePage>& pages, KeyPlacement keys, PaperSize paper,
                    const std::string& pageTitle) {
    PageStyle style;
    style.Keys = keys;
    return WebPage(pages, style, paper, pageTitle);
}

std::string WebPage(const std::vector<PuzzlePage>& pages, const PageStyle& style, PaperSize paper,
                    const std::string& pageTitle) {
    std::string packed = ZlibCompress(WebPayload(pages, style, paper));
    if (packed.empty()) return "";
    std::string page = HtmlPage({}, style, paper, pageTitle);
    std::string head = "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
                       "<style>\n" +
                       std::string(WebPlayerStyle) + "</style>\n";
    std::string body =
        "<noscript><p class=\"noscript\">This puzzle is played, and printed, with JavaScript, "
        "which is turned off in this browser.</p></noscript>\n"
        "<main id=\"player\" hidden></main>\n<div id=\"sheets\"></div>\n"
        "<script type=\"application/octet-stream\" id=\"puzzle-data\">\n" +
        Base64(packed) + "\n</script>\n<script>\n(function () {\n'use strict';\n" +
        WebPlayerScript + "})();\n</script>\n";
    if (!InsertBefore(page, "</head>", head) || !InsertBefore(page, "</body>", body)) return "";
    return page;
}
