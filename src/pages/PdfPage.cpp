// The PDF of the puzzle pages, laid out as the web page is: the heading, the
// line of instructions, the clue rows with each letter in a light box over
// its column (or under the grid), a gap, the empty grid with its black
// squares and its starters, the author and the copyright notice; each key on
// a sheet of its own, its heading over the filled grid. Several puzzles a
// page share one line of instructions and one notice, each in its slot with
// smaller type; a booklet's half pages carry their numbers. All lengths are
// in points from the sheet's top left. Cells are at most 8 mm, smaller when
// the grid would not fit its room across, or its rows down after the texts
// around it have taken their room; in large print they are never under
// 7.6 mm, the width chosen having kept the grid on the paper.
#include "pages/PdfPage.h"
#include "platform/cp437/Cp437.h"
#include "platform/print/PdfDocument.h"
#include "puzzle/PuzzleState.h"
#include "puzzle/SetupBlock.h"
#include <algorithm>

namespace {

constexpr double Mm = 72.0 / 25.4;
constexpr double LargestCell = 8 * Mm;
constexpr double HeadingSpace = 3 * Mm; // below the heading when instructions follow
constexpr double ClueGap = 5 * Mm;      // between the clue rows and the grid
constexpr double Leading = 1.3;         // line height over font size

// The type of a page's texts, and the space above the table, the author and
// the notice.
struct TextSizes {
    double Heading, Instruction, Author, Notice, Space;
};
constexpr TextSizes OwnPage{15, 10, 11, 9, 6 * Mm};
constexpr TextSizes LargePage{15, LargePrintTypePt, LargePrintTypePt, LargePrintTypePt, 6 * Mm};
constexpr TextSizes SharedSlot{11, 9, 9, 8, 3 * Mm};
constexpr double PageNumberSize = 9;

struct Room {
    double Left, Top, Width, Height;
};

Room InPoints(const SheetBox& box) {
    return {box.Left * Mm, box.Top * Mm, box.Width * Mm, box.Height * Mm};
}

// A text broken into lines that fit the width in the current font, at blanks.
std::vector<std::string> Lines(PdfDocument* doc, const std::string& text, double width) {
    std::vector<std::string> lines;
    std::string line;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find(' ', at);
        if (end == std::string::npos) end = text.size();
        std::string word = text.substr(at, end - at);
        std::string longer = line;
        if (!longer.empty()) longer += ' ';
        longer += word;
        if (!line.empty() && PdfTextWidth(doc, longer) > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = longer;
        }
        at = end + 1;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// What one puzzle's slot prints, and the sizes it prints them at.
struct SlotTexts {
    TextSizes Sizes;
    bool Instructions; // the line of instructions (else once on the shared page)
    bool Notice;       // the copyright notice (else once on the shared page)
};

// The height the heading and instructions take above the table, and the
// author and notice below it.
double Above(const PuzzlePage& page, bool key, const SlotTexts& texts, size_t instructionLines) {
    double height = texts.Sizes.Heading * Leading;
    if (!key && !page.Difficulty.empty())
        height += HeadingSpace + texts.Sizes.Instruction * Leading;
    if (!key && texts.Instructions && instructionLines > 0)
        height += HeadingSpace +
                  texts.Sizes.Instruction * Leading * static_cast<double>(instructionLines);
    return height + texts.Sizes.Space;
}

double Below(const PuzzlePage& page, bool key, const SlotTexts& texts) {
    if (key) return 0;
    double height = 0;
    if (!page.Author.empty()) height += texts.Sizes.Space + texts.Sizes.Author * Leading;
    if (texts.Notice && !page.Notice.empty())
        height += texts.Sizes.Space + texts.Sizes.Notice * Leading;
    return height;
}

double CellSize(const PuzzlePage& page, bool key, const Room& room, double above, double below) {
    double down = room.Height - above - below;
    size_t rows = page.GridRows.size();
    if (!key && !page.ClueRows.empty()) {
        rows += page.ClueRows.size();
        down -= ClueGap;
    }
    double size = LargestCell;
    if (page.Columns > 0) size = std::min(size, room.Width / page.Columns);
    if (rows > 0) size = std::min(size, down / static_cast<double>(rows));
    if (page.LargePrint) size = std::max(size, LargePrintCellMm * Mm);
    return std::max(size, 1.0);
}

// Lines centred across the room at the top of the room left; moves the top
// past them.
void CentredLines(PdfDocument* doc, const Room& room, PdfFace face, double size,
                  const std::vector<std::string>& lines, double& top) {
    PdfSetFont(doc, face, size);
    for (const std::string& line : lines) {
        PdfTextCentred(doc, room.Left + room.Width / 2, top + size, line);
        top += size * Leading;
    }
}

void CentredLine(PdfDocument* doc, const Room& room, PdfFace face, double size,
                 const std::string& text, double& top) {
    CentredLines(doc, room, face, size, {text}, top);
}

// A letter centred in the cell whose top left is (x, y).
void CellLetter(PdfDocument* doc, double x, double y, double size, uint8_t letter) {
    if (letter == ' ') return;
    PdfTextCentred(doc, x + size / 2, y + size * 0.71, std::string(1, static_cast<char>(letter)));
}

void ClueRows(PdfDocument* doc, const PuzzlePage& page, double left, double size, double& top) {
    const size_t columns = static_cast<size_t>(std::max(page.Columns, 0));
    PdfSetFont(doc, PdfSansBold, size * 0.6);
    for (const std::string& row : page.ClueRows) {
        for (size_t j = 0; j < columns; ++j) {
            uint8_t clue = RowCell(row, j);
            if (clue == ' ') continue;
            double x = left + static_cast<double>(j) * size;
            PdfFrameBox(doc, x, top, size, size, 0.2 * Mm, 0.47);
            CellLetter(doc, x, top, size, clue);
        }
        top += size;
    }
}

void Grid(PdfDocument* doc, const PuzzlePage& page, bool key, double left, double size,
          double& top) {
    const size_t columns = static_cast<size_t>(std::max(page.Columns, 0));
    PdfSetFont(doc, PdfSans, size * 0.6);
    for (size_t i = 0; i < page.GridRows.size(); ++i) {
        const std::string& row = page.GridRows[i];
        for (size_t j = 0; j < columns; ++j) {
            double x = left + static_cast<double>(j) * size;
            uint8_t held = RowCell(row, j);
            if (held == DelimiterChar)
                PdfFillBox(doc, x, top, size, size, 0);
            else if (key)
                CellLetter(doc, x, top, size, held);
            else if (IsStarter(page, i, j)) // in the clue letters' case, as taken from them
                CellLetter(doc, x, top, size, Cp437Upper(held));
            PdfFrameBox(doc, x, top, size, size, 0.35 * Mm, 0);
        }
        top += size;
    }
}

void DrawPuzzle(PdfDocument* doc, const PuzzlePage& page, bool key, const Room& room,
                const SlotTexts& texts) {
    PdfSetFont(doc, PdfSansOblique, texts.Sizes.Instruction);
    std::vector<std::string> instructions;
    if (!key && texts.Instructions && !page.Instructions.empty())
        instructions = Lines(doc, page.Instructions, room.Width);
    double size = CellSize(page, key, room, Above(page, key, texts, instructions.size()),
                           Below(page, key, texts));
    double left = room.Left + (room.Width - size * page.Columns) / 2;
    double top = room.Top;
    CentredLine(doc, room, PdfSansBold, texts.Sizes.Heading, key ? page.KeyHeading : page.Heading,
                top);
    if (!key && !page.Difficulty.empty()) {
        top += HeadingSpace;
        CentredLine(doc, room, PdfSans, texts.Sizes.Instruction, page.Difficulty, top);
    }
    if (!instructions.empty()) {
        top += HeadingSpace;
        CentredLines(doc, room, PdfSansOblique, texts.Sizes.Instruction, instructions, top);
    }
    top += texts.Sizes.Space;

    bool clues = !key && !page.ClueRows.empty();
    if (clues && !page.BankBelow) {
        ClueRows(doc, page, left, size, top);
        top += ClueGap;
    }
    Grid(doc, page, key, left, size, top);
    if (clues && page.BankBelow) {
        top += ClueGap;
        ClueRows(doc, page, left, size, top);
    }
    if (key) return;
    if (!page.Author.empty()) {
        top += texts.Sizes.Space;
        CentredLine(doc, room, PdfSans, texts.Sizes.Author, page.Author, top);
    }
    if (texts.Notice && !page.Notice.empty()) {
        top += texts.Sizes.Space;
        CentredLine(doc, room, PdfSans, texts.Sizes.Notice, page.Notice, top);
    }
}

// One page as read: its puzzles, with the texts they share, and its number.
void DrawPage(PdfDocument* doc, const std::vector<PuzzlePage>& pages, const ReadPage& read) {
    Room room = InPoints(read.Room);
    if (read.Shared && !read.Slots.empty()) {
        const PuzzlePage& first = pages[read.Slots.front().Sheet.Page];
        if (!read.Keys && !first.Instructions.empty()) {
            PdfSetFont(doc, PdfSansOblique, OwnPage.Instruction);
            double top = room.Top;
            CentredLines(doc, room, PdfSansOblique, OwnPage.Instruction,
                         Lines(doc, first.Instructions, room.Width), top);
        }
        if (!read.Keys && !first.Notice.empty()) {
            PdfSetFont(doc, PdfSans, OwnPage.Notice);
            PdfTextCentred(doc, room.Left + room.Width / 2,
                           room.Top + room.Height - OwnPage.Notice * 0.3, first.Notice);
        }
    }
    for (const PlacedSheet& slot : read.Slots) {
        const PuzzlePage& page = pages[slot.Sheet.Page];
        SlotTexts texts{page.LargePrint ? LargePage : OwnPage, true, true};
        if (read.Shared) texts = {SharedSlot, false, false};
        DrawPuzzle(doc, page, slot.Sheet.Key, InPoints(slot.Box), texts);
    }
    if (read.Number > 0) {
        PdfSetFont(doc, PdfSans, PageNumberSize);
        PdfTextCentred(doc, room.Left + room.Width / 2, room.Top + room.Height + PageNumberMm * Mm,
                       std::to_string(read.Number));
    }
}

} // namespace

bool PdfPuzzlePages(const std::vector<PuzzlePage>& pages, KeyPlacement keys,
                    const PaperPoints& paper, std::string& pdf, std::string& reason) {
    PageStyle style;
    style.Keys = keys;
    return PdfPuzzlePages(pages, style, paper, pdf, reason);
}

bool PdfPuzzlePages(const std::vector<PuzzlePage>& pages, const PageStyle& style,
                    const PaperPoints& paper, std::string& pdf, std::string& reason) {
    SheetPlan plan = PlanSheets(pages.size(), style, paper.Width / Mm, paper.Height / Mm,
                                style.Booklet ? BookletMarginMm : ShapeOfPaper(PaperA4).MarginMm);
    PdfDocument* doc = PdfOpen(plan.WidthMm * Mm, plan.HeightMm * Mm);
    if (!doc) {
        reason = "cannot make the PDF";
        return false;
    }
    PdfSetTitle(doc,
                pages.size() == 1 && !pages[0].Title.empty() ? pages[0].Title : "Skelvane puzzles");
    bool first = true;
    for (const PrintedSide& side : plan.Sides) {
        if (!first) PdfNextPage(doc);
        first = false;
        for (const ReadPage& read : side.Pages)
            DrawPage(doc, pages, read);
    }
    return PdfClose(doc, pdf, reason);
}
