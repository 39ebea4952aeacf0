// Key decoding: what each terminal type sends for a key, and the DOS pair it
// must give; bursts of several keys; unknown sequences; the Esc wait.
#include "platform/screen/KeyDecoder.h"
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct KeyCase {
    const char* Terminal;
    const char* Bytes;
    uint8_t Char, Scan;
};

std::string Printable(const std::string& bytes) {
    std::string out;
    for (unsigned char c : bytes) {
        char hex[8];
        if (c == 0x1B)
            out += "ESC ";
        else if (c < 0x20 || c >= 0x7F) {
            std::snprintf(hex, sizeof hex, "\\x%02X ", c);
            out += hex;
        } else
            out += static_cast<char>(c);
    }
    return out;
}

std::string Pairs(const std::vector<DosKey>& keys) {
    std::string out;
    for (DosKey k : keys) {
        char one[16];
        std::snprintf(one, sizeof one, "%02X:%02X ", k.Char, k.Scan);
        out += one;
    }
    return out;
}

std::vector<DosKey> Decode(const std::string& bytes) {
    DosKey keys[64];
    int n = DecodeKeyString(bytes, keys, 64);
    return std::vector<DosKey>(keys, keys + n);
}

} // namespace

TEST(KeyDecoder, EachTerminalsSequencesGiveTheirDosPair) {
    const KeyCase cases[] = {
        // xterm and VTE (normal and application cursor mode).
        {"xterm", "\x1bOP", 0, 0x3B},
        {"xterm", "\x1bOQ", 0, 0x3C},
        {"xterm", "\x1bOR", 0, 0x3D},
        {"xterm", "\x1bOS", 0, 0x3E},
        {"xterm", "\x1b[15~", 0, 0x3F},
        {"xterm", "\x1b[17~", 0, 0x40},
        {"xterm", "\x1b[18~", 0, 0x41},
        {"xterm", "\x1b[19~", 0, 0x42},
        {"xterm", "\x1b[20~", 0, 0x43},
        {"xterm", "\x1b[21~", 0, 0x44},
        {"xterm", "\x1b[23~", 0, 0x85},
        {"xterm", "\x1b[24~", 0, 0x86},
        {"xterm", "\x1b[1;2P", 0, 0x54},  // Shift-F1
        {"xterm", "\x1b[1;5P", 0, 0x5E},  // Ctrl-F1
        {"xterm", "\x1b[1;3P", 0, 0x68},  // Alt-F1
        {"xterm", "\x1b[1;3Q", 0, 0x69},  // Alt-F2
        {"xterm", "\x1b[1;3R", 0, 0x6A},  // Alt-F3
        {"xterm", "\x1b[1;3S", 0, 0x6B},  // Alt-F4
        {"xterm", "\x1b[15;2~", 0, 0x58}, // Shift-F5
        {"xterm", "\x1b[21;5~", 0, 0x67}, // Ctrl-F10
        {"xterm", "\x1b[19;3~", 0, 0x6F}, // Alt-F8
        {"xterm", "\x1b[1;9P", 0, 0x68},  // Meta-F1
        {"xterm", "\x1bO2P", 0, 0x54},    // Shift-F1, older xterm
        {"xterm", "\x1bO5S", 0, 0x61},    // Ctrl-F4, older xterm
        {"xterm", "\x1b[A", 0, 0x48},
        {"xterm", "\x1b[B", 0, 0x50},
        {"xterm", "\x1b[D", 0, 0x4B},
        {"xterm", "\x1b[C", 0, 0x4D},
        {"xterm", "\x1bOA", 0, 0x48},
        {"xterm", "\x1bOB", 0, 0x50},
        {"xterm", "\x1bOD", 0, 0x4B},
        {"xterm", "\x1bOC", 0, 0x4D},
        {"xterm", "\x1b[H", 0, 0x47},
        {"xterm", "\x1b[F", 0, 0x4F},
        {"xterm", "\x1bOH", 0, 0x47},
        {"xterm", "\x1bOF", 0, 0x4F},
        {"xterm", "\x1b[5~", 0, 0x49},
        {"xterm", "\x1b[6~", 0, 0x51},
        {"xterm", "\x1b[2~", 0, 0x52},
        {"xterm", "\x1b[3~", 0, 0x53},
        {"xterm", "\x1b[5;5~", 0, 0x84}, // Ctrl-PgUp
        {"xterm", "\x1b[6;5~", 0, 0x76}, // Ctrl-PgDn
        {"xterm", "\x1b[1;5D", 0, 0x73}, // Ctrl-Left
        {"xterm", "\x1b[1;5C", 0, 0x74}, // Ctrl-Right
        {"xterm", "\x1b[1;5H", 0, 0x77}, // Ctrl-Home
        {"xterm", "\x1b[1;5F", 0, 0x75}, // Ctrl-End
        {"xterm", "\x1b[1;2A", 0, 0x48}, // Shift-Up is Up
        {"xterm", "\x1b[1;3A", 0, 0x98}, // Alt-Up
        {"xterm", "\x1b[3;5~", 0, 0x93}, // Ctrl-Del
        {"xterm", "\x1b[Z", 0, 0x0F},    // Shift-Tab
        {"xterm", "\x1bOM", 13, 0x1C},   // keypad Enter
        {"xterm", "\x1bOk", '+', 0},     // keypad +
        {"xterm", "\x7F", 8, 0x0E},
        {"xterm", "\r", 13, 0x1C},
        {"xterm", "\t", 9, 0x0F},
        {"xterm", "\x1b", 27, 0x01},
        {"xterm", "\x1b\x1bOP", 0, 0x68}, // Alt-F1 as Esc prefix
        {"xterm", "\x1b\x1b[A", 0, 0x98}, // Alt-Up as Esc prefix
        {"xterm", "\x1b\x1b[21~", 0, 0x71},
        {"xterm", "\x1b\x7F", 0, 0x0E}, // Alt-Backspace
        {"xterm", "\x1b\r", 0, 0x1C},   // Alt-Enter
        // tmux (tmux-256color) and screen.
        {"tmux", "\x1bOP", 0, 0x3B},
        {"tmux", "\x1b[1~", 0, 0x47},
        {"tmux", "\x1b[4~", 0, 0x4F},
        {"tmux", "\x1b[2~", 0, 0x52},
        {"tmux", "\x1b[3~", 0, 0x53},
        {"tmux", "\x1b[5;5~", 0, 0x84},
        {"tmux", "\x1b[6;5~", 0, 0x76},
        {"tmux", "\x1b[1;5H", 0, 0x77},
        {"tmux", "\x1b[1;5F", 0, 0x75},
        {"tmux", "\x1b[1;3P", 0, 0x68},
        {"tmux", "\x1b[1;3S", 0, 0x6B},
        {"tmux", "\x1b\x1bOQ", 0, 0x69},
        {"tmux",
         "\x1b"
         "b",
         0, 0x30}, // Alt-B
        {"tmux",
         "\x1b"
         "c",
         0, 0x2E}, // Alt-C
        {"tmux",
         "\x1b"
         "d",
         0, 0x20}, // Alt-D
        {"tmux",
         "\x1b"
         "e",
         0, 0x12}, // Alt-E
        {"tmux",
         "\x1b"
         "f",
         0, 0x21}, // Alt-F
        {"tmux",
         "\x1b"
         "t",
         0, 0x14}, // Alt-T
        {"tmux",
         "\x1b"
         "T",
         0, 0x14}, // Alt-Shift-T
        {"tmux",
         "\x1b"
         "1",
         0, 0x78}, // Alt-1
        {"tmux",
         "\x1b"
         "0",
         0, 0x81}, // Alt-0
        {"tmux",
         "\x1b"
         "-",
         0, 0x82}, // Alt--
        {"screen", "\x1bOS", 0, 0x3E},
        {"screen", "\x1b[1~", 0, 0x47},
        {"screen", "\x1b[4~", 0, 0x4F},
        {"screen", "\x1b[20~", 0, 0x43},
        // The Linux console.
        {"linux", "\x1b[[A", 0, 0x3B},
        {"linux", "\x1b[[B", 0, 0x3C},
        {"linux", "\x1b[[C", 0, 0x3D},
        {"linux", "\x1b[[D", 0, 0x3E},
        {"linux", "\x1b[[E", 0, 0x3F},
        {"linux", "\x1b[17~", 0, 0x40},
        {"linux", "\x1b[21~", 0, 0x44},
        {"linux", "\x1b[25~", 0, 0x56}, // Shift-F3
        {"linux", "\x1b[34~", 0, 0x5D}, // Shift-F10
        {"linux", "\x1b[1~", 0, 0x47},
        {"linux", "\x1b[4~", 0, 0x4F},
        {"linux", "\x1b[5~", 0, 0x49},
        {"linux", "\x1b[6~", 0, 0x51},
        {"linux", "\x1b[G", 0, 0}, // keypad 5: no key
        // rxvt.
        {"rxvt", "\x1b[11~", 0, 0x3B},
        {"rxvt", "\x1b[14~", 0, 0x3E},
        {"rxvt", "\x1b[7~", 0, 0x47},
        {"rxvt", "\x1b[8~", 0, 0x4F},
        {"rxvt", "\x1b[7^", 0, 0x77}, // Ctrl-Home
        {"rxvt", "\x1b[8^", 0, 0x75}, // Ctrl-End
        {"rxvt", "\x1b[5^", 0, 0x84}, // Ctrl-PgUp
        {"rxvt", "\x1b[6^", 0, 0x76}, // Ctrl-PgDn
        {"rxvt", "\x1bOd", 0, 0x73},  // Ctrl-Left
        {"rxvt", "\x1bOc", 0, 0x74},  // Ctrl-Right
        {"rxvt", "\x1b[a", 0, 0x48},  // Shift-Up
        {"rxvt", "\x1b[2$", 0, 0x52}, // Shift-Ins
        {"rxvt", "\x1b[11^", 0, 0x5E},
        // Single bytes: Backspace either way, Enter as CR or LF, Ctrl-letters.
        {"any", "\x08", 8, 0x0E},
        {"any", "\n", 13, 0x1C},
        {"any", "\x03", 3, 0x2E},    // Ctrl-C
        {"any", "\x0B", 0x0B, 0x25}, // Ctrl-K
        {"any", "\x11", 0x11, 0x10}, // Ctrl-Q
        {"any", "\x13", 0x13, 0x1F}, // Ctrl-S
        {"any", "\x19", 0x19, 0x15}, // Ctrl-Y
        {"any", "\x1A", 0x1A, 0x2C}, // Ctrl-Z
        {"any", "a", 'a', 0x1E},
        {"any", "Q", 'Q', 0x10},
        {"any", "7", '7', 0x08},
        {"any", " ", ' ', 0x39},
        // UTF-8 text becomes CP437 characters.
        {"utf8", "\xC3\xA9", 0x82, 0},     // é
        {"utf8", "\xC3\xBC", 0x81, 0},     // ü
        {"utf8", "\xC3\x9F", 0xE1, 0},     // ß
        {"utf8", "\xC2\xA3", 0x9C, 0},     // £
        {"utf8", "\xE2\x96\x91", 0xB0, 0}, // ░
        {"utf8", "\xCE\xA3", 0xE4, 0},     // Σ
        {"utf8", "\xC2\xA0", 0xFF, 0},     // the no-break space is 0xFF's own
        {"utf8", "\xC2\xA7", 0, 0},        // § is 0x15, which as a key would be Ctrl-U: no key
        // Typographic characters that keyboards give, in their plain forms.
        {"utf8", "\xE2\x80\x99", '\'', 0}, // right single quote
        {"utf8", "\xE2\x80\x9C", '"', 0},  // left double quote
        {"utf8", "\xE2\x80\x94", '-', 0},  // em dash
        {"utf8", "\xC5\x93", 0, 0},        // oe has two letters: no key
        {"utf8", "\xE2\x80\xA6", 0, 0},    // the ellipsis has three: no key
        {"utf8", "\xE2\x80\x8B", 0, 0},    // zero-width space: nothing to type
        {"utf8", "\xE2\x86\x90", 0, 0},    // arrow glyph of 0x1B: never an Esc
    };
    for (const KeyCase& c : cases) {
        std::vector<DosKey> keys = Decode(c.Bytes);
        std::vector<DosKey> want;
        if (c.Char || c.Scan) want.push_back(DosKey{c.Char, c.Scan});
        EXPECT_EQ(Pairs(keys), Pairs(want)) << c.Terminal << ": " << Printable(c.Bytes);
    }
}

