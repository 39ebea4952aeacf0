// Code page 437: the character set of every byte the program shows, reads or
// writes. Tables to and from Unicode, and the DOS case maps.
#pragma once
#include <cstdint>
#include <string>

// The Unicode glyph shown for each CP437 byte (0x00 and 0xFF show as a blank).
extern const char32_t Cp437Glyph[256];

// The CP437 byte for a Unicode character; false when it has no CP437 form.
// The control pictures (U+263A and so on) map back to 0x01-0x1F and 0x7F.
bool UnicodeToCp437(char32_t code, uint8_t& byte);

// Upper and lower case in CP437, accented letters included.
uint8_t Cp437Upper(uint8_t c);
uint8_t Cp437Lower(uint8_t c);
std::string Cp437UpperText(const std::string& text);

// CP437 bytes as UTF-8 text (each byte by its glyph) and back (characters
// without a CP437 form are dropped).
std::string Cp437ToUtf8(const std::string& bytes);
std::string Utf8ToCp437(const std::string& utf8);
// Appends the UTF-8 form of one code point.
void AppendUtf8(std::string& out, char32_t code);
