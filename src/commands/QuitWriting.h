// The screen program's writing of a puzzle: a key pressed while the clues or
// the grid are written asks "Do you want to Quit ?" (default N); yes stops
// the text.
#pragma once
#include "output/TextOutput.h"

// WritePuzzleText with QuitWritingAsked as its stop check.
void WritePuzzle(TextOutput& output, bool withKey);
// False when no key is waiting; else the key is taken and the user asked.
bool QuitWritingAsked();
