// The scrambler: each grid column's letter cells, shuffled and upper-cased,
// become that column's clue letters (ColumnPools), which hang from the top
// of the clue rows (ClueGrid) with blanks below them. Nothing here draws.
#pragma once
#include <string>

// The clue letters of one grid column, top to bottom: blanks and black
// squares removed, the rest (every letter cell, control characters included)
// shuffled with the random source and upper-cased.
std::string ScrambleColumn(const std::string& cells);

// One scramble of the whole grid: empties all 80 pools, the 22 clue rows and
// FoundWord, then builds pools 1..ColumnCount (each RowCount characters) and
// clue rows 1..RowCount from AnswerGrid.
void ScramblePuzzle();
