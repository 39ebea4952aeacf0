// The difficulty rating: the empty grid solved as a person solves it, from
// the column letters and the words a well-read person knows (GradedWords), a
// technique at a time, the easiest that fills some square first:
//   1. a column's remaining letters are all one letter (so also a column
//      with one letter left for its one empty square);
//   2. only one word fits a run's squares with the letters its columns still
//      hold, and it is a common one;
//   3. only one word fits, and it is a rare one;
//   4. a square that only one letter can take (every word that fits has it
//      there), or a letter of a column that only as many of its empty squares
//      can take as it has of that letter;
//   5. none of these: a word is guessed (the solve takes the grid's own).
// A round applies every find of the easiest technique that has one, all
// taken from the grid as the round starts; each find is a step that names
// its technique and the squares it fills. The rating is the highest level
// a step needed, with the number of rounds and the column orders (the sum
// over columns of log10 of the number of distinct orders of its letters) to
// tell puzzles of one level apart. It depends on the grid alone, never on
// the scramble.
#pragma once
#include "batch/GradedWords.h"
#include <cstdint>
#include <string>
#include <vector>

enum RatingTechnique {
    ColumnOneLetter,
    OnlyCommonWord,
    OnlyRareWord,
    OnlyLetterForSquare,
    OnlySquaresForLetter,
    GuessedWord,
};

struct RatedSquare {
    int Row, Column; // 1-based, in the trimmed grid
    uint8_t Letter;  // CP437, upper case
};

struct RatingStep {
    int Round; // from 1
    int Level; // 1 to 5
    RatingTechnique Technique;
    std::string Reason; // CP437, without the squares
    std::vector<RatedSquare> Squares;
};

struct PuzzleRating {
    bool Solved;   // the solve filled every square with the grid's own letter
    int Level;     // the highest level a step needed
    int Rounds;    // rounds of the solve
    double Orders; // the column orders, as a power of 10
    int Steps[6];  // the steps at levels 1 to 5 (index 0 unused)
    std::vector<RatingStep> Explained;
};

// Rates grid rows 1..rows, cells 1..columns (DelimiterChar black, as the
// answer search takes them).
PuzzleRating RatePuzzle(const std::string grid[], int rows, int columns, const GradedWords& words);
