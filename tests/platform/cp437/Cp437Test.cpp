// The CP437 tables: glyphs, the way back, plain forms, the UTF-8 decoder and
// the DOS case maps.
#include "platform/cp437/Cp437.h"
#include <gtest/gtest.h>
#include <iconv.h>

// Every byte's glyph, written as UTF-8 and read back by the decoder that keys
// and files use, gives the byte again; and the text readers give it too,
// except for the no-break space of 0xFF, which text reads as a blank so
// that it parts words. 0x00, which no text holds, shows as a blank.
TEST(Cp437, EveryByteRoundTripsThroughUtf8) {
    for (int b = 0; b < 256; b++) {
        SCOPED_TRACE("byte " + std::to_string(b));
        std::string utf8;
        AppendUtf8(utf8, Cp437Glyph[b]);
        EXPECT_EQ(Cp437ToUtf8(std::string(1, static_cast<char>(b))), utf8);
        size_t i = 0;
        char32_t code = 0;
        ASSERT_TRUE(Utf8Next(utf8, i, code));
        EXPECT_EQ(i, utf8.size());
        EXPECT_EQ(code, Cp437Glyph[b]);
        uint8_t back = 0;
        ASSERT_TRUE(UnicodeToCp437(code, back));
        EXPECT_EQ(back, b == 0 ? 0x20 : b);
        std::string text = Utf8ToCp437(utf8);
        EXPECT_EQ(text, std::string(1, static_cast<char>(b == 0 || b == 0xFF ? 0x20 : b)));
    }
    EXPECT_EQ(Cp437ToUtf8("\xFF"), "\u00A0");
    EXPECT_EQ(Cp437ToUtf8("\x15"), "\u00A7"); // the section sign
}

// The glyph table against sources of its own: the C library's CP437 converter
// for 0x20-0xFF but 0x7F (the converter's is the control DEL) and the
// well-known pictures of the control bytes and of 0x7F.
TEST(Cp437, EveryGlyphIsTheCodePagesOwn) {
    iconv_t convert = iconv_open("UTF-8", "CP437");
    ASSERT_NE(convert, reinterpret_cast<iconv_t>(-1)) << "the C library has no CP437";
    for (int b = 0x20; b <= 0xFF; b++) {
        if (b == 0x7F) continue;
        char in[1] = {static_cast<char>(b)};
        char out[8];
        char* from = in;
        char* to = out;
        size_t inLeft = 1, outLeft = sizeof out;
        ASSERT_NE(iconv(convert, &from, &inLeft, &to, &outLeft), static_cast<size_t>(-1)) << b;
        std::string glyph;
        AppendUtf8(glyph, Cp437Glyph[b]);
        EXPECT_EQ(glyph, std::string(out, static_cast<size_t>(to - out))) << "byte " << b;
    }
    iconv_close(convert);
    const std::string pictures = " ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼";
    std::string table;
    for (int b = 0; b < 0x20; b++)
        AppendUtf8(table, Cp437Glyph[b]);
    EXPECT_EQ(table, pictures);
    EXPECT_EQ(Cp437ToUtf8("\x7F"), "⌂");
}

TEST(Cp437, PlainFormsOfCharactersWithoutAByte) {
    struct {
        const char* Utf8;
        const char* Cp437;
    } cases[] = {
        {"\u2019\u2018\u201A\u2032", "''''"},
        {"\u201C\u201D\u201E\u2033", "\"\"\"\""},
        {"\u2013\u2014\u2212", "---"},
        {"\u2026", "..."},
        {"a\u00A0b\u2009c\u202Fd\u3000e", "a b c d e"},
        {"\u0153\u0152", "oeOE"},
        {"\u00E3\u00F5\u00C3\u00D5", "aoAO"},
        {"\u00C0\u00C9\u00C8\u00D4\u00F8", "A\x90"
                                           "EOo"}, // É has its own byte
        {"\u0141\u00F3d\u017A", "L\xA2"
                                "dz"},
        {"\u0160\u010D\u0159", "Scr"},
        {"zero\u200Bwidth\u00AD", "zerowidth"},
        {"\u03B2\u2211\u2126", "\xE1\xE4\xEA"},
        {"\u00A9 2024", "(C) 2024"},
    };
    for (auto c : cases)
        EXPECT_EQ(Utf8ToCp437(c.Utf8), c.Cp437) << c.Utf8;
    // A character that has a byte of its own is never given a plain form
    // instead; the no-break space of 0xFF alone has one.
    for (int b = 1; b < 0xFF; b++)
        EXPECT_EQ(Cp437PlainForm(Cp437Glyph[b]), nullptr) << "byte " << b;
    std::string none;
    EXPECT_FALSE(UnicodeToCp437Text(0x20AC, none)); // the euro sign
    EXPECT_FALSE(UnicodeToCp437Text(0x4E2D, none));
    EXPECT_EQ(none, "");
}

