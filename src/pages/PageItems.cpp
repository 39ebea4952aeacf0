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
