// A word list for the answer search, from a file (one word a line). A list is
// read as UTF-8, as the host's word lists are; a line that is not UTF-8 is
// taken as CP437 bytes, and a word CP437 cannot hold, or that holds a
// character that ends words (a blank, a hyphen, other punctuation), is left
// out: no run can hold it. So are, unless names are asked for, entries that
// start with a capital (the proper names of the host's lists), and words of
// one or two letters that are not in the program's own short list: host lists
// are full of abbreviations and symbols (PR, SF, HF, ml) that no setter would
// accept as another answer.
#pragma once
#include <string>
#include <vector>

// The most a word list may hold: what is read past either is left out.
constexpr long MostListBytes = 64L << 20;
constexpr long MostListWords = 2000000;

// Reads a word list through the DOS layer. False with the problem in words,
// the file named first. notice says what was left out (lines too long to be a
// word, the rest past the bounds above); "" when nothing was.
bool LoadWordList(const std::string& hostPath, bool withNames, std::vector<std::string>& words,
                  std::string& problem, std::string& notice);

// The words of a list's text (lines ended by LF or CR LF), upper case.
std::vector<std::string> WordsOfList(const std::string& text, bool withNames);

// True for the words of one or two letters a list may give (upper case).
bool RealShortWord(const std::string& word);
