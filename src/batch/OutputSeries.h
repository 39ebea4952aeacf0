// A series of output files, one a puzzle, for the formats that hold one
// puzzle a file: -o names a folder (the files are puzzle-001.ipuz, ... in it)
// or a name holding %d (or %03d and the like), which each puzzle's number
// replaces.
#pragma once
#include <string>

// True when the output name asks for one file a puzzle.
bool OutputIsSeries(const std::string& output);
// The file of puzzle number (from 1) of the series, with the extension for
// a folder's files.
std::string SeriesFileName(const std::string& output, int number, const std::string& extension);
