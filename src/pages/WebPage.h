// The playable web page: the printable page of --format html for printing,
// and on screen a player in which the puzzle is solved. One self-contained
// file: the player's script and style are built into the program, and the
// puzzles travel inside it compressed, so the answer cannot be read from the
// page's source at a glance.
#pragma once
#include "pages/PageItems.h"
#include <string>
#include <vector>

// A puzzle as the player reads it: a JSON object with its number, heading,
// instructions, title and author, each column's clue letters (top to bottom),
// the black squares ("#"), the solution in the clue letters' case and the
// starters, the squares printed filled.
std::string WebPuzzleData(const PuzzlePage& page);

// The page: the printable page of HtmlPage for the same pages, keys and
// paper, with the player on screen.
std::string WebPage(const std::vector<PuzzlePage>& pages, KeyPlacement keys, PaperSize paper,
                    const std::string& pageTitle);
// The same with the printable sheets laid out in the style (several puzzles
// a page); the player on screen is the same.
std::string WebPage(const std::vector<PuzzlePage>& pages, const PageStyle& style, PaperSize paper,
                    const std::string& pageTitle);

// The payload the page carries (before compression and Base64): a JSON object
// holding the printable sheets' markup in print order (and with several
// puzzles a sheet each puzzle's own sheet, to print it filled in), the clue form of the
// letters CP437 upper-cases in its own way, and the puzzles.
std::string WebPayload(const std::vector<PuzzlePage>& pages, KeyPlacement keys);
std::string WebPayload(const std::vector<PuzzlePage>& pages, const PageStyle& style,
                       PaperSize paper);

// Helpers the page is made with, open to tests.
std::string JsonString(const std::string& utf8);
std::string Base64(const std::string& bytes);
std::string ZlibCompress(const std::string& bytes);

// The player's scripts, one after the other, and its style, read from
// src/pages/web/ at build time. The page puts the scripts inside one
// function of their own, so that they share its names and no others.
extern const char* const WebPlayerScript;
extern const char* const WebPlayerStyle;
