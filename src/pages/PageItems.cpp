// CurrentPuzzlePage, SheetOrder and the paper shapes. Rows are padded to the
// grid's width so that the page formats can take cells by index.
#include "pages/PageItems.h"
#include "puzzle/PuzzleState.h"
#include "puzzle/SetupBlock.h"
#include "ui/TextUtil.h"
#include <algorithm>

const char* const DefaultInstructions =
    "Drop each column's letters into the empty squares below them to read the quotation.";

PaperShape ShapeOfPaper(PaperSize paper) {
    PaperPoints size = PointsOfPaper(paper);
    return {size.WidthMm, size.HeightMm, 15.0, paper == PaperLetter ? "letter" : "A4"};
}

PaperPoints PointsOfPaper(PaperSize paper) {
    PaperPoints points;
    NamedPaper(paper == PaperLetter ? "letter" : "a4", points);
    return points;
}

bool IsStarter(const PuzzlePage& page, size_t row, size_t column) {
    for (const GridPlace& place : page.Starters)
        if (static_cast<size_t>(place.Row) == row && static_cast<size_t>(place.Column) == column)
            return true;
    return false;
}

// The room the texts of a large-print page take down it: the heading, two
// lines of instructions and the spaces under them (27 mm), the gap between
// the clue rows and the grid (5 mm), the author and the notice with the
// spaces over them (23 mm).
constexpr double LargePrintTextsMm = 55;

bool FitsInLargePrint(PaperSize paper, int columns, int clueRows, int gridRows) {
    PaperShape shape = ShapeOfPaper(paper);
    double across = shape.WidthMm - 2 * shape.MarginMm;
    double down = shape.HeightMm - 2 * shape.MarginMm - LargePrintTextsMm;
    return columns * LargePrintCellMm <= across && (clueRows + gridRows) * LargePrintCellMm <= down;
}

namespace {

std::string RowOf(const std::string& row, int columns, char fill) {
    std::string cells = row.substr(0, std::min(row.size(), static_cast<size_t>(columns)));
    cells.resize(static_cast<size_t>(columns), fill);
    return cells;
}

} // namespace

PuzzlePage CurrentPuzzlePage(int number, const std::string& instructions) {
    const int rows = std::clamp(RowCount, 0, MaxRows);
    const int columns = std::clamp(ColumnCount, 0, MaxColumns);
    const bool known = CurrentQuote >= 1 && CurrentQuote <= MaxQuotes;
    PuzzlePage page{};
    page.Number = number;
    page.Quote = CurrentQuote;
    page.Title = known ? Trim(QuoteTitles[CurrentQuote]) : "";
    page.Author = known ? Trim(QuoteAuthors[CurrentQuote]) : "";
    page.Notice = Trim(CopyrightText());
    page.Instructions = Trim(instructions);
    std::string titled = page.Title.empty() ? "" : ": " + page.Title;
    page.Heading = "Puzzle " + std::to_string(number) + titled;
    page.KeyHeading = "Answer to puzzle " + std::to_string(number) + titled;
    page.Columns = columns;
    for (int i = 1; i <= rows; ++i) {
        if (!ClueGrid[i].empty()) page.ClueRows.push_back(RowOf(ClueGrid[i], columns, ' '));
        page.GridRows.push_back(RowOf(AnswerGrid[i], columns, static_cast<char>(DelimiterChar)));
    }
    return page;
}

std::vector<PageSheet> SheetOrder(size_t pages, KeyPlacement keys) {
    std::vector<PageSheet> sheets;
    for (size_t p = 0; p < pages; ++p) {
        sheets.push_back({p, false});
        if (keys == KeysAfterEach) sheets.push_back({p, true});
    }
    if (keys == KeysAtEnd)
        for (size_t p = 0; p < pages; ++p)
            sheets.push_back({p, true});
    return sheets;
}

namespace {

// The rows and columns of slots a page holds for so many puzzles: puzzles
// are wider than tall, so two share a page one over the other.
void SlotGrid(int perPage, int& across, int& down) {
    across = perPage >= 4 ? 2 : 1;
    down = (perPage + across - 1) / across;
}

constexpr double SlotGapMm = 6;

// The pages as read, in order: one puzzle or key a page, or several a page
// with the keys gathered at the end.
std::vector<ReadPage> ReadPages(size_t pages, const PageStyle& style, const SheetBox& room) {
    std::vector<ReadPage> read;
    std::vector<PageSheet> order = SheetOrder(pages, style.Keys);
    const size_t perPage = static_cast<size_t>(std::max(style.PerPage, 1));
    if (perPage == 1) {
        for (const PageSheet& sheet : order)
            read.push_back({room, {{sheet, room}}, false, sheet.Key, 0});
        return read;
    }
    int across = 1;
    int down = 1;
    SlotGrid(style.PerPage, across, down);
    SheetBox inner{room.Left, room.Top + SharedHeaderMm, room.Width,
                   room.Height - SharedHeaderMm - SharedFooterMm};
    double width = (inner.Width - (across - 1) * SlotGapMm) / across;
    double height = (inner.Height - (down - 1) * SlotGapMm) / down;
    for (size_t at = 0; at < order.size();) {
        // A page holds puzzles or keys, never both.
        ReadPage page{room, {}, true, order[at].Key, 0};
        while (at < order.size() && page.Slots.size() < perPage && order[at].Key == page.Keys) {
            size_t slot = page.Slots.size();
            size_t column = slot % static_cast<size_t>(across);
            size_t row = slot / static_cast<size_t>(across);
            double left = inner.Left + static_cast<double>(column) * (width + SlotGapMm);
            double top = inner.Top + static_cast<double>(row) * (height + SlotGapMm);
            page.Slots.push_back({order[at], {left, top, width, height}});
            ++at;
        }
        read.push_back(page);
    }
    return read;
}

} // namespace

SheetPlan PlanSheets(size_t pages, const PageStyle& style, double widthMm, double heightMm,
                     double marginMm) {
    SheetPlan plan{widthMm, heightMm, {}};
    if (!style.Booklet) {
        SheetBox room{marginMm, marginMm, widthMm - 2 * marginMm, heightMm - 2 * marginMm};
        for (ReadPage& page : ReadPages(pages, style, room))
            plan.Sides.push_back({{page}});
        return plan;
    }
    // A booklet: the sheet turned, two half pages side by side, each with
    // its margin and its number at the foot.
    plan.WidthMm = heightMm;
    plan.HeightMm = widthMm;
    const double half = heightMm / 2;
    SheetBox room{marginMm, marginMm, half - 2 * marginMm, widthMm - 2 * marginMm - PageNumberMm};
    std::vector<ReadPage> read = ReadPages(pages, style, room);
    for (size_t i = 0; i < read.size(); ++i)
        read[i].Number = static_cast<int>(i) + 1;
    while (read.size() % 4 != 0)
        read.push_back({room, {}, false, false, 0});
    // Sheet s carries, on its front, pages n - 2s and 2s + 1 (counting from
    // 1), and on its back 2s + 2 and n - 2s - 1: folded, they read in order.
    const size_t n = read.size();
    auto placed = [&](size_t index, bool right) {
        ReadPage page = read[index];
        double shift = right ? half : 0;
        page.Room.Left += shift;
        for (PlacedSheet& slot : page.Slots)
            slot.Box.Left += shift;
        return page;
    };
    for (size_t s = 0; s < n / 4; ++s) {
        plan.Sides.push_back({{placed(n - 1 - 2 * s, false), placed(2 * s, true)}});
        plan.Sides.push_back({{placed(2 * s + 1, false), placed(n - 2 - 2 * s, true)}});
    }
    return plan;
}
