// Text utilities on counted strings of CP437 bytes: trimming, padding,
// centring, numbers, case, words, and the file-name helpers that go through
// the DOS layer.
#pragma once
#include "ui/CharSet.h"
#include <string>

// Removes characters with codes 0..32 from both ends / the start / the end.
std::string Trim(const std::string& text);
std::string TrimLead(const std::string& text);
std::string TrimTrail(const std::string& text);
// Pads with blanks to width (a longer text is kept whole).
std::string PadRight(const std::string& text, int width);
std::string PadLeft(const std::string& text, int width);
// The text centred in width characters of fill: (width - length) / 2 fill
// characters before it, the rest after it. A text of width or more is kept whole.
std::string CenterText(const std::string& text, char fill, int width);
// count copies of the character (none for count <= 0).
std::string RepeatChar(char ch, int count);
// A number as decimal text, and the same right-aligned in width.
std::string NumberText(long value);
std::string NumberText(long value, int width);
// Reads an integer: blanks around it allowed, an optional sign, then decimal
// digits or "$" and hex digits. False for anything else or out of range of long.
bool TextToLong(const std::string& text, long& value);
// The same grammar on the text as it stands (no blanks around it): false
// when it is not of that form; a figure beyond the range of long reads as
// LONG_MIN or LONG_MAX with beyond set.
bool ReadLong(const std::string& text, long& value, bool& beyond);
// Upper case in code page 437, accented letters included.
std::string UpperCase(const std::string& text);
// The words of a text separated by any of the delimiters, counted from 1.
int WordCount(const std::string& text, const CharSet& delimiters);
std::string ExtractWord(int n, const std::string& text, const CharSet& delimiters);

// File names (DOS names, through the DOS layer).
std::string FileNamePart(const std::string& path); // "C:\A\B.TXT" gives "B.TXT"
std::string FullPathName(const std::string& name); // drive, directory, upper case, 8.3
std::string CutTo83(const std::string& name);      // every component cut to 8.3
int DosVersion();                                  // major * 256 + minor (0x0500)
char CurrentDrive();                               // 'C'
