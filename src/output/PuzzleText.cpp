// The puzzle output format. Clue and grid rows are a divider before every cell
// and one after the last; each cell is one write operation, so on the printer it
// leaves at once and the stop check sits between cells.
#include "output/PuzzleText.h"
#include "puzzle/PuzzleState.h"
#include "puzzle/SetupBlock.h"

// Writes the puzzle from top to bottom into one output, taking its sizes, grids and quote from
// global state. Clue and grid cells pass through WriteCell, which can end the text in the middle
// of a row. The other writes go unchecked, because a failure stays in output.Error until the final
// test.
static void EmptyLine(TextOutput& output) {
    OutputEndLine(output);
}

// Writes the divider and the cell, then asks whether to go on.
static bool WriteCell(TextOutput& output, uint8_t cell, PuzzleStopCheck stopCheck) {
    char bytes[2] = {static_cast<char>(DividerChar), static_cast<char>(cell)};
    OutputBytes(output, bytes, 2);
    // Tested first, so the stop check is not called once a write has failed.
    if (output.Error != 0) return false;
    return !(stopCheck && stopCheck());
}

static void EndRow(TextOutput& output) {
    char bytes[3] = {static_cast<char>(DividerChar), '\r', '\n'};
    OutputBytes(output, bytes, 3);
}

bool WritePuzzleText(TextOutput& output, bool withKey, PuzzleStopCheck stopCheck) {
    int rows = RowCount < 0 ? 0 : (RowCount > MaxRows ? MaxRows : RowCount);
    int cols = ColumnCount < 0 ? 0 : (ColumnCount > MaxColumns ? MaxColumns : ColumnCount);
    // A quote number out of range leaves title and author empty, which also drops their blank
    // lines.
    bool quoteKnown = CurrentQuote >= 1 && CurrentQuote <= MaxQuotes;
    std::string title = quoteKnown ? QuoteTitles[CurrentQuote] : "";
    std::string author = quoteKnown ? QuoteAuthors[CurrentQuote] : "";

    if (!title.empty()) {
        OutputString(output, title);
        OutputEndLine(output);
        EmptyLine(output);
    }

    for (int i = 1; i <= rows; i++) {
        // An empty clue row gives no line at all, while the grid below keeps every row.
        if (ClueGrid[i].empty()) continue;
        for (int j = 1; j <= cols; j++)
            if (!WriteCell(output, RowCell(ClueGrid[i], static_cast<size_t>(j - 1)), stopCheck))
                return false;
        EndRow(output);
    }

    EmptyLine(output);
    EmptyLine(output);

    for (int i = 1; i <= rows; i++) {
        for (int j = 1; j <= cols; j++) {
            // Only the delimiter shows as a block; a letter becomes a space, so the grid does not
            // give the answer away.
            uint8_t cell = RowCell(AnswerGrid[i], static_cast<size_t>(j - 1)) == DelimiterChar
                               ? BlockChar
                               : SpaceChar;
            if (!WriteCell(output, cell, stopCheck)) return false;
        }
        EndRow(output);
    }

    EmptyLine(output);

    if (withKey) {
        EmptyLine(output);
        for (int i = 1; i <= rows; i++) {
            for (int j = 1; j <= cols; j++) {
                // The reverse of the grid above: letters are printed and delimiter squares left
                // blank. No stop check is asked here.
                uint8_t held = RowCell(AnswerGrid[i], static_cast<size_t>(j - 1));
                char bytes[2] = {static_cast<char>(DividerChar),
                                 static_cast<char>(held == DelimiterChar ? SpaceChar : held)};
                OutputBytes(output, bytes, 2);
            }
            EndRow(output);
        }
    }

    if (!author.empty()) {
        EmptyLine(output);
        EmptyLine(output);
        OutputString(output, author);
        OutputEndLine(output);
    }

    std::string notice = CopyrightText();
    if (!notice.empty()) {
        EmptyLine(output);
        EmptyLine(output);
        OutputString(output, notice);
        OutputEndLine(output);
        EmptyLine(output);
    }
    // Bytes still buffered for a file can fail later, when the caller flushes or closes it.
    return output.Error == 0;
}
