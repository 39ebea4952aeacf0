// Making a puzzle without a screen: the chosen quote prepared and laid out at
// a width as the Columns command does, trimmed as Make does, then scrambled
// until the clue check is clean. Unlike the screen, where the user sees a
// shortened grid and widens it, a layout that leaves part of the quote out is
// a fault here, told to the caller.
#pragma once
#include "pages/PageItems.h"
#include <string>
#include <vector>

enum LayoutFault { LayoutFits, LayoutEmptyQuote, LayoutWordTooLong, LayoutTooManyRows };

struct BatchLayout {
    LayoutFault Fault;
    int Rows;         // RowCount of the layout
    int Columns;      // ColumnCount after trimming
    std::string Word; // the word that did not fit (LayoutWordTooLong)
};

// The words of a prepared quote (as held, not upper-cased).
int CountQuoteWords(const char* prepared);
// True when quote n holds a word once prepared (it is prepared in place).
bool QuoteHasWords(int quote);

// Makes quote n current, prepares its text in place, lays it out at the
// width into AnswerGrid, RowCount and ColumnCount, and trims the edge columns.
BatchLayout LayOutBatchQuote(int quote, int width);

// Whether the grid laid out (AnswerGrid, RowCount, ColumnCount) fits a page
// of the paper in large print, with as many clue rows as its fullest column
// has letters.
bool LayoutFitsLargePrint(PaperSize paper);

// Scrambles the grid (ScramblePuzzle) until the clue check finds no word that
// counts, at most attempts times. Returns the number of the clean scramble,
// or 0 when none was; FoundWord then names the last word found. With
// SortedBank each column's clue letters are put in alphabetical order
// instead, once: 1 when that is clean, else 0.
long ScrambleUntilClean(long attempts, bool strict);

// The house style of printing each column's letters in alphabetical order
// rather than scrambled (--bank sorted). Off unless the run asks for it.
extern bool SortedBank;
// Puts each column's clue letters (ColumnPools and ClueGrid) in alphabetical
// order: by their capitals, an accented letter beside its plain one.
void SortClueColumns();

// Starters (--starters N): answer letters printed in the empty grid to help
// the first move. Each is taken out of its column's clue letters, so that the
// letters left still drop one to one into the empty squares; the clue check
// is made of the letters left. Rows and columns count from 1 as AnswerGrid's.
struct StarterPlace {
    int Row, Column;
};
extern int StarterCount;                   // 0 unless the run asks for starters
extern std::vector<StarterPlace> Starters; // chosen for the grid in AnswerGrid

// Chooses at most count starters for the grid: the first letter of each word
// in turn, the longest words first (ties in reading order), passing over a
// letter whose column the clue letters settle already (every letter left in
// it alike), so that no starter is wasted; when every word has one, the
// words' next letters, in the same order. Fewer when the grid has no more
// squares worth giving.
std::vector<StarterPlace> ChooseStarters(int count);
// Takes each starter's letter out of its column's clue letters (ColumnPools
// and ClueGrid, the letters left closing up); a clue row left with no letter
// that had one is emptied, as the rows under the clues are.
void TakeStartersFromClues();
