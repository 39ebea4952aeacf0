// What kind the other answers of a grid are. Own-word swaps: only the quote's
// own words trade places (FOUR SCORE THE SEVEN for FOUR SCORE AND SEVEN), which
// a reader resolves by sense. Other readings: some word is not the quote's;
// a reader accepts one only when its words are real, so the first is named
// with its rarest word and that word's level in the graded lists. For
// --unique=common, a puzzle is unique for a reader when no other reading is
// made of the quote's words and common ones alone.
#pragma once
#include "batch/AnswerSearch.h"
#include "batch/GradedWords.h"
#include <string>
#include <vector>

struct AnswerKinds {
    AnswerReport Own;   // the fillings of the quote's words alone, its own among them
    AnswerReport Other; // the other readings, with the search's word list
    std::string Rarest; // the first other reading's rarest word not the quote's
    int RarestLevel;    // its level; 0 when no list holds it
};

// Counts both kinds on grid rows 1..rows (the book as for CountAnswers); the
// graded words (may be null) give the rarest word's level.
AnswerKinds KindsOfAnswers(const std::string grid[], int rows, int columns, const WordBook& book,
                           const AnswerLimits& limits, const GradedWords* graded);

// "of the other answers, 11 are own-word swaps (...) and 2 other readings,
// the first with RAT (level 10) as its rarest word" (UTF-8).
std::string AnswerKindsText(const AnswerKinds& kinds, long countCap);

// The count of a search of other readings only: "2 other readings", "more
// than 1,000 other readings", "no other reading found before the time cap".
std::string OtherReadingsText(const AnswerReport& others, long countCap);

// The common words of the graded lists, as a book for the search.
void CommonWordBook(const GradedWords& graded, WordBook& book);
