// The layout of a prepared quote in grid rows of a given width, and the
// trimming of grid columns that are black or blank in every row. A row begins
// and ends on a DelimiterChar (a black square); neighbouring rows share it.
#pragma once

// Fills AnswerGrid from a prepared text at width W and returns the number of
// rows (0..22). Every row gets exactly W characters, centred with black
// squares. The layout stops after 22 rows, or at a word of W or more letters,
// which can never fit (it and the rest of the text are left out).
int LayOutQuote(const char* text, int width);

// Removes edge columns of AnswerGrid rows 1..RowCount while every row has a
// DelimiterChar or SpaceChar there, lowering ColumnCount for each. An edge
// that failed once is not tested again.
void TrimEdgeColumns();
