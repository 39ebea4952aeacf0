// The PDF of the page items, drawn with cairo: one sheet per puzzle and per
// key, in the order the keys are placed, on the paper given.
#pragma once
#include "pages/PageItems.h"
#include "platform/print/PaperPoints.h"
#include <string>
#include <vector>

// The PDF of the pages: one sheet per puzzle and per key, the keys placed as
// asked, on the paper. False with a reason when cairo fails.
bool PdfPuzzlePages(const std::vector<PuzzlePage>& pages, KeyPlacement keys,
                    const PaperPoints& paper, std::string& pdf, std::string& reason);
// The same laid out in the style: several puzzles a page, or a booklet.
bool PdfPuzzlePages(const std::vector<PuzzlePage>& pages, const PageStyle& style,
                    const PaperPoints& paper, std::string& pdf, std::string& reason);
