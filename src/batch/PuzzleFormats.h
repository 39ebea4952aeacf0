// The written forms of a puzzle: the text the File command writes of the
// current puzzle (the shared grids, the current quote's title and author,
// CopyrightNotice), the same text in UTF-8, and a printable web page and a PDF
// of the page items of every puzzle made.
#pragma once
#include "batch/PageItems.h"
#include "platform/print/PaperPoints.h"
#include <string>
#include <vector>

// Exactly the bytes the File command writes for the puzzle (CP437, CR LF).
std::string PuzzleText(bool withKey);

// CP437 puzzle text in UTF-8 with LF line ends: every byte by its glyph,
// except that CR LF becomes LF and a form feed stays a form feed.
std::string PuzzleTextToUtf8(const std::string& text);

// One sheet of the web page: a puzzle's page, or its key's (the paper sizes
// a large-print grid).
std::string HtmlPuzzleSheet(const PuzzlePage& page, bool key, PaperSize paper = PaperA4);
// The sheets of the page in print order, laid out in the style.
std::string HtmlSheets(const std::vector<PuzzlePage>& pages, const PageStyle& style,
                       PaperSize paper);
// The whole page: one sheet of the paper's size per puzzle and per key, the
// keys placed as asked; or the sheets laid out in the style.
std::string HtmlPage(const std::vector<PuzzlePage>& pages, KeyPlacement keys, PaperSize paper,
                     const std::string& pageTitle);
std::string HtmlPage(const std::vector<PuzzlePage>& pages, const PageStyle& style, PaperSize paper,
                     const std::string& pageTitle);
// CP437 text as UTF-8 with the characters HTML gives meaning to escaped.
std::string HtmlText(const std::string& cp437);

// The PDF of the pages: one sheet per puzzle and per key, the keys placed as
// asked, on the paper. False with a reason when cairo fails.
bool PdfPuzzlePages(const std::vector<PuzzlePage>& pages, KeyPlacement keys,
                    const PaperPoints& paper, std::string& pdf, std::string& reason);
// The same laid out in the style: several puzzles a page, or a booklet.
bool PdfPuzzlePages(const std::vector<PuzzlePage>& pages, const PageStyle& style,
                    const PaperPoints& paper, std::string& pdf, std::string& reason);
