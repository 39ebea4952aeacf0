// Whole rows of attributes in screen tests: the expected colours of a row
// written as runs, compared cell for cell, so that a wrong colour anywhere on
// the row fails, not only at the cells a test happens to look at.
#pragma once
#include <cstdint>
#include <gtest/gtest.h>
#include <initializer_list>

// From column From on (to the next run, or the end of the compared part),
// every cell has the attribute Attr.
struct AttrRun {
    int From;
    uint8_t Attr;
};

// Success when columns from..to of the row have exactly the runs' attributes
// (the first run starts at from); otherwise the first column that differs and
// the row's actual runs.
::testing::AssertionResult RowAttrsAre(int row, int from, int to,
                                       std::initializer_list<AttrRun> runs);
// The same for the whole row, columns 1 to 80.
::testing::AssertionResult RowAttrsAre(int row, std::initializer_list<AttrRun> runs);