TEST(KeyDecoder, BurstsSplitIntoKeysAndUnknownSequencesVanishWhole) {
    struct {
        const char* Bytes;
        const char* Keys;
    } cases[] = {
        {"a\x1b[Ab", "61:1E 00:48 62:30 "},
        {"\x1bOP\x1bOQ\x1b[15~", "00:3B 00:3C 00:3F "},
        {"\x1b\x1b", "1B:01 1B:01 "}, // Esc twice
        {"\x1b\x1b"
         "x",
         "1B:01 00:2D "},                             // Esc, then Alt-X
        {"\x1b[200~x", "78:2D "},                     // bracketed paste start
        {"\x1b[?1;2cx", "78:2D "},                    // a terminal's reply
        {"\x1b[<0;10;5Mx", "78:2D "},                 // a mouse report
        {"\x1b[99;5~x", "78:2D "},                    // no such key
        {"\x1b[1;2;3;4;5;6;7;8;9;10;11~x", "78:2D "}, // longer than any key
        {"\x1b[1;5", ""},                             // cut short
        {"\x1b[1;5\ry", "0D:1C 79:15 "},              // broken by Enter: the Enter stays
        {"\x1b[", "00:1A "},                          // Alt-[
        {"\x1bO", "00:18 "},                          // Alt-O
        {"\xE2\x82\xAC"
         "a",
         "61:1E "}, // the euro sign has no CP437 form
        {"\xC3"
         "a",
         "61:1E "}, // a broken UTF-8 character
        {"\x80\xBF"
         "a",
         "61:1E "}, // stray continuation bytes
        {"\xFF"
         "a",
         "61:1E "},
        {"\x1b\xC3\xA9", "82:00 "}, // Alt with a non-ASCII letter: the letter
        {"\x1b\x1b\x1b", "1B:01 1B:01 1B:01 "},
        {"\x1b\x1b[", "1B:01 00:1A "}, // Esc, then Alt-[
        {"\x1b\x1bO", "1B:01 00:18 "}, // Esc, then Alt-O
    };
    for (const auto& c : cases)
        EXPECT_EQ(Pairs(Decode(c.Bytes)), c.Keys) << Printable(c.Bytes);
}

