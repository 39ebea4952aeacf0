// The printable web page: one sheet per puzzle holding its page items (the
// clue rows over the empty grid in one table, so each column's clue letters
// stand above it, or under it), and each key on a sheet of its own; or the
// sheets of PlanSheets, several puzzles a page or a booklet's half pages,
// each puzzle in a box placed on its sheet. The page needs nothing from
// outside: no scripts, no fonts, no images; black squares are cell
// backgrounds, printed because the page asks for exact colours.
#include "pages/HtmlPage.h"
#include "platform/cp437/Cp437.h"
#include "puzzle/PuzzleState.h"
#include "puzzle/SetupBlock.h"
#include <algorithm>
#include <cstdio>

namespace {

// The page sets its own margins to none, so that a browser prints no header
// or footer of its own (they go in the margin); each sheet is one printed
// page of the paper's size and keeps the margin as padding.
std::string SheetStyle(const PaperShape& paper, bool turned) {
    char sheet[256];
    std::snprintf(sheet, sizeof sheet,
                  "@page { size: %s%s; margin: 0; }\n"
                  "section.sheet { width: %.1fmm; height: %.1fmm; padding: %.1fmm; }\n",
                  paper.CssSize, turned ? " landscape" : "",
                  turned ? paper.HeightMm : paper.WidthMm, turned ? paper.WidthMm : paper.HeightMm,
                  paper.MarginMm);
    return sheet +
           std::string(
               R"(* { -webkit-print-color-adjust: exact; print-color-adjust: exact; box-sizing: border-box; }
body { margin: 0; color: #000; background: #fff;
       font-family: "DejaVu Sans", "Liberation Sans", Arial, Helvetica, sans-serif; }
section.sheet { margin: 0 auto; overflow: hidden; break-after: page; page-break-after: always; }
section.sheet:last-child { break-after: auto; page-break-after: auto; }
h1, h2 { font-size: 15pt; margin: 0 0 3mm; text-align: center; }
p.difficulty { margin: 0 0 2mm; text-align: center; font-size: 11pt; }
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
td.starter { font-weight: bold; }
section.large p.instructions, section.large p.difficulty, section.large p.author,
section.large p.notice { font-size: 12pt; }
section.planned { position: relative; padding: 0; }
section.planned > div { position: absolute; }
div.slot h1, div.slot h2 { font-size: 11pt; margin: 0 0 3mm; }
div.slot p.author { margin-top: 3mm; font-size: 9pt; }
div.head p.instructions { margin: 0; }
div.foot p.notice { margin: 0; }
div.number { text-align: center; font-size: 9pt; }
@media screen { section.sheet { border-bottom: 1px dashed #aaa; } }
)");
}

std::string Td(const char* cls, uint8_t letter = ' ') {
    std::string html = std::string("<td class=\"") + cls + "\">";
    if (letter != ' ') html += HtmlText(std::string(1, static_cast<char>(letter)));
    return html + "</td>";
}

std::string Millimetres(double size) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2fmm", size);
    return text;
}

// Cells of at most 8 mm, smaller when the grid would not fit 180 mm across,
// or when its clue and grid rows would not fit 180 mm down: that leaves room
// for the title, the author and the notice on a Letter or A4 page, so that a
// puzzle of 22 rows still prints on one page. In large print the rows have
// the page's height less the texts' room, and cells are never under 7.62 mm
// (the width chosen kept the grid on the paper).
double CellSize(const PuzzlePage& page, int tableRows, PaperSize paper) {
    double size = 8.0;
    double down = 180.0;
    if (page.LargePrint) {
        PaperShape shape = ShapeOfPaper(paper);
        down = shape.HeightMm - 2 * shape.MarginMm - 55;
    }
    if (page.Columns > 0) size = std::min(size, 180.0 / page.Columns);
    if (tableRows > 0) size = std::min(size, down / tableRows);
    if (page.LargePrint) size = std::max(size, LargePrintCellMm);
    return size;
}

// The cells of a puzzle in a box of the given size: the texts of a slot (its
// heading and author, 16 mm) or of a page of its own (47 mm, with two lines
// of instructions and the notice) and the gap under the clue rows.
double CellInBox(const PuzzlePage& page, bool key, double width, double height, bool shared) {
    size_t rows = page.GridRows.size() + (key ? 0 : page.ClueRows.size());
    double down = height - (shared ? 16 : 47) - (key ? 0 : 5);
    double size = 8.0;
    if (page.Columns > 0) size = std::min(size, width / page.Columns);
    if (rows > 0) size = std::min(size, down / static_cast<double>(rows));
    return std::max(size, 1.0);
}

std::string ClueRowsMarkup(const PuzzlePage& page) {
    const size_t columns = static_cast<size_t>(page.Columns);
    std::string html;
    for (const std::string& row : page.ClueRows) {
        html += "<tr>";
        for (size_t j = 0; j < columns; ++j) {
            uint8_t clue = RowCell(row, j);
            html += clue == ' ' ? Td("none") : Td("clue", clue);
        }
        html += "</tr>\n";
    }
    return html;
}

// The puzzle or key inside its sheet or box: the heading, the instructions
// and the notice when it prints them itself, the table, the author.
std::string PuzzleMarkup(const PuzzlePage& page, bool key, bool ownTexts) {
    const size_t columns = static_cast<size_t>(page.Columns);
    std::string html;
    if (key) {
        html += "<h2>" + HtmlText(page.KeyHeading) + "</h2>\n<table class=\"puzzle\">\n";
        for (const std::string& row : page.GridRows) {
            html += "<tr>";
            for (size_t j = 0; j < columns; ++j) {
                uint8_t held = RowCell(row, j);
                html += held == DelimiterChar ? Td("black") : Td("letter", held);
            }
            html += "</tr>\n";
        }
        return html + "</table>\n";
    }
    html += "<h1>" + HtmlText(page.Heading) + "</h1>\n";
    if (!page.Difficulty.empty())
        html += "<p class=\"difficulty\">" + HtmlText(page.Difficulty) + "</p>\n";
    if (ownTexts && !page.Instructions.empty())
        html += "<p class=\"instructions\">" + HtmlText(page.Instructions) + "</p>\n";
    html += "<table class=\"puzzle\">\n";
    std::string gap;
    if (columns > 0)
        gap = "<tr><td class=\"gap\" colspan=\"" + std::to_string(columns) + "\"></td></tr>\n";
    if (!page.BankBelow) html += ClueRowsMarkup(page) + gap;
    for (size_t i = 0; i < page.GridRows.size(); ++i) {
        const std::string& row = page.GridRows[i];
        html += "<tr>";
        for (size_t j = 0; j < columns; ++j) {
            uint8_t held = RowCell(row, j);
            if (held == DelimiterChar)
                html += Td("black");
            else if (IsStarter(page, i, j))
                html += Td("cell starter", Cp437Upper(held));
            else
                html += Td("cell");
        }
        html += "</tr>\n";
    }
    if (page.BankBelow) html += gap + ClueRowsMarkup(page);
    html += "</table>\n";
    if (!page.Author.empty()) html += "<p class=\"author\">" + HtmlText(page.Author) + "</p>\n";
    if (ownTexts && !page.Notice.empty())
        html += "<p class=\"notice\">" + HtmlText(page.Notice) + "</p>\n";
    return html;
}

std::string Placed(const char* cls, const SheetBox& box, const std::string& extra,
                   const std::string& inside) {
    return std::string("<div class=\"") + cls + "\" style=\"left: " + Millimetres(box.Left) +
           "; top: " + Millimetres(box.Top) + "; width: " + Millimetres(box.Width) +
           "; height: " + Millimetres(box.Height) + extra + "\">\n" + inside + "</div>\n";
}

// One side of a planned sheet: each page's puzzles in their boxes, the texts
// a shared page prints once, the page numbers.
std::string PlannedSide(const std::vector<PuzzlePage>& pages, const SheetPlan& plan,
                        const PrintedSide& side) {
    std::string html =
        "<section class=\"sheet planned\" style=\"width: " + Millimetres(plan.WidthMm) +
        "; height: " + Millimetres(plan.HeightMm) + "\">\n";
    for (const ReadPage& read : side.Pages) {
        const SheetBox& room = read.Room;
        if (read.Shared && !read.Slots.empty() && !read.Keys) {
            const PuzzlePage& first = pages[read.Slots.front().Sheet.Page];
            if (!first.Instructions.empty())
                html +=
                    Placed("head", {room.Left, room.Top, room.Width, SharedHeaderMm}, "",
                           "<p class=\"instructions\">" + HtmlText(first.Instructions) + "</p>\n");
            if (!first.Notice.empty())
                html += Placed("foot",
                               {room.Left, room.Top + room.Height - SharedFooterMm / 2, room.Width,
                                SharedFooterMm / 2},
                               "", "<p class=\"notice\">" + HtmlText(first.Notice) + "</p>\n");
        }
        for (const PlacedSheet& slot : read.Slots) {
            const PuzzlePage& page = pages[slot.Sheet.Page];
            double cell =
                CellInBox(page, slot.Sheet.Key, slot.Box.Width, slot.Box.Height, read.Shared);
            html += Placed(read.Shared ? "slot" : "own", slot.Box, "; --cell: " + Millimetres(cell),
                           PuzzleMarkup(page, slot.Sheet.Key, !read.Shared));
        }
        if (read.Number > 0)
            html += Placed("number", {room.Left, room.Top + room.Height + 2, room.Width, 5}, "",
                           std::to_string(read.Number) + "\n");
    }
    return html + "</section>\n";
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
        default: AppendCp437(out, b);
        }
    }
    return out;
}

