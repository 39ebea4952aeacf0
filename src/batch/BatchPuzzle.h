// Making a puzzle without a screen: the chosen quote prepared and laid out at
// a width as the Columns command does, trimmed as Make does, then scrambled
// until the clue check is clean. Unlike the screen, where the user sees a
// shortened grid and widens it, a layout that leaves part of the quote out is
// a fault here, told to the caller.
#pragma once
#include <string>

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
