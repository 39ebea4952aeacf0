// The puzzles of every sample quote for the output benchmarks: each laid out
// at 30 columns and scrambled once (the clues need not be clean for timing),
// as page items, and their printer text; false when the quote file cannot be
// read or a quote cannot be made.
#pragma once
#include "pages/PageItems.h"
#include <string>
#include <vector>

bool SamplePuzzles(std::vector<PuzzlePage>& pages, std::string& text);
