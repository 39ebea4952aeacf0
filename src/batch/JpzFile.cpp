// JpzFile: the puzzle as Crossword Compiler's XML, a crossword-compiler-applet
// holding a rectangular-puzzle. The clue letters are cells of type "clue"
// that show their letter (given, so no player asks for it), the blanks
// between them "void", the black squares "block"; one word runs over the
// answer cells in reading order, clued "Quote by ...".
#include "batch/AppFiles.h"
#include "batch/AppGrid.h"
#include "pages/HtmlPage.h"

namespace {

// Text for an element or a double-quoted attribute: HTML's escapes of &, <,
// > and " are XML's too.
std::string Element(const char* name, const std::string& cp437) {
    return std::string("<") + name + ">" + HtmlText(cp437) + "</" + name + ">";
}

std::string Place(const char* tag, int row, int column) {
    return std::string("<") + tag + " x=\"" + std::to_string(column + 1) + "\" y=\"" +
           std::to_string(row + 1) + "\"";
}

} // namespace

std::string JpzFile(const PuzzlePage& page) {
    AppGrid grid = AppGridOf(page);
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<crossword-compiler-applet "
        "xmlns=\"http://crossword.info/xml/crossword-compiler-applet\">\n"
        "<rectangular-puzzle xmlns=\"http://crossword.info/xml/rectangular-puzzle\">\n"
        "<metadata>\n";
    xml += Element("title", page.Heading) + "\n";
    if (!page.Author.empty()) xml += Element("creator", page.Author) + "\n";
    if (!page.Notice.empty()) xml += Element("copyright", page.Notice) + "\n";
    if (!page.Instructions.empty()) xml += Element("description", page.Instructions) + "\n";
    xml += "</metadata>\n<crossword>\n<grid width=\"" + std::to_string(grid.Width) +
           "\" height=\"" + std::to_string(grid.Height) + "\">\n";
    for (int r = 0; r < grid.Height; ++r) {
        for (int c = 0; c < grid.Width; ++c) {
            const AppSquare& square = grid.Squares[static_cast<size_t>(r)][static_cast<size_t>(c)];
            xml += Place("cell", r, c);
            const std::string shown = HtmlText(std::string(1, static_cast<char>(square.Byte)));
            switch (square.Kind) {
            case SquareOutside: xml += " type=\"void\"/>\n"; break;
            case SquareBlack: xml += " type=\"block\"/>\n"; break;
            case SquareGiven:
                xml += " type=\"clue\" solution=\"" + shown;
                xml += "\" hint=\"true\" background-color=\"#E8E8E8\">" + shown;
                xml += "</cell>\n";
                break;
            case SquareAnswer: xml += " solution=\"" + shown + "\"/>\n"; break;
            case SquareStarter:
                // A letter square of the word shown filled from the start.
                xml += " solution=\"" + shown;
                xml += "\" solve-state=\"" + shown + "\" hint=\"true\"/>\n";
                break;
            }
        }
    }
    xml += "</grid>\n<word id=\"1\">\n";
    for (const AppPlace& place : QuoteSquares(grid))
        xml += Place("cells", place.Row, place.Column) + "/>\n";
    xml += "</word>\n<clues ordering=\"normal\">\n<title><b>Quote</b></title>\n"
           "<clue word=\"1\" number=\"1\">" +
           HtmlText(QuoteClueText(page)) + "</clue>\n</clues>\n";
    return xml + "</crossword>\n</rectangular-puzzle>\n</crossword-compiler-applet>\n";
}
