// The CP437 tables: glyphs, the way back, and the DOS case maps.
#include "platform/Cp437.h"
#include <gtest/gtest.h>

// Checks the conversions between CP437 bytes and UTF-8 in both directions, and the upper and lower
// case maps. Sample tables pin single characters, while loops over the byte range catch changes
// that the samples would miss. The tests share no state and can run in any order.
TEST(Cp437, EveryByteRoundTripsThroughUtf8) {
    for (int b = 1; b < 255; b++) {
        // 0x00, 0x20 and 0xFF stay out of the round trip: each shows as a blank, and a blank can
        // lead back to one byte only.
        if (b == 0x20) continue;
        std::string one(1, static_cast<char>(b));
        EXPECT_EQ(Utf8ToCp437(Cp437ToUtf8(one)), one) << "byte " << b;
    }
    EXPECT_EQ(Cp437ToUtf8(std::string(1, '\0')), " ");
    EXPECT_EQ(Cp437ToUtf8("\xFF"), " ");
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
    // The literal is split so that the b is not read as another digit of the hex escape.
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
        // Each comparison adds 1 when the map changes the byte.
        changedUp += Cp437Upper(static_cast<uint8_t>(b)) != b;
        changedDown += Cp437Lower(static_cast<uint8_t>(b)) != b;
    }
    // The table above holds 13 of the 19 accent-losing letters; this total also notices when one
    // of the other six stops changing.
    EXPECT_EQ(changedUp, 26 + 8 + 19); // letters, capitals, accent-losing letters
    // Lowering undoes the 8 accented capitals, but a plain A made from 0x83 cannot find its accent
    // again.
    EXPECT_EQ(changedDown, 26 + 8);
}