namespace {

// A source that hands out bytes with pauses (-1) between them and records the
// longest wait asked for after the first byte of each key.
struct PausedSource {
    std::vector<int> Bytes;
    size_t Pos = 0;
    int LongestInnerWait = 0;
    bool First = true;
};

int PausedNext(void* context, int waitMs) {
    auto* s = static_cast<PausedSource*>(context);
    if (!s->First && (waitMs < 0 || waitMs > s->LongestInnerWait)) s->LongestInnerWait = waitMs;
    s->First = false;
    if (s->Pos >= s->Bytes.size()) return -1;
    return s->Bytes[s->Pos++];
}

} // namespace

TEST(KeyDecoder, EscFollowedByAPauseIsTheEscKey) {
    // Esc, a pause longer than the Esc wait, then "b": two keys, not Alt-B.
    PausedSource s;
    s.Bytes = {0x1B, -1, 'b', 0x1B, '[', -1, 'A'};
    KeyByteSource source{PausedNext, &s};
    KeyDecoder d{};
    DosKey key{};
    std::vector<DosKey> keys;
    for (int i = 0; i < 8; i++) {
        s.First = true;
        KeyDecodeResult r = DecodeKey(d, source, -1, key);
        if (r == KeyDecoded) keys.push_back(key);
        if (s.Pos >= s.Bytes.size() && d.AheadCount == 0) break;
    }
    // Esc; b; ESC [ cut by the pause is Alt-[; then A.
    EXPECT_EQ(Pairs(keys), "1B:01 62:30 00:1A 41:1E ");
    EXPECT_GT(s.LongestInnerWait, 0);
    EXPECT_LE(s.LongestInnerWait, KeyEscWaitMs);
}

