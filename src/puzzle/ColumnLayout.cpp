// LayOutQuote and TrimEdgeColumns, working on AnswerGrid, RowCount and
// ColumnCount. Text positions here are 0-based (ZText), grid rows 1-based.
#include "puzzle/ColumnLayout.h"
#include "puzzle/PuzzleState.h"
#include "puzzle/SetupBlock.h"
#include "puzzle/ZText.h"
#include <algorithm>

// Cuts a quote into grid rows by stepping from one black square to the last one in reach, then
// strips edge columns that hold no letters. Both routines edit AnswerGrid in place, but the row
// count returned here is not stored, so TrimEdgeColumns needs RowCount and ColumnCount to match
// the rows already. The text needs a closing DelimiterChar, or its last word is left out.
int LayOutQuote(const char* text, int width) {
    const char delimiter = static_cast<char>(DelimiterChar);
    for (int i = 1; i <= MaxRows; ++i)
        AnswerGrid[i].clear();
    int length = ZLength(text);
    int rows = 0;
    int boundary = 0;
    while (rows < MaxRows) {
        // The row ends at the last black square that keeps it within W + 1 cells.
        int end = -1;
        for (int p = std::min(boundary + width, length - 1); p > boundary; --p) {
            if (text[p] == delimiter) {
                end = p;
                break;
            }
        }
        if (end < 0) break;
        std::string row(text + boundary, static_cast<size_t>(end - boundary + 1));
        if (row.size() > static_cast<size_t>(MaxColumns)) row.resize(MaxColumns);
        int size = static_cast<int>(row.size());
        if (size < width) {
            int left = (width - size) / 2;
            row.insert(0, static_cast<size_t>(left), delimiter);
            row.append(static_cast<size_t>(width - size - left), delimiter);
        } else if (size > width) {
            // Only a row of width + 1 cells gets here, and it loses its closing black square: at
            // width 3, *AB* becomes *AB.
            row.resize(static_cast<size_t>(width));
        }
        AnswerGrid[++rows] = row;
        if (end == length - 1) break;
        boundary = end;
    }
    return rows;
}

namespace {

bool IsEmptyCell(char c) {
    return c == static_cast<char>(DelimiterChar) || c == static_cast<char>(SpaceChar);
}

bool EdgeQualifies(bool left) {
    for (int i = 1; i <= RowCount; ++i) {
        const std::string& row = AnswerGrid[i];
        if (row.empty() || !IsEmptyCell(left ? row.front() : row.back())) return false;
    }
    return true;
}

} // namespace

void TrimEdgeColumns() {
    // Without rows EdgeQualifies would hold for both edges and the loop below would never end.
    if (RowCount <= 0) return;
    bool testLeft = true;
    bool testRight = true;
    while (testLeft || testRight) {
        // Both edges are judged before either is cut, so in a one-column grid both can qualify on
        // the same column.
        bool left = testLeft && EdgeQualifies(true);
        bool right = testRight && EdgeQualifies(false);
        testLeft = left;
        testRight = right;
        if (left) {
            for (int i = 1; i <= RowCount; ++i)
                AnswerGrid[i].erase(0, 1);
            ColumnCount = std::max(ColumnCount - 1, 0);
        }
        if (right) {
            bool removed = false;
            for (int i = 1; i <= RowCount; ++i) {
                // The left cut may just have emptied the rows; that column is then not counted
                // twice.
                if (!AnswerGrid[i].empty()) {
                    AnswerGrid[i].pop_back();
                    removed = true;
                }
            }
            if (removed) ColumnCount = std::max(ColumnCount - 1, 0);
        }
    }
}
