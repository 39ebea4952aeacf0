// Zero-terminated quote text: at most ZTextLimit (1024) CP437 characters in a
// buffer of ZTextSize (1025) bytes, the zero byte ending the text. Positions
// in a ZText count from 0. "Blank" below means any character with code 1..32.
// Every operation keeps the 1024-character limit and accepts any position or
// count (negative ones are taken as 0); source and destination may be the
// same buffer.
#pragma once
#include "platform/dos/Dos.h"
#include "puzzle/PuzzleState.h"
#include <string>

constexpr int ZTextLimit = ZTextSize - 1;

using ZText = char[ZTextSize];

int ZLength(const char* text);
// The first 255 characters as a counted string.
std::string ZToString(const char* text);
// A counted string (at most 255 characters are taken) copied into a ZText.
void StringToZ(const std::string& source, char* destination);
// count characters of source from start; empty when start lies at or beyond
// the end; the count is cut at the end of the source.
void ZCopy(const char* source, int start, int count, char* destination);
// Removes count characters at position; nothing when position is at or
// beyond the end.
void ZDelete(char* text, int position, int count);
// destination := source followed by piece, cut to 1024 characters.
void ZAppend(const char* source, const std::string& piece, char* destination);
// Inserts piece at position (at the end when position lies beyond it);
// characters pushed beyond the 1024th are lost.
void ZInsert(const std::string& piece, char* text, int position);
// The source without its leading blanks / without leading and trailing blanks.
void ZTrimLeft(const char* source, char* destination);
void ZTrim(const char* source, char* destination);
// Writes the text in pieces of at most 255 characters; false at the first
// write error.
bool ZWrite(DosFile file, const char* text);
