// The files puzzle sites and solving apps exchange, made from a puzzle's page
// items through the rectangle of AppGrid: ipuz (JSON), JPZ (Crossword
// Compiler's XML) and Exolve (plain text). All three are UTF-8; every text
// taken from the quote file is escaped for the format, so a title cannot
// change the file's structure.
#pragma once
#include "pages/PageItems.h"
#include <string>

// ipuz v2: the crossword kind and the drop-quote kind; coordinates in the
// quotation's "cells" are [column, row] from 0 at the top left, as libipuz
// reads them.
std::string IpuzFile(const PuzzlePage& page);
// JPZ: cells at x, y from 1; the clue letters are cells of type "clue" with
// the letter given.
std::string JpzFile(const PuzzlePage& page);
// Exolve: the clue letters prefilled ("!"), the squares outside the puzzle
// and the black squares ".", the quotation a clue without a direction over
// the answer squares (#rRcC, from 1).
std::string ExolveFile(const PuzzlePage& page);
