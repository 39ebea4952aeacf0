// The pages of the current puzzle (the shared grids, the current quote's title
// and author, CopyrightNotice) as one puzzle's documents: its PDF pages and its
// playable web page, made as skelvn-batch makes them for one puzzle (numbered
// 1, the default instructions, the system's paper, the key on a page of its
// own when it is asked for). The titles the documents and print jobs carry.
#pragma once
#include "pages/PageItems.h"
#include <string>
#include <vector>

// The paper size the pages take when none is named: Letter when the system's
// paper is Letter, else A4.
PaperSize SystemPaperSize();

// The title of a web page of the pages, and of their print job (CP437).
std::string WebPageTitle(const std::vector<PuzzlePage>& pages);
std::string PrintJobTitle(const std::vector<PuzzlePage>& pages);

// The current puzzle's PDF; false with a reason when cairo fails.
bool CurrentPuzzlePdf(bool withKey, std::string& pdf, std::string& reason);
// The current puzzle's playable web page; empty when it could not be made.
std::string CurrentPuzzleWebPage(bool withKey);
