// The difficulty rating in words, as skelvn-batch reports it on standard
// error: the level and its figures in one line, and the solve step by step
// (--explain), each step naming its technique and the squares it filled, so
// that a person can follow it on the empty grid.
#pragma once
#include "batch/RatingSolve.h"
#include <string>
#include <vector>

// "difficulty 3 of 5 (12 rounds; column orders 10^41.2; 40 steps: 31 at
// level 1, 6 at level 2, 3 at level 3)".
std::string RatingSummary(const PuzzleRating& rating);

// One line a step (UTF-8): "round 3, level 2: only one common word fits row 2,
// columns 5 to 8: HOME; fills (2,5) H, (2,6) O, (2,8) E".
std::vector<std::string> ExplainLines(const PuzzleRating& rating);

// "Difficulty 3 of 5", for the pages.
std::string DifficultyLine(int level);