std::string HtmlPuzzleSheet(const PuzzlePage& page, bool key, PaperSize paper) {
    int tableRows = static_cast<int>(page.GridRows.size() + (key ? 0 : page.ClueRows.size()));
    std::string cls = std::string(key ? "key" : "puzzle") + (page.LargePrint ? " large" : "");
    return "<section class=\"sheet " + cls +
           "\" style=\"--cell: " + Millimetres(CellSize(page, tableRows, paper)) + "\">\n" +
           PuzzleMarkup(page, key, true) + "</section>\n";
}

std::string HtmlSheets(const std::vector<PuzzlePage>& pages, const PageStyle& style,
                       PaperSize paper) {
    std::string html;
    if (style.PerPage <= 1 && !style.Booklet) {
        for (const PageSheet& sheet : SheetOrder(pages.size(), style.Keys))
            html += HtmlPuzzleSheet(pages[sheet.Page], sheet.Key, paper);
        return html;
    }
    PaperShape shape = ShapeOfPaper(paper);
    SheetPlan plan = PlanSheets(pages.size(), style, shape.WidthMm, shape.HeightMm,
                                style.Booklet ? BookletMarginMm : shape.MarginMm);
    for (const PrintedSide& side : plan.Sides)
        html += PlannedSide(pages, plan, side);
    return html;
}

std::string HtmlPage(const std::vector<PuzzlePage>& pages, KeyPlacement keys, PaperSize paper,
                     const std::string& pageTitle) {
    PageStyle style;
    style.Keys = keys;
    return HtmlPage(pages, style, paper, pageTitle);
}

std::string HtmlPage(const std::vector<PuzzlePage>& pages, const PageStyle& style, PaperSize paper,
                     const std::string& pageTitle) {
    return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
           "<title>" +
           HtmlText(pageTitle) + "</title>\n<style>\n" +
           SheetStyle(ShapeOfPaper(paper), style.Booklet) + "</style>\n</head>\n<body>\n" +
           HtmlSheets(pages, style, paper) + "</body>\n</html>\n";
}
