// The rectangle the solving-app files share (AppGridOf), the puzzle's stable
// identifier and the quotation's clue.
#include "batch/AppGrid.h"
#include "platform/cp437/Cp437.h"
#include "puzzle/PuzzleState.h"
#include "puzzle/SetupBlock.h"
#include <algorithm>

// Stacks a page's clue rows and answer rows into one rectangle of squares, clue rows first, so
// answer row i lies at row ClueRows + i. QuoteSquares walks that finished rectangle and relies on
// its ClueRows, Width and Height matching Squares. The identifier and the clue text are taken
// straight from the page and need no rectangle.
const char* const IpuzDropQuoteKind = "urn:x-skelvane:dropquote#1";

AppGrid AppGridOf(const PuzzlePage& page) {
    AppGrid grid{};
    // A negative column count becomes 0 here, since the cast to size_t below would turn it into a
    // huge width.
    grid.Width = std::max(page.Columns, 0);
    grid.ClueRows = static_cast<int>(page.ClueRows.size());
    grid.Height = grid.ClueRows + static_cast<int>(page.GridRows.size());
    const auto width = static_cast<size_t>(grid.Width);
    for (const std::string& row : page.ClueRows) {
        std::vector<AppSquare> line;
        for (size_t j = 0; j < width; ++j) {
            uint8_t held = RowCell(row, j);
            if (held == ' ')
                line.push_back({SquareOutside, "", 0});
            else
                line.push_back(
                    {SquareGiven, Cp437ToUtf8(std::string(1, static_cast<char>(held))), held});
        }
        grid.Squares.push_back(line);
    }
    for (size_t i = 0; i < page.GridRows.size(); ++i) {
        const std::string& row = page.GridRows[i];
        std::vector<AppSquare> line;
        for (size_t j = 0; j < width; ++j) {
            uint8_t held = RowCell(row, j);
            if (held == DelimiterChar) {
                line.push_back({SquareBlack, "", 0});
            } else {
                // The solution in the clue letters' case, as the solver types it.
                uint8_t upper = Cp437Upper(held);
                // Here i counts from the first answer row, without the clue rows above it.
                line.push_back({IsStarter(page, i, j) ? SquareStarter : SquareAnswer,
                                Cp437ToUtf8(std::string(1, static_cast<char>(upper))), upper});
            }
        }
        grid.Squares.push_back(line);
    }
    return grid;
}

std::vector<AppPlace> QuoteSquares(const AppGrid& grid) {
    std::vector<AppPlace> places;
    // Starting past the clue rows keeps rectangle coordinates: with 2 clue rows the first place is
    // in row 2, not 0.
    for (int r = grid.ClueRows; r < grid.Height; ++r)
        for (int c = 0; c < grid.Width; ++c)
            if (AppSquareKind kind =
                    grid.Squares[static_cast<size_t>(r)][static_cast<size_t>(c)].Kind;
                kind == SquareAnswer || kind == SquareStarter)
                places.push_back({r, c});
    return places;
}

std::string PuzzleUniqueId(const PuzzlePage& page) {
    // FNV-1a over the clue rows and the grid: the same quote, width and
    // scramble give the same rows, another scramble other clue rows.
    uint64_t hash = 14695981039346656037ULL;
    auto take = [&hash](const std::string& text) {
        for (char c : text) {
            // The cast keeps bytes above 127 from being sign-extended where char is signed, which
            // would give another identifier there.
            hash ^= static_cast<uint8_t>(c);
            hash *= 1099511628211ULL;
        }
        // A closing byte per text keeps row boundaries in the hash: "AB", "C" differs from "A",
        // "BC".
        hash ^= 0x0A;
        hash *= 1099511628211ULL;
    };
    take(std::to_string(page.Columns));
    for (const std::string& row : page.ClueRows)
        take(row);
    take("");
    for (const std::string& row : page.GridRows)
        take(row);
    static const char digits[] = "0123456789abcdef";
    std::string id = "skelvane-";
    // Highest four bits first, shifts 60 down to 0: 16 digits, leading zeros kept.
    for (int shift = 60; shift >= 0; shift -= 4)
        id += digits[(hash >> shift) & 0xF];
    return id;
}

std::string QuoteClueText(const PuzzlePage& page) {
    if (page.Author.empty()) return "Quote";
    return "Quote by " + page.Author;
}
