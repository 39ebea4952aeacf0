// The Make command: trims the grid, then scrambles its columns into clue rows
// again and again, showing every scramble and the words the check finds,
// until the clues are clean or a key is pressed; then asks whether to accept
// the puzzle and, if not, scrambles again. Make always ends accepted.
#pragma once

// Item code 4 of the main menu, called when ColumnsSet holds.
void MakePuzzle();

// The steps of Make, for its loop and for timing it. StartMake clears the work
// area, seeds the random source, trims the grid, computes the placement and
// draws the grid. ScrambleAndShow is one scramble drawn with its check; true
// when the clues hold a word that counts.
void StartMake();
bool ScrambleAndShow();

// The clue check with its finds shown: the word's grid cells in ReverseColor,
// its clue cells in BrightColor, "Found : " and the word on row 24. Uses
// StrictCheck and the placement of the running Make.
bool CheckClues();

// Asks "... Accept this puzzle? " with the default Y on row 25; true for yes.
// clean tells whether the last check found nothing.
bool AcceptPuzzle(bool clean);
