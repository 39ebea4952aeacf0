// The placement table of Make.
#include "puzzle/Placement.h"
#include <algorithm>

// Picks one of three screen layouts by grid size and derives the clue position from the grid's.
PuzzlePlacement ComputePlacement(int rows, int columns) {
    PuzzlePlacement place{};
    if (rows <= 10) {
        place.GridColumn = std::max((80 - columns) / 2, 1);
        place.ClueColumn = place.GridColumn;
        place.ClueTop = rows + 3;
    } else if (columns < 39) {
        // For 30 columns: (80 - 60) / 3 = 6, clues at 12 + 30 = 42; 39 columns would give 0.
        place.GridColumn = (80 - 2 * columns) / 3;
        place.ClueColumn = 2 * place.GridColumn + columns;
        place.ClueTop = 3;
    } else {
        place.GridColumn = std::max((80 - columns) / 2, 1);
        place.ClueColumn = place.GridColumn;
        place.ClueTop = 3;
        place.CluesOverGrid = true;
    }
    return place;
}
