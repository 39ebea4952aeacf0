// The printable web page: one table per puzzle holding the clue rows over the
// empty grid (so each column's clue letters stand above it), the author and
// the copyright notice, and the key on a page of its own. The page needs
// nothing from outside: no scripts, no fonts, no images; black squares are
// cell backgrounds, printed because the page asks for exact colours.
#include "batch/PuzzleFormats.h"
#include "platform/Cp437.h"
#include "puzzle/PuzzleState.h"
#include "puzzle/SetupBlock.h"
#include "ui/TextUtil.h"
#include <algorithm>
#include <cstdio>

namespace {

const char* const PageStyle = R"(@page { margin: 15mm; }
* { -webkit-print-color-adjust: exact; print-color-adjust: exact; box-sizing: border-box; }
body { margin: 0 auto; max-width: 190mm; color: #000; background: #fff;
       font-family: "DejaVu Sans", "Liberation Sans", Arial, Helvetica, sans-serif; }
section.sheet { padding: 6mm 0; break-after: page; page-break-after: always; }
section.sheet:last-child { break-after: auto; page-break-after: auto; }
h1, h2 { font-size: 15pt; margin: 0 0 6mm; text-align: center; }
table.puzzle { border-collapse: collapse; table-layout: fixed; margin: 0 auto;
               break-inside: avoid; page-break-inside: avoid; }
table.puzzle td { width: var(--cell); height: var(--cell); padding: 0; text-align: center;
                  vertical-align: middle; font-size: calc(var(--cell) * 0.6); line-height: 1; }
td.clue { border: 0.2mm solid #777; font-weight: bold; }
td.none { border: none; }
td.gap { height: 5mm; border: none; }
td.cell, td.letter { border: 0.35mm solid #000; }
td.black { border: 0.35mm solid #000; background: #000; }
p.author, p.notice { margin: 6mm 0 0; text-align: center; font-size: 11pt; }
p.notice { font-size: 9pt; }
@media screen { section.sheet { border-bottom: 1px dashed #aaa; } }
)";

uint8_t Cell(const std::string& row, int j) {
    return j <= static_cast<int>(row.size()) ? static_cast<uint8_t>(row[j - 1]) : ' ';
}

std::string Td(const char* cls, uint8_t letter = ' ') {
    std::string html = std::string("<td class=\"") + cls + "\">";
    if (letter != ' ') html += HtmlText(std::string(1, static_cast<char>(letter)));
    return html + "</td>";
}

// Cells of at most 8 mm, smaller when the grid would not fit 180 mm across,
// or when its clue and grid rows would not fit 180 mm down: that leaves room
// for the title, the author and the notice on a Letter or A4 page, so that a
// puzzle of 22 rows still prints on one page.
std::string CellSize(int columns, int tableRows) {
    double size = 8.0;
    if (columns > 0) size = std::min(size, 180.0 / columns);
    if (tableRows > 0) size = std::min(size, 180.0 / tableRows);
    char text[32];
    std::snprintf(text, sizeof text, "%.2fmm", size);
    return text;
}

} // namespace

std::string HtmlText(const std::string& cp437) {
    std::string out;
    for (char c : cp437) {
        auto b = static_cast<uint8_t>(c);
        switch (b) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case 0x00: break;
        case 0xFF: out += "&nbsp;"; break;
        default: AppendUtf8(out, Cp437Glyph[b]);
        }
    }
    return out;
}

std::string HtmlPuzzleSection(bool withKey) {
    const int rows = std::clamp(RowCount, 0, MaxRows);
    const int columns = std::clamp(ColumnCount, 0, MaxColumns);
    bool known = CurrentQuote >= 1 && CurrentQuote <= MaxQuotes;
    std::string title = known ? Trim(QuoteTitles[CurrentQuote]) : "";
    std::string author = known ? Trim(QuoteAuthors[CurrentQuote]) : "";
    std::string notice = Trim(CopyrightText());
    int clueRows = 0;
    for (int i = 1; i <= rows; ++i)
        if (!ClueGrid[i].empty()) ++clueRows;
    std::string style = " style=\"--cell: " + CellSize(columns, clueRows + rows) + "\"";

    std::string html = "<section class=\"sheet puzzle\"" + style + ">\n";
    if (!title.empty()) html += "<h1>" + HtmlText(title) + "</h1>\n";
    html += "<table class=\"puzzle\">\n";
    for (int i = 1; i <= rows; ++i) {
        if (ClueGrid[i].empty()) continue;
        html += "<tr>";
        for (int j = 1; j <= columns; ++j) {
            uint8_t clue = Cell(ClueGrid[i], j);
            html += clue == ' ' ? Td("none") : Td("clue", clue);
        }
        html += "</tr>\n";
    }
    if (columns > 0)
        html += "<tr><td class=\"gap\" colspan=\"" + std::to_string(columns) + "\"></td></tr>\n";
    for (int i = 1; i <= rows; ++i) {
        html += "<tr>";
        for (int j = 1; j <= columns; ++j)
            html += Cell(AnswerGrid[i], j) == DelimiterChar ? Td("black") : Td("cell");
        html += "</tr>\n";
    }
    html += "</table>\n";
    if (!author.empty()) html += "<p class=\"author\">" + HtmlText(author) + "</p>\n";
    if (!notice.empty()) html += "<p class=\"notice\">" + HtmlText(notice) + "</p>\n";
    html += "</section>\n";

    if (withKey) {
        html += "<section class=\"sheet key\"" + style + ">\n<h2>Answer" +
                (title.empty() ? "" : ": " + HtmlText(title)) + "</h2>\n<table class=\"puzzle\">\n";
        for (int i = 1; i <= rows; ++i) {
            html += "<tr>";
            for (int j = 1; j <= columns; ++j) {
                uint8_t held = Cell(AnswerGrid[i], j);
                html += held == DelimiterChar ? Td("black") : Td("letter", held);
            }
            html += "</tr>\n";
        }
        html += "</table>\n</section>\n";
    }
    return html;
}

std::string HtmlPage(const std::vector<std::string>& sections, const std::string& pageTitle) {
    std::string html = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
                       "<title>" +
                       HtmlText(pageTitle) + "</title>\n<style>\n" + PageStyle +
                       "</style>\n</head>\n<body>\n";
    for (const std::string& section : sections)
        html += section;
    return html + "</body>\n</html>\n";
}
