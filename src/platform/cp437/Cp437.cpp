// Code page 437 tables: the glyph of every byte and the way back, the plain
// forms, the UTF-8 decoder and the case maps. The glyph table is the only
// mapping between bytes and Unicode; the plain forms only add readings for
// characters that have no byte of their own.
#include "platform/cp437/Cp437.h"
#include <bitset>
#include <cstring>

// clang-format off
const char32_t Cp437Glyph[256] = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, // 00
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C, // 08
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8, // 10
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC, // 18
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027, // 20
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F, //
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037, // 30
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F, //
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047, // 40
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F, //
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057, // 50
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F, //
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067, // 60
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F, //
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077, // 70
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302, //
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5, //
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, //
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, //
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, //
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, //
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580, //
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, //
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0, //
};
// clang-format on

namespace {

// The byte of each code point of the Basic Multilingual Plane that has one
// (0 for none: code 0 is ASCII, found before the table), made at first use
// from the glyph table: a big file's every accented letter is one look-up.
// The order of the search it stands for: 0x80-0xFF, then the control
// pictures 0x01-0x1F, then 0x7F.
struct ReverseTable {
    uint8_t Byte[0x10000] = {};
    ReverseTable() {
        auto put = [&](int i) {
            char32_t code = Cp437Glyph[i];
            if (code < 0x10000 && Byte[code] == 0) Byte[code] = static_cast<uint8_t>(i);
        };
        for (int i = 0x80; i < 256; i++)
            put(i);
        for (int i = 1; i < 0x20; i++)
            put(i);
        put(0x7F);
    }
};

} // namespace

bool UnicodeToCp437(char32_t code, uint8_t& byte) {
    if (code < 0x80) { // ASCII, control characters included, is itself
        byte = static_cast<uint8_t>(code);
        return true;
    }
    static const ReverseTable Reverse;
    if (code >= 0x10000 || Reverse.Byte[code] == 0) return false;
    byte = Reverse.Byte[code];
    return true;
}

