// The formats that hold one puzzle a file: the files of solving apps (ipuz,
// JPZ, Exolve) and the drawings for layout programs (SVG, EPS, whose key is
// a second file beside the puzzle's: NAME-key.svg). With -o a folder or a
// name holding %d each puzzle has its file (OutputSeries.h); with -o a file
// the one puzzle goes there; without -o, to standard output.
#pragma once
#include "batch/BatchSettings.h"
#include "pages/PageItems.h"
#include <string>
#include <vector>

bool OneFileAPuzzle(BatchFormat format);
// The name of the key's file beside the puzzle's: a/p.svg gives a/p-key.svg.
std::string KeyFileName(const std::string& puzzleFile);
// Every puzzle's file (and key's) written; false with the problem.
bool WritePuzzleFiles(const BatchSettings& s, const std::vector<PuzzlePage>& pages,
                      std::string& problem);
