// The Columns command: prepares the current quote and lets the user shape its
// grid, the arrow keys narrowing or widening it by one column, Esc opening a
// field for a typed width, Enter keeping the layout on screen.
#pragma once

// Item code 2 of the main menu, called when quotes are loaded and the current
// quote is not empty. Sets ColumnCount and RowCount to the layout accepted.
void ColumnsCommand();