TEST(KeyDecoder, NoByteMeansNoKey) {
    PausedSource s;
    KeyByteSource source{PausedNext, &s};
    KeyDecoder d{};
    DosKey key{};
    EXPECT_EQ(DecodeKey(d, source, 0, key), KeyNoKey);
}

namespace {

// A source whose bytes arrive at given times on a virtual clock: a wait that
// ends before the next byte's time gives -1 and lets the time pass.
struct TimedSource {
    std::vector<std::pair<int, int>> Bytes; // arrival time in ms, byte
    size_t Pos = 0;
    long Now = 0;
};

int TimedNext(void* context, int waitMs) {
    auto* s = static_cast<TimedSource*>(context);
    if (s->Pos >= s->Bytes.size()) {
        if (waitMs > 0) s->Now += waitMs;
        return -1;
    }
    auto [at, byte] = s->Bytes[s->Pos];
    if (waitMs >= 0 && at > s->Now + waitMs) {
        s->Now += waitMs;
        return -1;
    }
    if (at > s->Now) s->Now = at;
    s->Pos++;
    return byte;
}

std::vector<std::pair<int, int>> At(int ms, const std::string& bytes) {
    std::vector<std::pair<int, int>> out;
    for (unsigned char c : bytes)
        out.push_back({ms, c});
    return out;
}

} // namespace