TEST(Cp437, DecoderRefusesMalformedSequences) {
    struct {
        const char* Name;
        std::string Bytes;
        size_t Next; // where the decoder stands after one step
        bool Good;
        char32_t Code;
    } cases[] = {
        {"ASCII", "a", 1, true, 'a'},
        {"two bytes", "\xC3\xA9", 2, true, 0xE9},
        {"three bytes", "\xE2\x80\x94", 3, true, 0x2014},
        {"four bytes", "\xF0\x9F\x98\x80", 4, true, 0x1F600},
        {"stray continuation",
         "\x80"
         "a",
         1, false, 0},
        {"overlong slash", "\xC0\xAF", 1, false, 0},
        {"overlong three-byte", "\xE0\x80\xAF", 1, false, 0},
        {"surrogate", "\xED\xA0\x80", 1, false, 0},
        {"above U+10FFFF", "\xF4\x90\x80\x80", 1, false, 0},
        {"cut short at the end", "\xE2\x80", 1, false, 0},
        {"broken by ASCII",
         "\xC3"
         "a",
         1, false, 0},
    };
    for (const auto& c : cases) {
        size_t i = 0;
        char32_t code = 0;
        EXPECT_EQ(Utf8Next(c.Bytes, i, code), c.Good) << c.Name;
        EXPECT_EQ(i, c.Next) << c.Name;
        if (c.Good) {
            EXPECT_EQ(code, c.Code) << c.Name;
        }
    }
}

TEST(Cp437, GlyphsOfControlAndLineBytes) {
    struct {
        uint8_t Byte;
        const char* Utf8;
    } cases[] = {{0x04, "♦"}, {0x08, "◘"}, {0x11, "◄"}, {0x1A, "→"}, {0x1B, "←"}, {0x7F, "⌂"},
                 {0xAE, "«"}, {0xAF, "»"}, {0xB0, "░"}, {0xB1, "▒"}, {0xDB, "█"}, {0xB3, "│"},
                 {0xDA, "┌"}, {0xFA, "·"}, {0x82, "é"}, {0xE1, "ß"}};
    for (auto c : cases)
        EXPECT_EQ(Cp437ToUtf8(std::string(1, static_cast<char>(c.Byte))), c.Utf8) << int(c.Byte);
}

TEST(Cp437, UnknownCharactersAreDropped) {
    EXPECT_EQ(Utf8ToCp437("a\xE2\x82\xAC"
                          "b"),
              "ab"); // the euro sign has no CP437 form
    EXPECT_EQ(Utf8ToCp437("caf\xC3\xA9"), "caf\x82");
}

TEST(Cp437, CaseMaps) {
    struct {
        uint8_t From, Upper, Lower;
    } cases[] = {{'a', 'A', 'a'},    {'Z', 'Z', 'z'},    {0x81, 0x9A, 0x81}, {0x82, 0x90, 0x82},
                 {0x84, 0x8E, 0x84}, {0x86, 0x8F, 0x86}, {0x87, 0x80, 0x87}, {0x91, 0x92, 0x91},
                 {0x94, 0x99, 0x94}, {0xA4, 0xA5, 0xA4}, {0x83, 'A', 0x83},  {0x85, 'A', 0x85},
                 {0xA0, 'A', 0xA0},  {0xA6, 'A', 0xA6},  {0x88, 'E', 0x88},  {0x8A, 'E', 0x8A},
                 {0x8B, 'I', 0x8B},  {0xA1, 'I', 0xA1},  {0x93, 'O', 0x93},  {0xA7, 'O', 0xA7},
                 {0x96, 'U', 0x96},  {0xA3, 'U', 0xA3},  {0x98, 'Y', 0x98},  {0x80, 0x80, 0x87},
                 {0x8E, 0x8E, 0x84}, {0x8F, 0x8F, 0x86}, {0x90, 0x90, 0x82}, {0x92, 0x92, 0x91},
                 {0x99, 0x99, 0x94}, {0x9A, 0x9A, 0x81}, {0xA5, 0xA5, 0xA4}, {'1', '1', '1'},
                 {0xE1, 0xE1, 0xE1}};
    for (auto c : cases) {
        EXPECT_EQ(Cp437Upper(c.From), c.Upper) << int(c.From);
        EXPECT_EQ(Cp437Lower(c.From), c.Lower) << int(c.From);
    }
    int changedUp = 0, changedDown = 0;
    for (int b = 0; b < 256; b++) {
        changedUp += Cp437Upper(static_cast<uint8_t>(b)) != b;
        changedDown += Cp437Lower(static_cast<uint8_t>(b)) != b;
    }
    EXPECT_EQ(changedUp, 26 + 8 + 19); // letters, capitals, accent-losing letters
    EXPECT_EQ(changedDown, 26 + 8);
}
