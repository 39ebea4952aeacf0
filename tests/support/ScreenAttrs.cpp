// Whole rows of attributes compared against runs of expected colours.
#include "support/ScreenAttrs.h"
#include "platform/screen/Headless.h"
#include <cstdio>
#include <string>

namespace {

std::string Hex(uint8_t attr) {
    char text[8];
    std::snprintf(text, sizeof text, "%02X", attr);
    return text;
}

// The row's attributes in columns from..to as runs, "col:attr col:attr ...".
std::string ActualRuns(int row, int from, int to) {
    std::string text;
    // A run starts at the first column and wherever the attribute differs from its left neighbour:
    // 07 in columns 1 to 3 and 1F from 4 on give "1:07 4:1F". Testing for the first column first
    // keeps the cell before it from being read.
    for (int col = from; col <= to; ++col)
        if (col == from || ScreenAttr(row, col) != ScreenAttr(row, col - 1))
            text +=
                (text.empty() ? "" : " ") + std::to_string(col) + ":" + Hex(ScreenAttr(row, col));
    return text;
}

} // namespace

::testing::AssertionResult RowAttrsAre(int row, int from, int to,
                                       std::initializer_list<AttrRun> runs) {
    // This guarantees that a run covers every compared column and that the pointer below is valid.
    if (runs.size() == 0 || runs.begin()->From != from)
        return ::testing::AssertionFailure() << "the first run must start at column " << from;
    const AttrRun* run = runs.begin();
    for (int col = from; col <= to; ++col) {
        // Runs must be in ascending order. With runs from 1 and 10, column 9 still uses the first
        // and column 10 moves to the second.
        while (run + 1 != runs.end() && (run + 1)->From <= col)
            ++run;
        uint8_t attr = ScreenAttr(row, col);
        if (attr != run->Attr)
            return ::testing::AssertionFailure()
                   << "row " << row << ", column " << col << ": attribute " << Hex(attr)
                   << ", expected " << Hex(run->Attr) << "; the row has "
                   << ActualRuns(row, from, to);
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult RowAttrsAre(int row, std::initializer_list<AttrRun> runs) {
    return RowAttrsAre(row, 1, 80, runs);
}
