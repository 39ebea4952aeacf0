// Where a page of the listing stands on the screen and how the highlight moves
// on it: pure arithmetic, no drawing.
//
// The one thing to know: a page is up to 5 columns of 15 items, filled column
// by column; item k (1..75) is in column (k - 1) / 15 and row (k - 1) % 15.
#pragma once
#include <cstdint>
#include <string>

struct PageFrame {
    int Left, Top, Right, Bottom; // window corners (columns, rows)
    std::string Title;            // "< 2 >", or empty with one page
    std::string Label;            // "<PgUp/PgDn>", or empty with one page
    int LabelColumn;              // where the label starts on the bottom row
};

// The window of page `page` of `pages` holding `entries` entries.
PageFrame PageGeometry(int entries, int page, int pages);
// Screen position of item k's name.
int ItemColumn(int item);
int ItemRow(int item);
// The item after an arrow key (scan code Up, Down, Left or Right) on a page
// of `entries` items; the item itself when the key goes nowhere.
int MoveItem(uint8_t scan, int item, int entries);
