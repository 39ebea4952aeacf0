// The written forms of the current puzzle (the shared grids, the current
// quote's title and author, CopyrightNotice): the text the File command writes,
// the same text in UTF-8, and a printable web page.
#pragma once
#include <string>
#include <vector>

// Exactly the bytes the File command writes for the puzzle (CP437, CR LF).
std::string PuzzleText(bool withKey);

// CP437 puzzle text in UTF-8 with LF line ends: every byte by its glyph,
// except that CR LF becomes LF and a form feed stays a form feed.
std::string PuzzleTextToUtf8(const std::string& text);

// One puzzle of the web page: its section (and the key's, when asked for).
std::string HtmlPuzzleSection(bool withKey);
// The whole page around the sections: one puzzle (and its key) a page.
std::string HtmlPage(const std::vector<std::string>& sections, const std::string& pageTitle);
// CP437 text as UTF-8 with the characters HTML gives meaning to escaped.
std::string HtmlText(const std::string& cp437);