TEST(KeyDecoder, SequencesSplitAcrossSlowReadsWithinTheEscWait) {
    using Bytes = std::vector<std::pair<int, int>>;
    auto join = [](std::initializer_list<Bytes> parts) {
        Bytes out;
        for (const Bytes& p : parts)
            out.insert(out.end(), p.begin(), p.end());
        return out;
    };
    struct {
        const char* What;
        Bytes Input;
        const char* Keys;
    } cases[] = {
        {"Up in three reads", join({At(0, "\x1b"), At(30, "["), At(60, "A")}), "00:48 "},
        {"F10 after 45 ms", join({At(0, "\x1b"), At(45, "[21~")}), "00:44 "},
        {"Ctrl-Left cut after its parameter", join({At(0, "\x1b[1;5"), At(40, "D")}), "00:73 "},
        {"Alt-F1 as Esc prefix, slowly", join({At(0, "\x1b"), At(40, "\x1b"), At(80, "OP")}),
         "00:68 "},
        {"é in two reads", join({At(0, "\xC3"), At(30, "\xA9")}), "82:00 "},
        {"Esc, then b after the wait", join({At(0, "\x1b"), At(80, "b")}), "1B:01 62:30 "},
        {"Esc, then Up after the wait", join({At(0, "\x1b"), At(80, "\x1b[A")}), "1B:01 00:48 "},
        {"Esc, then Esc after the wait", join({At(0, "\x1b"), At(80, "\x1b")}), "1B:01 1B:01 "},
        {"Esc Esc, then [ after the wait", join({At(0, "\x1b\x1b"), At(80, "[")}),
         "1B:01 1B:01 5B:00 "},
        {"b typed during the Esc wait is Alt-B", join({At(0, "\x1b"), At(30, "b")}), "00:30 "},
        {"a broken character, then a after the wait", join({At(0, "\xC3"), At(100, "a")}),
         "61:1E "},
        {"a pasted burst", At(0, "Hello, \xC3\xA9\r\x1b[Ax"),
         "48:23 65:12 6C:26 6C:26 6F:18 2C:00 20:39 82:00 0D:1C 00:48 78:2D "},
    };
    for (const auto& c : cases) {
        TimedSource s;
        s.Bytes = c.Input;
        KeyByteSource source{TimedNext, &s};
        KeyDecoder d{};
        std::vector<DosKey> keys;
        for (int guard = 0; guard < 64; guard++) {
            DosKey key{};
            KeyDecodeResult r = DecodeKey(d, source, -1, key);
            if (r == KeyNoKey) break;
            if (r == KeyDecoded) keys.push_back(key);
        }
        EXPECT_EQ(Pairs(keys), c.Keys) << c.What;
    }
}
