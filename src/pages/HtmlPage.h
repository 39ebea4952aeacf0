// The printable web page of the page items: one sheet of the paper's size per
// puzzle and per key, self-contained, to print from a browser.
#pragma once
#include "pages/PageItems.h"
#include <string>
#include <vector>

// One sheet of the web page: a puzzle's page, or its key's.
std::string HtmlPuzzleSheet(const PuzzlePage& page, bool key);
// The whole page: one sheet of the paper's size per puzzle and per key, the
// keys placed as asked.
std::string HtmlPage(const std::vector<PuzzlePage>& pages, KeyPlacement keys, PaperSize paper,
                     const std::string& pageTitle);
// CP437 text as UTF-8 with the characters HTML gives meaning to escaped.
std::string HtmlText(const std::string& cp437);
