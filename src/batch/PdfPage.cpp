// The PDF of the puzzle pages, laid out as the web page is: the heading, the
// line of instructions, the clue rows with each letter in a light box over
// its column, a gap, the empty grid with its black squares, the author and
// the copyright notice; each key on a sheet of its own, its heading over the
// filled grid. All lengths are in points from the page's top left. Cells are
// at most 8 mm, smaller when the grid would not fit the paper across, or its
// rows down after the texts around it have taken their room.
#include "batch/PuzzleFormats.h"
#include "platform/print/PdfDocument.h"
#include "puzzle/SetupBlock.h"
#include <algorithm>

namespace {

constexpr double Mm = 72.0 / 25.4;
constexpr double LargestCell = 8 * Mm;
constexpr double HeadingSize = 15;
constexpr double InstructionSize = 10;
constexpr double AuthorSize = 11;
constexpr double NoticeSize = 9;
constexpr double HeadingSpace = 3 * Mm; // below the heading when instructions follow
constexpr double Space = 6 * Mm;        // above the table, the author and the notice
constexpr double ClueGap = 5 * Mm;      // between the clue rows and the grid
constexpr double Leading = 1.3;         // line height over font size

uint8_t Cell(const std::string& row, size_t j) {
    return j < row.size() ? static_cast<uint8_t>(row[j]) : ' ';
}

// The height the heading and instructions take above the table, and the
// author and notice below it.
double Above(const PuzzlePage& page, bool key) {
    if (key) return HeadingSize * Leading + Space;
    double height = HeadingSize * Leading;
    if (!page.Instructions.empty()) height += HeadingSpace + InstructionSize * Leading;
    return height + Space;
}

double Below(const PuzzlePage& page, bool key) {
    if (key) return 0;
    double height = 0;
    if (!page.Author.empty()) height += Space + AuthorSize * Leading;
    if (!page.Notice.empty()) height += Space + NoticeSize * Leading;
    return height;
}

double CellSize(const PuzzlePage& page, bool key, const PaperPoints& paper, double margin) {
    double across = paper.Width - 2 * margin;
    double down = paper.Height - 2 * margin - Above(page, key) - Below(page, key);
    size_t rows = page.GridRows.size();
    if (!key && !page.ClueRows.empty()) {
        rows += page.ClueRows.size();
        down -= ClueGap;
    }
    double size = LargestCell;
    if (page.Columns > 0) size = std::min(size, across / page.Columns);
    if (rows > 0) size = std::min(size, down / static_cast<double>(rows));
    return std::max(size, 1.0);
}

// One line centred across the page at the top of the room left; moves the
// top past it.
void CentredLine(PdfDocument* doc, const PaperPoints& paper, PdfFace face, double size,
                 const std::string& text, double& top) {
    PdfSetFont(doc, face, size);
    PdfTextCentred(doc, paper.Width / 2, top + size, text);
    top += size * Leading;
}

// A letter centred in the cell whose top left is (x, y).
void CellLetter(PdfDocument* doc, double x, double y, double size, uint8_t letter) {
    if (letter == ' ') return;
    PdfTextCentred(doc, x + size / 2, y + size * 0.71, std::string(1, static_cast<char>(letter)));
}

void DrawSheet(PdfDocument* doc, const PuzzlePage& page, bool key, const PaperPoints& paper,
               double margin) {
    double size = CellSize(page, key, paper, margin);
    double left = (paper.Width - size * page.Columns) / 2;
    const size_t columns = static_cast<size_t>(std::max(page.Columns, 0));
    double top = margin;
    CentredLine(doc, paper, PdfSansBold, HeadingSize, key ? page.KeyHeading : page.Heading, top);
    if (!key && !page.Instructions.empty()) {
        top += HeadingSpace;
        CentredLine(doc, paper, PdfSansOblique, InstructionSize, page.Instructions, top);
    }
    top += Space;

    if (!key) {
        PdfSetFont(doc, PdfSansBold, size * 0.6);
        for (const std::string& row : page.ClueRows) {
            for (size_t j = 0; j < columns; ++j) {
                uint8_t clue = Cell(row, j);
                if (clue == ' ') continue;
                double x = left + static_cast<double>(j) * size;
                PdfFrameBox(doc, x, top, size, size, 0.2 * Mm, 0.47);
                CellLetter(doc, x, top, size, clue);
            }
            top += size;
        }
        if (!page.ClueRows.empty()) top += ClueGap;
    }

    PdfSetFont(doc, PdfSans, size * 0.6);
    for (const std::string& row : page.GridRows) {
        for (size_t j = 0; j < columns; ++j) {
            double x = left + static_cast<double>(j) * size;
            uint8_t held = Cell(row, j);
            if (held == DelimiterChar)
                PdfFillBox(doc, x, top, size, size, 0);
            else if (key)
                CellLetter(doc, x, top, size, held);
            PdfFrameBox(doc, x, top, size, size, 0.35 * Mm, 0);
        }
        top += size;
    }
    if (key) return;
    if (!page.Author.empty()) {
        top += Space;
        CentredLine(doc, paper, PdfSans, AuthorSize, page.Author, top);
    }
    if (!page.Notice.empty()) {
        top += Space;
        CentredLine(doc, paper, PdfSans, NoticeSize, page.Notice, top);
    }
}

} // namespace

PaperPoints PointsOfPaper(PaperSize paper) {
    PaperShape shape = ShapeOfPaper(paper);
    PaperPoints points;
    NamedPaper(shape.CssSize, points);
    return points;
}

bool PdfPuzzlePages(const std::vector<PuzzlePage>& pages, KeyPlacement keys,
                    const PaperPoints& paper, std::string& pdf, std::string& reason) {
    PdfDocument* doc = PdfOpen(paper.Width, paper.Height);
    if (!doc) {
        reason = "cannot make the PDF";
        return false;
    }
    PdfSetTitle(doc,
                pages.size() == 1 && !pages[0].Title.empty() ? pages[0].Title : "Skelvane puzzles");
    double margin = ShapeOfPaper(PaperA4).MarginMm * Mm;
    bool first = true;
    for (const PageSheet& sheet : SheetOrder(pages.size(), keys)) {
        if (!first) PdfNextPage(doc);
        first = false;
        DrawSheet(doc, pages[sheet.Page], sheet.Key, paper, margin);
    }
    return PdfClose(doc, pdf, reason);
}