namespace {

struct PlainForm {
    char32_t Code;
    const char* Text;
};

// clang-format off
const PlainForm PlainForms[] = {
    // Quotation marks, apostrophes and primes.
    {0x2018, "'"}, {0x2019, "'"}, {0x201A, "'"}, {0x201B, "'"}, {0x2032, "'"},
    {0x2035, "'"}, {0x02BC, "'"}, {0x02B9, "'"}, {0x00B4, "'"},
    {0x201C, "\""}, {0x201D, "\""}, {0x201E, "\""}, {0x201F, "\""}, {0x2033, "\""},
    {0x2036, "\""}, {0x02BA, "\""},
    // Hyphens, dashes and the minus sign.
    {0x2010, "-"}, {0x2011, "-"}, {0x2012, "-"}, {0x2013, "-"}, {0x2014, "-"},
    {0x2015, "-"}, {0x2212, "-"}, {0x2043, "-"},
    {0x2026, "..."},
    // Spaces of every width, the no-break ones included, and line separators.
    {0x00A0, " "}, {0x1680, " "}, {0x2000, " "}, {0x2001, " "}, {0x2002, " "},
    {0x2003, " "}, {0x2004, " "}, {0x2005, " "}, {0x2006, " "}, {0x2007, " "},
    {0x2008, " "}, {0x2009, " "}, {0x200A, " "}, {0x202F, " "}, {0x205F, " "},
    {0x3000, " "}, {0x2028, " "}, {0x2029, " "},
    // Invisible characters: dropped.
    {0x200B, ""}, {0x200C, ""}, {0x200D, ""}, {0x2060, ""}, {0xFEFF, ""}, {0x00AD, ""},
    // Ligatures.
    {0x0152, "OE"}, {0x0153, "oe"}, {0x0132, "IJ"}, {0x0133, "ij"}, {0x0149, "'n"},
    {0xFB00, "ff"}, {0xFB01, "fi"}, {0xFB02, "fl"}, {0xFB03, "ffi"}, {0xFB04, "ffl"},
    // Latin-1 letters CP437 lacks.
    {0x00C0, "A"}, {0x00C1, "A"}, {0x00C2, "A"}, {0x00C3, "A"}, {0x00C8, "E"},
    {0x00CA, "E"}, {0x00CB, "E"}, {0x00CC, "I"}, {0x00CD, "I"}, {0x00CE, "I"},
    {0x00CF, "I"}, {0x00D0, "D"}, {0x00D2, "O"}, {0x00D3, "O"}, {0x00D4, "O"},
    {0x00D5, "O"}, {0x00D8, "O"}, {0x00D9, "U"}, {0x00DA, "U"}, {0x00DB, "U"},
    {0x00DD, "Y"}, {0x00DE, "TH"}, {0x00E3, "a"}, {0x00F0, "d"}, {0x00F5, "o"},
    {0x00F8, "o"}, {0x00FD, "y"}, {0x00FE, "th"}, {0x0178, "Y"},
    // Signs.
    {0x00D7, "x"}, {0x00A9, "(C)"}, {0x00AE, "(R)"}, {0x2122, "(TM)"}, {0x00A6, "|"},
    {0x00B9, "1"}, {0x00B3, "3"},
    // Look-alikes that keyboards and fonts give for CP437's Greek and signs.
    {0x03B2, "\xE1"}, {0x03BC, "\xE6"}, {0x2211, "\xE4"}, {0x2126, "\xEA"},
    {0x2208, "\xEE"}, {0x2205, "\xED"},
};

// The letters of U+0100-U+017F (Latin Extended-A) without their marks; '.'
// where the table above has the character.
const char ExtendedALetters[] =
    "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGg" // U+0100
    "GgGgHhHhIiIiIiIiIi..JjKkkLlLlLlL" // U+0120
    "lLlNnNnNn.NnOoOoOo..RrRrRrSsSsSs" // U+0140
    "SsTtTtTtUuUuUuUuUuUuWwYy.ZzZzZzs"; // U+0160
// clang-format on

} // namespace

const char* Cp437PlainForm(char32_t code) {
    if (code < 0x80) return nullptr;
    if (code >= 0x0100 && code < 0x0180 && ExtendedALetters[code - 0x0100] != '.') {
        static char letters[128][2]; // each letter as a text of its own
        char* letter = letters[code - 0x0100];
        letter[0] = ExtendedALetters[code - 0x0100];
        return letter;
    }
    for (const PlainForm& p : PlainForms)
        if (p.Code == code) return p.Text;
    return nullptr;
}

bool UnicodeToCp437Text(char32_t code, std::string& out) {
    // Which code points have a plain form, so that the rest skip the search.
    static const std::bitset<0x10000> HasPlainForm = [] {
        std::bitset<0x10000> has;
        for (const PlainForm& p : PlainForms)
            if (p.Code < 0x10000) has.set(p.Code);
        for (char32_t c = 0x0100; c < 0x0180; c++)
            has.set(c);
        return has;
    }();
    bool search = code >= 0x10000 || HasPlainForm[code];
    if (const char* plain = search ? Cp437PlainForm(code) : nullptr) {
        out += plain;
        return true;
    }
    uint8_t byte;
    if (!UnicodeToCp437(code, byte)) return false;
    out += static_cast<char>(byte);
    return true;
}

int Utf8SequenceLength(uint8_t lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0; // a continuation byte, an overlong lead (C0, C1) or beyond U+10FFFF
}

