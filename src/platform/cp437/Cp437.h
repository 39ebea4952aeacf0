// Code page 437: the character set of every byte the program shows, reads or
// writes. The one table between CP437 and Unicode (the glyph of each byte),
// the one UTF-8 decoder, the plain forms of typographic characters, and the
// DOS case maps. Keys, quote files, the screen and UTF-8 output all go
// through this module, so a byte means the same character everywhere.
#pragma once
#include <cstdint>
#include <string>

// The Unicode character of each CP437 byte: the control pictures for 0x01-0x1F
// and 0x7F. The one rule for the two blank glyphs, wherever CP437 becomes
// Unicode: 0x00, which no text holds, is a space U+0020; 0xFF is the
// no-break space U+00A0 in text written out (the PDF, HTML and web pages,
// UTF-8 text), which reads back as 0xFF as a key and as a blank in text, and
// a plain space where a cell is only drawn (the terminal).
extern const char32_t Cp437Glyph[256];

// The CP437 byte of a Unicode character: the byte whose glyph it is, or for
// U+0000-U+007F the ASCII byte itself; false when it has no CP437 form.
// For every byte b from 0x01 to 0xFF, Cp437Glyph[b] gives b back.
bool UnicodeToCp437(char32_t code, uint8_t& byte);

// The plain CP437 text readers accept for a character CP437 lacks: curly
// quotes and primes as ' and ", dashes and minus as -, the ellipsis as ...,
// every kind of space (the no-break space included) as a blank, ligatures
// and accented letters as their letters, a few Greek and mathematical signs
// as their CP437 look-alikes. nullptr when the table has none; "" for
// characters that are dropped (zero-width space, soft hyphen, BOM).
const char* Cp437PlainForm(char32_t code);

// How text reads the character: its plain form when it has one (so that a
// no-break space separates words), else its CP437 byte. False when neither.
bool UnicodeToCp437Text(char32_t code, std::string& out);

// The UTF-8 decoder. Utf8SequenceLength gives the length of the sequence a
// lead byte starts (1 to 4; 0 for a byte that starts none). Utf8Decode takes
// a whole sequence; false when it is malformed (a bad continuation byte, an
// overlong form, a surrogate, a code above U+10FFFF). Utf8Next decodes the
// character at s[i] and moves i past it; on a malformed sequence it returns
// false and moves i by one byte.
// Utf8CharacterEnd tells where the character at s[i] ends by the bytes
// alone, without checking them: a lead byte (0xC0 and above) takes the
// continuation bytes (0x80-0xBF) after it, any other byte stands alone.
int Utf8SequenceLength(uint8_t lead);
bool Utf8Decode(const uint8_t* bytes, int length, char32_t& code);
bool Utf8Next(const std::string& s, size_t& i, char32_t& code);
size_t Utf8CharacterEnd(const std::string& s, size_t i);
// How many bytes from p on are printable ASCII (0x20-0x7E), eight at a time:
// text that is itself in CP437, one character a byte.
size_t PrintableAsciiRun(const char* p, size_t n);

// The one loop that takes UTF-8 into CP437, appending to out: each character
// through UnicodeToCp437Text. A character that does not convert (a byte that
// is not UTF-8, or a character with neither a byte nor a plain form) is
// given to onFault, which says what becomes of it: dropped, written as "?",
// or the end of the conversion (false is returned then).
enum Utf8FaultRule { Utf8Drop, Utf8Mark, Utf8Stop };
struct Utf8Unconverted {
    int Column;         // in characters, from 1
    size_t Start, Size; // its bytes in the UTF-8 text (one byte when malformed)
    bool Malformed;
};
template <typename OnFault>
bool Utf8ToCp437By(const std::string& utf8, std::string& out, OnFault onFault) {
    int column = 0;
    for (size_t i = 0; i < utf8.size();) {
        // A run of printable ASCII is itself, taken at once.
        size_t run = PrintableAsciiRun(utf8.data() + i, utf8.size() - i);
        if (run > 0) {
            out.append(utf8, i, run);
            column += static_cast<int>(run);
            i += run;
            continue;
        }
        size_t start = i;
        ++column;
        char32_t code;
        bool valid = Utf8Next(utf8, i, code);
        if (valid && UnicodeToCp437Text(code, out)) continue;
        switch (onFault(Utf8Unconverted{column, start, i - start, !valid})) {
        case Utf8Drop: break;
        case Utf8Mark: out += '?'; break;
        case Utf8Stop: return false;
        }
    }
    return true;
}

// Upper and lower case in CP437, accented letters included.
uint8_t Cp437Upper(uint8_t c);
uint8_t Cp437Lower(uint8_t c);
std::string Cp437UpperText(const std::string& text);

// CP437 bytes as UTF-8 text (each byte by its glyph) and back (through
// UnicodeToCp437Text; characters without a form and malformed bytes are
// dropped). AppendCp437 appends one byte's glyph.
std::string Cp437ToUtf8(const std::string& bytes);
void AppendCp437(std::string& out, uint8_t byte);
std::string Utf8ToCp437(const std::string& utf8);
// Appends the UTF-8 form of one code point.
void AppendUtf8(std::string& out, char32_t code);
