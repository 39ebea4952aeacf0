// Marking files in a listing and erasing them: Space marks or unmarks the
// current file, Alt-E erases the marked files (or, with none marked, the
// current one) after a confirmation.
//
// The one thing to know: nothing is erased without a yes, and only the file a
// listed name stands for: a directory is never erased, a link is erased as a
// link (the DOS layer's erase does not follow it).
#pragma once

// Space in the listing: marks or unmarks the current file, then moves down.
void MarkKey();
// Alt-E in the listing.
void EraseKey();
// Erases the file of table entry `entry` (the listing path and its name).
// False when it cannot be opened for reading and writing, closed or deleted,
// or when the name no longer stands for the host entry that was listed.
bool EraseOne(int entry);
// Erases the marked entries in a window that shows the list shrinking. True
// when it erased or tried to (the page needs redrawing); false when the user
// gave up with Esc before anything was done.
bool EraseMarked();