bool Utf8Decode(const uint8_t* bytes, int length, char32_t& code) {
    if (length < 1 || Utf8SequenceLength(bytes[0]) != length) return false;
    static const uint8_t LeadBits[5] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    static const char32_t Least[5] = {0, 0, 0x80, 0x800, 0x10000};
    char32_t c = bytes[0] & LeadBits[length];
    for (int k = 1; k < length; k++) {
        if ((bytes[k] & 0xC0) != 0x80) return false;
        c = (c << 6) | (bytes[k] & 0x3Fu);
    }
    if (c < Least[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
    code = c;
    return true;
}

bool Utf8Next(const std::string& s, size_t& i, char32_t& code) {
    auto lead = static_cast<uint8_t>(s[i]);
    int length = Utf8SequenceLength(lead);
    if (length == 0 || i + static_cast<size_t>(length) > s.size() ||
        !Utf8Decode(reinterpret_cast<const uint8_t*>(s.data() + i), length, code)) {
        i++;
        return false;
    }
    i += static_cast<size_t>(length);
    return true;
}

uint8_t Cp437Upper(uint8_t c) {
    if (c >= 'a' && c <= 'z') return static_cast<uint8_t>(c - 'a' + 'A');
    switch (c) {
    case 0x81: return 0x9A;
    case 0x82: return 0x90;
    case 0x84: return 0x8E;
    case 0x86: return 0x8F;
    case 0x87: return 0x80;
    case 0x91: return 0x92;
    case 0x94: return 0x99;
    case 0xA4: return 0xA5;
    case 0x83:
    case 0x85:
    case 0xA0:
    case 0xA6: return 'A';
    case 0x88:
    case 0x89:
    case 0x8A: return 'E';
    case 0x8B:
    case 0x8C:
    case 0x8D:
    case 0xA1: return 'I';
    case 0x93:
    case 0x95:
    case 0xA2:
    case 0xA7: return 'O';
    case 0x96:
    case 0x97:
    case 0xA3: return 'U';
    case 0x98: return 'Y';
    }
    return c;
}

uint8_t Cp437Lower(uint8_t c) {
    if (c >= 'A' && c <= 'Z') return static_cast<uint8_t>(c - 'A' + 'a');
    switch (c) {
    case 0x80: return 0x87;
    case 0x8E: return 0x84;
    case 0x8F: return 0x86;
    case 0x90: return 0x82;
    case 0x92: return 0x91;
    case 0x99: return 0x94;
    case 0x9A: return 0x81;
    case 0xA5: return 0xA4;
    }
    return c;
}

std::string Cp437UpperText(const std::string& text) {
    std::string s = text;
    for (char& c : s)
        c = static_cast<char>(Cp437Upper(static_cast<uint8_t>(c)));
    return s;
}

void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

void AppendCp437(std::string& out, uint8_t byte) {
    AppendUtf8(out, Cp437Glyph[byte]);
}

std::string Cp437ToUtf8(const std::string& bytes) {
    std::string out;
    out.reserve(bytes.size() * 2);
    for (char c : bytes)
        AppendCp437(out, static_cast<uint8_t>(c));
    return out;
}

std::string Utf8ToCp437(const std::string& utf8) {
    std::string out;
    Utf8ToCp437By(utf8, out, [](const Utf8Unconverted&) { return Utf8Drop; });
    return out;
}

size_t PrintableAsciiRun(const char* p, size_t n) {
    constexpr uint64_t Ones = 0x0101010101010101ULL, Highs = 0x8080808080808080ULL;
    size_t k = 0;
    for (uint64_t w; k + 8 <= n; k += 8) {
        std::memcpy(&w, p + k, 8);
        uint64_t del = w ^ (0x7F * Ones); // a zero byte where a DEL is
        bool control = ((w - 0x20 * Ones) & ~w & Highs) != 0;
        if ((w & Highs) != 0 || control || ((del - Ones) & ~del & Highs) != 0) break;
    }
    while (k < n && static_cast<uint8_t>(p[k]) >= 0x20 && static_cast<uint8_t>(p[k]) < 0x7F)
        ++k;
    return k;
}

size_t Utf8CharacterEnd(const std::string& s, size_t i) {
    if (static_cast<uint8_t>(s[i]) < 0xC0) return i + 1;
    while (++i < s.size() && (static_cast<uint8_t>(s[i]) & 0xC0) == 0x80) {}
    return i;
}
