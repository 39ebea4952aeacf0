// Where Make puts the grid and the clue rows on the screen, from the trimmed
// grid's size: clues below a grid of 10 rows or less, beside a taller grid
// under 39 columns, and over a taller, wider grid (in the grid's place).
#pragma once

struct PuzzlePlacement {
    int GridColumn;     // X1: screen column of grid column 1 (grid rows on screen rows 3..)
    int ClueColumn;     // X2: screen column of clue column 1
    int ClueTop;        // screen row of clue row 1
    bool CluesOverGrid; // the third case: the grid is not drawn again per scramble
};

PuzzlePlacement ComputePlacement(int rows, int columns);
