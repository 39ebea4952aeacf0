// Layouts that can never scramble clean, told before any scramble. A column
// whose letters are all one letter gives the same clue letters whatever the
// shuffle: its top clue rows hold that letter, as many rows as it has cells.
// When such columns side by side spell a word of the quote (three letters or
// more) in one clue row, every scramble shows that word; under SIMPLE it must
// also stand at its own place in the grid row and no earlier occurrence can
// form in that clue row, since only first occurrences are compared.
#pragma once
#include <string>

struct StuckWord {
    bool Found;
    std::string Word; // upper case, CP437
    int GridRow;      // the grid row the word is taken from
    int ClueRow;      // the clue row that always holds it
    int Column;       // the column of its first letter there
};

// Looks at AnswerGrid rows 1..RowCount, cells 1..ColumnCount (trimmed, as
// the scramble takes them), under the check mode given.
StuckWord FindStuckWord(bool strict);

// Why no scramble can be clean, in words (the word in UTF-8): "the word THE
// (grid row 2) stands in clue row 1 at columns 4 to 6 whatever the scramble: ...".
std::string StuckWordText(const StuckWord& stuck);
