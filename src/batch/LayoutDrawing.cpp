// The layout drawing: each clue letter in a thin black box over its column, a
// gap of half a cell, the grid in lines a little heavier with its black
// squares filled and its starters' letters, and for the key all its letters.
// Lines scale with the cell, so that a drawing placed small or large keeps
// its look; the drawing keeps half a line of white around it, so no line is
// cut at its edge.
#include "batch/LayoutDrawing.h"
#include "platform/cp437/Cp437.h"
#include "puzzle/PuzzleState.h"
#include "puzzle/SetupBlock.h"
#include <algorithm>

namespace {

double GridLine(double cell) {
    return std::max(0.5, cell * 0.045);
}

double Edge(double cell) {
    return GridLine(cell);
}

double ClueGap(const PuzzlePage& page, bool key, double cell) {
    return key || page.ClueRows.empty() ? 0 : cell / 2;
}

void Letter(PdfDocument* doc, double x, double y, double cell, uint8_t letter) {
    if (letter == ' ') return;
    PdfTextCentred(doc, x + cell / 2, y + cell * 0.71, std::string(1, static_cast<char>(letter)));
}

} // namespace

void LayoutDrawingSize(const PuzzlePage& page, bool key, double cell, double& width,
                       double& height) {
    const double rows =
        static_cast<double>(page.GridRows.size() + (key ? 0 : page.ClueRows.size()));
    width = cell * std::max(page.Columns, 0) + 2 * Edge(cell);
    height = cell * rows + ClueGap(page, key, cell) + 2 * Edge(cell);
}

double LayoutCellForWidth(const PuzzlePage& page, double width) {
    const double columns = std::max(page.Columns, 1);
    // The edge grows with the cell: solve width = cell * columns + 2 * edge.
    double cell = width / (columns + 2 * 0.045);
    if (GridLine(cell) == 0.5) cell = (width - 1.0) / columns;
    return std::max(cell, 1.0);
}

bool LayoutDrawing(const PuzzlePage& page, bool key, PdfKind kind, double cell, std::string& bytes,
                   std::string& reason) {
    double width = 0;
    double height = 0;
    LayoutDrawingSize(page, key, cell, width, height);
    PdfDocument* doc = PdfOpenAs(kind, width, height);
    if (!doc) {
        reason = "cannot make the drawing";
        return false;
    }
    const size_t columns = static_cast<size_t>(std::max(page.Columns, 0));
    const double left = Edge(cell);
    double top = Edge(cell);
    if (!key) {
        PdfSetFont(doc, PdfSansBold, cell * 0.6);
        for (const std::string& row : page.ClueRows) {
            for (size_t j = 0; j < columns; ++j) {
                uint8_t clue = RowCell(row, j);
                if (clue == ' ') continue;
                double x = left + static_cast<double>(j) * cell;
                PdfFrameBox(doc, x, top, cell, cell, GridLine(cell) / 2, 0);
                Letter(doc, x, top, cell, clue);
            }
            top += cell;
        }
        top += ClueGap(page, key, cell);
    }
    PdfSetFont(doc, PdfSans, cell * 0.6);
    for (size_t i = 0; i < page.GridRows.size(); ++i) {
        const std::string& row = page.GridRows[i];
        for (size_t j = 0; j < columns; ++j) {
            double x = left + static_cast<double>(j) * cell;
            uint8_t held = RowCell(row, j);
            if (held == DelimiterChar)
                PdfFillBox(doc, x, top, cell, cell, 0);
            else if (key)
                Letter(doc, x, top, cell, held);
            else if (IsStarter(page, i, j))
                Letter(doc, x, top, cell, Cp437Upper(held));
            PdfFrameBox(doc, x, top, cell, cell, GridLine(cell), 0);
        }
        top += cell;
    }
    return PdfClose(doc, bytes, reason);
}
