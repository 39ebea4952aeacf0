// The clue check: the words of the quote (three letters or more, taken from
// the upper-cased grid rows) searched for in the clue rows. Under STRICT any
// occurrence fails the clues; under SIMPLE only one that starts in the clue
// row at the same column as the word's first occurrence in its grid row.
#pragma once
#include <string>
#include <vector>

// The last word a check found (at most 80 characters); emptied by every scramble.
extern std::string FoundWord;

// Takes the next word off the front of a row: leading DelimiterChar removed,
// then everything before the next DelimiterChar (the row keeps that one and
// what follows). False when the row holds no further word.
bool NextWord(std::string& row, std::string& word);

// A word of the quote as the check takes it: upper-cased, three characters
// or more; its grid row and the 1-based place of its first occurrence there.
struct CheckedWord {
    std::string Text;
    int GridRow;
    int GridPosition;
};

// The words of grid rows 1..rows, row by row, each row's in their order.
std::vector<CheckedWord> CheckedWords(int rows);

// Called for every find, counting or not: grid row i and the 1-based position
// of the word in it, clue row j and the position there.
using ShowFindRoutine = void (*)(int gridRow, int gridPosition, int clueRow, int cluePosition,
                                 const std::string& word);

// Searches clue rows 1..RowCount for the words of grid rows 1..RowCount; sets
// FoundWord at every find and gives it to show (when not null). True at the
// first find that counts under the mode.
bool SearchClues(bool strict, ShowFindRoutine show);
