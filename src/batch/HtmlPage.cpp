// The printable web page: one sheet per puzzle holding its page items (the
// clue rows over the empty grid in one table, so each column's clue letters
// stand above it), and each key on a sheet of its own. The page needs
// nothing from outside: no scripts, no fonts, no images; black squares are
// cell backgrounds, printed because the page asks for exact colours.
#include "batch/PuzzleFormats.h"
#include "platform/cp437/Cp437.h"
#include "puzzle/SetupBlock.h"
#include <algorithm>
#include <cstdio>

namespace {

// The page sets its own margins to none, so that a browser prints no header
// or footer of its own (they go in the margin); each sheet is one printed
// page of the paper's size and keeps the margin as padding.
std::string PageStyle(const PaperShape& paper) {
    char sheet[256];
    std::snprintf(sheet, sizeof sheet,
                  "@page { size: %s; margin: 0; }\n"
                  "section.sheet { width: %.1fmm; height: %.1fmm; padding: %.1fmm; }\n",
                  paper.CssSize, paper.WidthMm, paper.HeightMm, paper.MarginMm);
    return sheet +
           std::string(
               R"(* { -webkit-print-color-adjust: exact; print-color-adjust: exact; box-sizing: border-box; }
body { margin: 0; color: #000; background: #fff;
       font-family: "DejaVu Sans", "Liberation Sans", Arial, Helvetica, sans-serif; }
section.sheet { margin: 0 auto; overflow: hidden; break-after: page; page-break-after: always; }
section.sheet:last-child { break-after: auto; page-break-after: auto; }
h1, h2 { font-size: 15pt; margin: 0 0 3mm; text-align: center; }
p.instructions { margin: 0 0 6mm; text-align: center; font-size: 10pt; font-style: italic; }
h2 { margin-bottom: 6mm; }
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
)");
}

uint8_t Cell(const std::string& row, size_t j) {
    return j < row.size() ? static_cast<uint8_t>(row[j]) : ' ';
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

std::string HtmlPuzzleSheet(const PuzzlePage& page, bool key) {
    const size_t columns = static_cast<size_t>(page.Columns);
    int tableRows = static_cast<int>(page.GridRows.size() + (key ? 0 : page.ClueRows.size()));
    std::string html = std::string("<section class=\"sheet ") + (key ? "key" : "puzzle") +
                       "\" style=\"--cell: " + CellSize(page.Columns, tableRows) + "\">\n";
    if (key) {
        html += "<h2>" + HtmlText(page.KeyHeading) + "</h2>\n<table class=\"puzzle\">\n";
        for (const std::string& row : page.GridRows) {
            html += "<tr>";
            for (size_t j = 0; j < columns; ++j) {
                uint8_t held = Cell(row, j);
                html += held == DelimiterChar ? Td("black") : Td("letter", held);
            }
            html += "</tr>\n";
        }
        return html + "</table>\n</section>\n";
    }
    html += "<h1>" + HtmlText(page.Heading) + "</h1>\n";
    if (!page.Instructions.empty())
        html += "<p class=\"instructions\">" + HtmlText(page.Instructions) + "</p>\n";
    html += "<table class=\"puzzle\">\n";
    for (const std::string& row : page.ClueRows) {
        html += "<tr>";
        for (size_t j = 0; j < columns; ++j) {
            uint8_t clue = Cell(row, j);
            html += clue == ' ' ? Td("none") : Td("clue", clue);
        }
        html += "</tr>\n";
    }
    if (columns > 0)
        html += "<tr><td class=\"gap\" colspan=\"" + std::to_string(columns) + "\"></td></tr>\n";
    for (const std::string& row : page.GridRows) {
        html += "<tr>";
        for (size_t j = 0; j < columns; ++j)
            html += Cell(row, j) == DelimiterChar ? Td("black") : Td("cell");
        html += "</tr>\n";
    }
    html += "</table>\n";
    if (!page.Author.empty()) html += "<p class=\"author\">" + HtmlText(page.Author) + "</p>\n";
    if (!page.Notice.empty()) html += "<p class=\"notice\">" + HtmlText(page.Notice) + "</p>\n";
    return html + "</section>\n";
}

std::string HtmlPage(const std::vector<PuzzlePage>& pages, KeyPlacement keys, PaperSize paper,
                     const std::string& pageTitle) {
    std::string html = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
                       "<title>" +
                       HtmlText(pageTitle) + "</title>\n<style>\n" +
                       PageStyle(ShapeOfPaper(paper)) + "</style>\n</head>\n<body>\n";
    for (const PageSheet& sheet : SheetOrder(pages.size(), keys))
        html += HtmlPuzzleSheet(pages[sheet.Page], sheet.Key);
    return html + "</body>\n</html>\n";
}
