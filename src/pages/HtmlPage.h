// The printable web page of the page items: one sheet of the paper's size per
// puzzle and per key, or the sheets of several puzzles a page or of a
// booklet, self-contained, to print from a browser.
#pragma once
#include "pages/PageItems.h"
#include <string>
#include <vector>

// One sheet of the web page: a puzzle's page, or its key's (the paper sizes
// a large-print grid).
std::string HtmlPuzzleSheet(const PuzzlePage& page, bool key, PaperSize paper = PaperA4);
// The sheets of the page in print order, laid out in the style.
std::string HtmlSheets(const std::vector<PuzzlePage>& pages, const PageStyle& style,
                       PaperSize paper);
// The whole page: one sheet of the paper's size per puzzle and per key, the
// keys placed as asked; or the sheets laid out in the style (several puzzles
// a sheet, a booklet).
std::string HtmlPage(const std::vector<PuzzlePage>& pages, KeyPlacement keys, PaperSize paper,
                     const std::string& pageTitle);
std::string HtmlPage(const std::vector<PuzzlePage>& pages, const PageStyle& style, PaperSize paper,
                     const std::string& pageTitle);
// CP437 text as UTF-8 with the characters HTML gives meaning to escaped.
std::string HtmlText(const std::string& cp437);
