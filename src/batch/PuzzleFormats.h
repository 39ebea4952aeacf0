// The text forms of a puzzle: the text the File command writes of the
// current puzzle (the shared grids, the current quote's title and author,
// CopyrightNotice) and the same text in UTF-8. The page forms are in pages/.
#pragma once
#include <string>

// Exactly the bytes the File command writes for the puzzle (CP437, CR LF).
std::string PuzzleText(bool withKey);

// CP437 puzzle text in UTF-8 with LF line ends: every byte by its glyph,
// except that CR LF becomes LF and a form feed stays a form feed.
std::string PuzzleTextToUtf8(const std::string& text);
