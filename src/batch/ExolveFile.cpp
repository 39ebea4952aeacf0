// ExolveFile: the puzzle in Exolve's plain-text form. A square is its
// solution letter; "!" after a letter makes it prefilled, which the clue
// letters are; "." is a black square, and the blanks between the clue letters
// are black too (Exolve has no square outside the grid). Letters other than
// A-Z are allowed by name. The quotation is a clue without a direction over
// the answer squares, named #rRcC (row and column from 1 at the top left).
// Exolve shows titles and clues as HTML, so their texts are escaped for it.
#include "batch/AppFiles.h"
#include "batch/AppGrid.h"
#include "pages/HtmlPage.h"
#include <set>

namespace {

bool PlainLetter(const std::string& letter) {
    return letter.size() == 1 &&
           ((letter[0] >= 'A' && letter[0] <= 'Z') || (letter[0] >= '0' && letter[0] <= '9'));
}

} // namespace

std::string ExolveFile(const PuzzlePage& page) {
    AppGrid grid = AppGridOf(page);
    std::set<std::string> others;
    std::string rows;
    for (const std::vector<AppSquare>& line : grid.Squares) {
        std::string text = "    ";
        for (const AppSquare& square : line) {
            if (square.Kind == SquareOutside || square.Kind == SquareBlack) {
                text += ". ";
                continue;
            }
            if (!PlainLetter(square.Letter)) others.insert(square.Letter);
            text += square.Letter +
                    (square.Kind == SquareGiven || square.Kind == SquareStarter ? "! " : " ");
        }
        rows += text.substr(0, text.size() - 1) + "\n";
    }
    std::string out = "exolve-begin\n";
    out += "  exolve-id: " + PuzzleUniqueId(page) + "\n";
    out += "  exolve-title: " + HtmlText(page.Heading) + "\n";
    if (!page.Author.empty()) out += "  exolve-setter: " + HtmlText(page.Author) + "\n";
    if (!page.Notice.empty()) out += "  exolve-copyright: " + HtmlText(page.Notice) + "\n";
    out += "  exolve-width: " + std::to_string(grid.Width) + "\n";
    out += "  exolve-height: " + std::to_string(grid.Height) + "\n";
    if (!others.empty()) {
        std::string allowed;
        for (const std::string& letter : others)
            allowed += letter;
        out += "  exolve-option: allow-chars:" + allowed + "\n";
    }
    if (!page.Instructions.empty())
        out += "  exolve-preamble:\n    " + HtmlText(page.Instructions) + "\n";
    out += "  exolve-grid:\n" + rows;
    out += "  exolve-nodir:\n    ";
    for (const AppPlace& place : QuoteSquares(grid))
        out += "#r" + std::to_string(place.Row + 1) + "c" + std::to_string(place.Column + 1) + " ";
    out += HtmlText(QuoteClueText(page)) + "\n";
    return out + "exolve-end\n";
}
