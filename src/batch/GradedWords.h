// English words by how common they are, for the difficulty rating and for
// telling how real another reading's words are. The lists are Debian's scowl
// (English and American spellings and the contractions), whose levels run
// from 10 (the commonest words) to 95 (the rarest): a word's level is the
// lowest list that holds it. Words to level 50, a medium dictionary, count as
// common; the rating's solver knows the words to level 60 (the size of the
// usual spelling dictionaries) and no rarer ones, besides the quote's own.
#pragma once
#include "batch/AnswerSearch.h"
#include <cstdint>
#include <string>
#include <vector>

constexpr int CommonLevel = 50;
constexpr int KnownLevel = 60;
// Where Debian installs the lists.
extern const char* const GradedWordFolder;

struct GradedWords {
    WordBook Book;                  // every word of the lists, upper case
    std::vector<uint8_t> Level[81]; // per length, per word of Book.ByLength: its level
};

// Makes the book of words with their levels (words[i] at levels[i]; a word
// given twice keeps its lowest level).
void GradeWords(GradedWords& graded, const std::vector<std::string>& words,
                const std::vector<uint8_t>& levels);

// Reads the lists of the folder, every level. False with the problem in
// words when a list is missing or unreadable.
bool LoadGradedWords(const std::string& folder, GradedWords& graded, std::string& problem);

// The level of a word (upper case), or 0 when no list holds it.
int WordLevel(const GradedWords& graded, const std::string& word);
