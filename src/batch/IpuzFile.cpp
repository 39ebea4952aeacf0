// IpuzFile: the puzzle as an ipuz v2 crossword that drop-quote readers know
// by its second kind. The clue letters are given cells ({"cell": 0, "value":
// "E"}) on a light background, the blanks between them null, the answer
// squares empty (0) but for the starters, given filled, the black squares
// "#"; the solution holds the given letters too, so a checking player never
// marks them wrong.
#include "batch/AppFiles.h"
#include "batch/AppGrid.h"
#include "pages/WebPage.h"
#include "platform/cp437/Cp437.h"
#include <cstdio>

namespace {

std::string Field(const char* name, const std::string& utf8) {
    return std::string(",\n\"") + name + "\": " + JsonString(utf8);
}

} // namespace

std::string IpuzFile(const PuzzlePage& page) {
    AppGrid grid = AppGridOf(page);
    std::string puzzle;
    std::string solution;
    for (size_t r = 0; r < grid.Squares.size(); ++r) {
        std::string cells;
        std::string letters;
        for (size_t c = 0; c < grid.Squares[r].size(); ++c) {
            const AppSquare& square = grid.Squares[r][c];
            std::string cell;
            std::string letter;
            switch (square.Kind) {
            case SquareOutside:
                cell = "null";
                letter = "null";
                break;
            case SquareGiven:
                cell = "{\"cell\": 0, \"value\": " + JsonString(square.Letter) +
                       ", \"style\": {\"color\": \"E8E8E8\"}}";
                letter = JsonString(square.Letter);
                break;
            case SquareBlack:
                cell = "\"#\"";
                letter = "\"#\"";
                break;
            case SquareAnswer:
                cell = "0";
                letter = JsonString(square.Letter);
                break;
            case SquareStarter:
                cell = "{\"cell\": 0, \"value\": " + JsonString(square.Letter) + "}";
                letter = JsonString(square.Letter);
                break;
            }
            cells += (c > 0 ? ", " : "") + cell;
            letters += (c > 0 ? ", " : "") + letter;
        }
        puzzle += std::string(r > 0 ? ",\n  " : "\n  ") + "[" + cells + "]";
        solution += std::string(r > 0 ? ",\n  " : "\n  ") + "[" + letters + "]";
    }
    std::string places;
    for (const AppPlace& place : QuoteSquares(grid)) {
        char pair[32];
        std::snprintf(pair, sizeof pair, "[%d, %d]", place.Column, place.Row);
        places += (places.empty() ? "" : ", ") + std::string(pair);
    }
    std::string author = Cp437ToUtf8(page.Author);
    std::string json = "{\n\"version\": \"http://ipuz.org/v2\",\n\"kind\": "
                       "[\"http://ipuz.org/crossword#1\", " +
                       JsonString(IpuzDropQuoteKind) + "]";
    json += Field("uniqueid", PuzzleUniqueId(page));
    json += Field("origin", std::string("skelvn-batch ") + SKELVN_VERSION);
    json += Field("title", Cp437ToUtf8(page.Heading));
    if (!author.empty()) json += Field("author", author);
    if (!page.Notice.empty()) json += Field("copyright", Cp437ToUtf8(page.Notice));
    if (!page.Instructions.empty()) json += Field("intro", Cp437ToUtf8(page.Instructions));
    if (!author.empty()) json += Field("explanation", author);
    json += ",\n\"dimensions\": {\"width\": " + std::to_string(grid.Width) +
            ", \"height\": " + std::to_string(grid.Height) + "}";
    json += ",\n\"block\": \"#\",\n\"empty\": 0,\n\"showenumerations\": false";
    json += ",\n\"puzzle\": [" + puzzle + "\n]";
    json += ",\n\"solution\": [" + solution + "\n]";
    // The quotation's clue as libipuz reads it: the clue text "[QUOTE]".
    json += ",\n\"clues\": {\"Clues\": [{\"number\": 1, \"label\": " +
            JsonString(Cp437ToUtf8(QuoteClueText(page))) + ", \"clue\": \"[QUOTE]\", \"cells\": [" +
            places + "]}]}";
    return json + "\n}\n";
}
