// The text of a made puzzle: title, clue rows, the empty grid, the optional
// answer key, the author line and the copyright notice, lines ended by CR LF,
// bytes written exactly as held. The caller opens and closes the output.
#pragma once
#include "output/TextOutput.h"

// Asked after every cell of the clue rows and the grid; true stops the text
// at once. A program without a screen passes nullptr (no check).
using PuzzleStopCheck = bool (*)();

// Writes the puzzle to the output. The text ends early when the stop check
// says so or when the output reports an error (see output.Error); returns
// false in both cases.
bool WritePuzzleText(TextOutput& output, bool withKey, PuzzleStopCheck stopCheck);
