// Key decoding from terminal bytes to DOS pairs. Escape sequences are looked
// up in a plain table of the strings terminals send, after the xterm modifier
// parameter (ESC [1;5D, ESC [15;3~, ESC O5P) and the rxvt modifier endings
// (^ $ @) have been taken off and turned into modifier bits; a second table
// gives each key's scan code plain, with Shift, with Ctrl and with Alt.
// An Esc before a key or sequence is Alt.
#include "platform/screen/KeyDecoder.h"
#include "platform/cp437/Cp437.h"
#include <cstring>

namespace {

enum KeyName : uint8_t {
    NameF1, // F1..F12 follow in order
    NameF12 = NameF1 + 11,
    NameUp,
    NameDown,
    NameLeft,
    NameRight,
    NameHome,
    NameEnd,
    NamePgUp,
    NamePgDn,
    NameIns,
    NameDel,
    NameShiftTab,
    NameEnter, // keypad Enter in application mode
    NameChar,  // a plain character (keypad keys in application mode)
};

// Modifier bits, as xterm's parameter minus one gives them.
constexpr uint8_t ModShift = 1, ModAlt = 2, ModCtrl = 4, ModMeta = 8;

struct EscapeKey {
    const char* Bytes; // what the terminal sends, modifier parameter taken off
    KeyName Name;
    uint8_t Mods; // modifiers the sequence itself stands for
    char Char;    // for NameChar
};

#define F(n) static_cast<KeyName>(NameF1 + (n)-1)

const EscapeKey EscapeKeys[] = {
    // Function keys: xterm, tmux and screen (SS3 and CSI n ~), rxvt and PuTTY
    // (CSI 11~..14~), the Linux console (CSI [A..E).
    {"\x1bOP", F(1), 0, 0},
    {"\x1bOQ", F(2), 0, 0},
    {"\x1bOR", F(3), 0, 0},
    {"\x1bOS", F(4), 0, 0},
    {"\x1b[P", F(1), 0, 0},
    {"\x1b[Q", F(2), 0, 0},
    {"\x1b[R", F(3), 0, 0},
    {"\x1b[S", F(4), 0, 0},
    {"\x1b[11~", F(1), 0, 0},
    {"\x1b[12~", F(2), 0, 0},
    {"\x1b[13~", F(3), 0, 0},
    {"\x1b[14~", F(4), 0, 0},
    {"\x1b[[A", F(1), 0, 0},
    {"\x1b[[B", F(2), 0, 0},
    {"\x1b[[C", F(3), 0, 0},
    {"\x1b[[D", F(4), 0, 0},
    {"\x1b[[E", F(5), 0, 0},
    {"\x1b[15~", F(5), 0, 0},
    {"\x1b[17~", F(6), 0, 0},
    {"\x1b[18~", F(7), 0, 0},
    {"\x1b[19~", F(8), 0, 0},
    {"\x1b[20~", F(9), 0, 0},
    {"\x1b[21~", F(10), 0, 0},
    {"\x1b[23~", F(11), 0, 0},
    {"\x1b[24~", F(12), 0, 0},
    // Shift-F3..F10 as rxvt and the Linux console send them.
    {"\x1b[25~", F(3), ModShift, 0},
    {"\x1b[26~", F(4), ModShift, 0},
    {"\x1b[28~", F(5), ModShift, 0},
    {"\x1b[29~", F(6), ModShift, 0},
    {"\x1b[31~", F(7), ModShift, 0},
    {"\x1b[32~", F(8), ModShift, 0},
    {"\x1b[33~", F(9), ModShift, 0},
    {"\x1b[34~", F(10), ModShift, 0},
    // Cursor keys, normal and application mode; rxvt's Shift and Ctrl forms.
    {"\x1b[A", NameUp, 0, 0},
    {"\x1b[B", NameDown, 0, 0},
    {"\x1b[C", NameRight, 0, 0},
    {"\x1b[D", NameLeft, 0, 0},
    {"\x1bOA", NameUp, 0, 0},
    {"\x1bOB", NameDown, 0, 0},
    {"\x1bOC", NameRight, 0, 0},
    {"\x1bOD", NameLeft, 0, 0},
    {"\x1b[a", NameUp, ModShift, 0},
    {"\x1b[b", NameDown, ModShift, 0},
    {"\x1b[c", NameRight, ModShift, 0},
    {"\x1b[d", NameLeft, ModShift, 0},
    {"\x1bOa", NameUp, ModCtrl, 0},
    {"\x1bOb", NameDown, ModCtrl, 0},
    {"\x1bOc", NameRight, ModCtrl, 0},
    {"\x1bOd", NameLeft, ModCtrl, 0},
    // Home and End in all their forms; the editing keys.
    {"\x1b[H", NameHome, 0, 0},
    {"\x1b[F", NameEnd, 0, 0},
    {"\x1bOH", NameHome, 0, 0},
    {"\x1bOF", NameEnd, 0, 0},
    {"\x1b[1~", NameHome, 0, 0},
    {"\x1b[4~", NameEnd, 0, 0},
    {"\x1b[7~", NameHome, 0, 0},
    {"\x1b[8~", NameEnd, 0, 0},
    {"\x1b[2~", NameIns, 0, 0},
    {"\x1b[3~", NameDel, 0, 0},
    {"\x1b[5~", NamePgUp, 0, 0},
    {"\x1b[6~", NamePgDn, 0, 0},
    {"\x1b[Z", NameShiftTab, 0, 0},
    // The keypad in application mode.
    {"\x1bOM", NameEnter, 0, 0},
    {"\x1bOj", NameChar, 0, '*'},
    {"\x1bOk", NameChar, 0, '+'},
    {"\x1bOl", NameChar, 0, ','},
    {"\x1bOm", NameChar, 0, '-'},
    {"\x1bOn", NameChar, 0, '.'},
    {"\x1bOo", NameChar, 0, '/'},
    {"\x1bOp", NameChar, 0, '0'},
    {"\x1bOq", NameChar, 0, '1'},
    {"\x1bOr", NameChar, 0, '2'},
    {"\x1bOs", NameChar, 0, '3'},
    {"\x1bOt", NameChar, 0, '4'},
    {"\x1bOu", NameChar, 0, '5'},
    {"\x1bOv", NameChar, 0, '6'},
    {"\x1bOw", NameChar, 0, '7'},
    {"\x1bOx", NameChar, 0, '8'},
    {"\x1bOy", NameChar, 0, '9'},
    {"\x1bOX", NameChar, 0, '='},
};

#undef F

// Scan codes of the extended keys: plain, Shift, Ctrl, Alt (by KeyName).
struct KeyScans {
    uint8_t Plain, Shift, Ctrl, Alt;
};

const KeyScans ExtendedScans[] = {
    {0x3B, 0x54, 0x5E, 0x68}, {0x3C, 0x55, 0x5F, 0x69}, {0x3D, 0x56, 0x60, 0x6A},
    {0x3E, 0x57, 0x61, 0x6B}, {0x3F, 0x58, 0x62, 0x6C}, {0x40, 0x59, 0x63, 0x6D},
    {0x41, 0x5A, 0x64, 0x6E}, {0x42, 0x5B, 0x65, 0x6F}, {0x43, 0x5C, 0x66, 0x70},
    {0x44, 0x5D, 0x67, 0x71}, {0x85, 0x87, 0x89, 0x8B}, {0x86, 0x88, 0x8A, 0x8C},
    {0x48, 0x48, 0x8D, 0x98}, // Up
    {0x50, 0x50, 0x91, 0xA0}, // Down
    {0x4B, 0x4B, 0x73, 0x9B}, // Left
    {0x4D, 0x4D, 0x74, 0x9D}, // Right
    {0x47, 0x47, 0x77, 0x97}, // Home
    {0x4F, 0x4F, 0x75, 0x9F}, // End
    {0x49, 0x49, 0x84, 0x99}, // PgUp
    {0x51, 0x51, 0x76, 0xA1}, // PgDn
    {0x52, 0x52, 0x92, 0xA2}, // Ins
    {0x53, 0x53, 0x93, 0xA3}, // Del
    {0x0F, 0x0F, 0x94, 0xA5}, // Shift-Tab (Tab with Ctrl or Alt)
};

// Alt with a punctuation key: the scan code the PC keyboard gives.
struct AltPunct {
    char Ch;
    uint8_t Scan;
};
const AltPunct AltPuncts[] = {{'-', 0x82}, {'=', 0x83},  {'[', 0x1A}, {']', 0x1B},
                              {';', 0x27}, {'\'', 0x28}, {'`', 0x29}, {'\\', 0x2B},
                              {',', 0x33}, {'.', 0x34},  {'/', 0x35}};

// The DOS pair of a named key with modifiers; Alt wins over Ctrl over Shift,
// as on the PC keyboard.
DosKey NamedKeyPair(KeyName name, uint8_t mods, char ch) {
    if (mods & ModMeta) mods |= ModAlt;
    if (name == NameChar) return (mods & ModAlt) ? DosKey{0, 0} : PlainKey(ch);
    if (name == NameEnter) return (mods & ModAlt) ? DosKey{0, 0xA6} : PlainKey(13);
    const KeyScans& s = ExtendedScans[name];
    uint8_t scan = (mods & ModAlt)     ? s.Alt
                   : (mods & ModCtrl)  ? s.Ctrl
                   : (mods & ModShift) ? s.Shift
                                       : s.Plain;
    return {0, scan};
}

// Reading bytes: first those read ahead, then the source.
int NextByte(KeyDecoder& d, const KeyByteSource& source, int waitMs) {
    if (d.AheadCount > 0) {
        int b = d.Ahead[0];
        d.AheadCount--;
        std::memmove(d.Ahead, d.Ahead + 1, d.AheadCount);
        return b;
    }
    return source.Next(source.Context, waitMs);
}

void PushAhead(KeyDecoder& d, int b) {
    if (b < 0 || d.AheadCount >= static_cast<int>(sizeof d.Ahead)) return;
    d.Ahead[d.AheadCount++] = static_cast<uint8_t>(b);
}

// The pair of a single-byte key as terminals send it.
DosKey ByteKey(uint8_t b) {
    switch (b) {
    case 0x7F:
    case 0x08: return {8, 0x0E}; // Backspace, either way terminals send it
    case 0x0A:
    case 0x0D: return {13, 0x1C}; // Enter
    case 0x00: return {0, 0x03};  // Ctrl-@ (Ctrl-2)
    case 0x1C: return {0x1C, 0x2B};
    case 0x1D: return {0x1D, 0x1B};
    case 0x1E: return {0x1E, 0x07};
    case 0x1F: return {0x1F, 0x0C};
    }
    return PlainKey(b);
}

// The Alt form of a single-byte key (Esc before it); false when the PC
// keyboard has none, and the key stays plain.
bool AltByteKey(uint8_t b, DosKey& key) {
    if (LetterScan(b)) {
        key = AltLetterKey(b);
        return true;
    }
    if (b >= 1 && b <= 26 && b != 8 && b != 9 && b != 10 && b != 13) { // Ctrl-Alt-letter
        key = AltLetterKey(static_cast<uint8_t>('A' + b - 1));
        return true;
    }
    if (AltDigitScan(b)) {
        key = {0, AltDigitScan(b)};
        return true;
    }
    for (const AltPunct& p : AltPuncts)
        if (p.Ch == static_cast<char>(b)) {
            key = {0, p.Scan};
            return true;
        }
    switch (b) {
    case 0x7F:
    case 0x08: key = {0, 0x0E}; return true;
    case 0x0A:
    case 0x0D: key = {0, 0x1C}; return true;
    case 0x09: key = {0, 0xA5}; return true;
    }
    return false;
}

// A character that starts with byte b (ASCII or the lead byte of UTF-8).
KeyDecodeResult DecodeChar(KeyDecoder& d, const KeyByteSource& source, int b, bool alt,
                           DosKey& key) {
    if (b < 0x80) {
        if (!alt || !AltByteKey(static_cast<uint8_t>(b), key))
            key = ByteKey(static_cast<uint8_t>(b));
        return KeyDecoded;
    }
    int length = Utf8SequenceLength(static_cast<uint8_t>(b));
    if (length == 0) return KeySwallowed; // a stray continuation byte or no UTF-8 at all
    uint8_t bytes[4] = {static_cast<uint8_t>(b), 0, 0, 0};
    for (int i = 1; i < length; i++) {
        int c = NextByte(d, source, KeyEscWaitMs);
        if (c < 0) return KeySwallowed;
        if ((c & 0xC0) != 0x80) {
            PushAhead(d, c); // the broken character goes, the next byte stays
            return KeySwallowed;
        }
        bytes[i] = static_cast<uint8_t>(c);
    }
    char32_t code;
    if (!Utf8Decode(bytes, length, code)) return KeySwallowed;
    // A character of its own byte above ASCII (a control picture would type a
    // control key), else a one-character plain form such as ' for a curly one.
    uint8_t byte;
    if (!UnicodeToCp437(code, byte) || byte < 0x80) {
        const char* plain = Cp437PlainForm(code);
        if (!plain || std::strlen(plain) != 1 || static_cast<uint8_t>(plain[0]) < 0x20)
            return KeySwallowed;
        byte = static_cast<uint8_t>(plain[0]);
    }
    key = {byte, 0};
    return KeyDecoded;
}

// Looks a normalised sequence up in the table.
const EscapeKey* FindEscape(const char* bytes) {
    for (const EscapeKey& e : EscapeKeys)
        if (std::strcmp(e.Bytes, bytes) == 0) return &e;
    return nullptr;
}

// The rest of a sequence after ESC and its introducer ('[' or 'O'): parameter
// bytes up to a final byte. The parameters are split into at most two numbers;
// the modifier one is taken off and the sequence looked up.
KeyDecodeResult DecodeSequence(KeyDecoder& d, const KeyByteSource& source, char introducer,
                               uint8_t mods, DosKey& key) {
    constexpr int MaxParams = 12;
    char params[MaxParams + 1];
    int count = 0;
    bool overflow = false;
    int final;
    for (;;) {
        final = NextByte(d, source, KeyEscWaitMs);
        if (final < 0) {
            if (count == 0) { // ESC [ or ESC O alone: Alt with that key
                DosKey alt;
                bool isKey = AltByteKey(static_cast<uint8_t>(introducer), alt);
                if (mods & ModAlt) { // after Esc Esc: the first Esc is a key of its own
                    d.HasHeld = isKey;
                    d.Held = alt;
                    key = PlainKey(27);
                    return KeyDecoded;
                }
                if (!isKey) return KeySwallowed;
                key = alt;
                return KeyDecoded;
            }
            return KeySwallowed;
        }
        // '$' ends a key sequence in rxvt although it is an intermediate byte
        // elsewhere; terminals send no other sequence with it unasked.
        if ((final >= 0x40 && final <= 0x7E) || final == '$') {
            if (introducer == '[' && final == '[' && count == 0) { // Linux console F1..F5
                int letter = NextByte(d, source, KeyEscWaitMs);
                if (letter < 0) return KeySwallowed;
                params[count++] = '[';
                final = letter;
            }
            break;
        }
        if (final < 0x20 || final > 0x3F) { // not part of a sequence: swallow what
            PushAhead(d, final);            // came, keep the byte that broke it
            return KeySwallowed;
        }
        if (count < MaxParams)
            params[count++] = static_cast<char>(final);
        else
            overflow = true;
    }
    if (overflow) return KeySwallowed;
    params[count] = 0;

    // Split "n;m" (digits only; anything else is a sequence no key sends).
    const char* first = params;
    int firstLen = count;
    const char* semi = std::strchr(params, ';');
    if (semi) {
        firstLen = static_cast<int>(semi - params);
        int m = 0;
        const char* p = semi + 1;
        if (!*p) return KeySwallowed;
        for (; *p; p++) {
            if (*p < '0' || *p > '9' || m > 100) return KeySwallowed;
            m = m * 10 + (*p - '0');
        }
        if (m >= 2) mods |= static_cast<uint8_t>(m - 1);
    }
    if (params[0] != '[')
        for (int i = 0; i < firstLen; i++)
            if (first[i] < '0' || first[i] > '9') return KeySwallowed;

    // A final letter takes "1" or a lone modifier number in front of it
    // (ESC [1;5D, ESC O5P); '~' keeps its key number.
    switch (final) {
    case '^':
        mods |= ModCtrl;
        final = '~';
        break;
    case '$':
        mods |= ModShift;
        final = '~';
        break;
    case '@':
        mods |= ModCtrl | ModShift;
        final = '~';
        break;
    }
    char lookup[MaxParams + 4];
    int n = 0;
    lookup[n++] = 0x1B;
    lookup[n++] = introducer;
    if (final == '~' || params[0] == '[') {
        std::memcpy(lookup + n, first, static_cast<size_t>(firstLen));
        n += firstLen;
    } else if (firstLen > 0 && !semi) {
        int m = 0;
        for (int i = 0; i < firstLen && m < 100; i++)
            m = m * 10 + (first[i] - '0');
        if (m >= 2) mods |= static_cast<uint8_t>(m - 1);
    }
    lookup[n++] = static_cast<char>(final);
    lookup[n] = 0;
    const EscapeKey* e = FindEscape(lookup);
    if (!e) return KeySwallowed;
    key = NamedKeyPair(e->Name, static_cast<uint8_t>(mods | e->Mods), e->Char);
    if (key.Char == 0 && key.Scan == 0) return KeySwallowed;
    return KeyDecoded;
}

struct StringSource {
    const std::string* Bytes;
    size_t Pos;
};

int StringNext(void* context, int) {
    auto* s = static_cast<StringSource*>(context);
    if (s->Pos >= s->Bytes->size()) return -1;
    return static_cast<uint8_t>((*s->Bytes)[s->Pos++]);
}

} // namespace

KeyDecodeResult DecodeKey(KeyDecoder& d, const KeyByteSource& source, int waitMs, DosKey& key) {
    if (d.HasHeld) {
        d.HasHeld = false;
        key = d.Held;
        return KeyDecoded;
    }
    int b = NextByte(d, source, waitMs);
    if (b < 0) return KeyNoKey;
    if (b != 0x1B) return DecodeChar(d, source, b, false, key);

    int next = NextByte(d, source, KeyEscWaitMs);
    if (next < 0) {
        key = PlainKey(27);
        return KeyDecoded;
    }
    if (next == '[' || next == 'O')
        return DecodeSequence(d, source, static_cast<char>(next), 0, key);
    if (next == 0x1B) {
        // Esc Esc: Alt with a sequence (ESC ESC O P is Alt-F1), or Esc followed
        // by whatever the second Esc starts.
        int third = NextByte(d, source, KeyEscWaitMs);
        if (third == '[' || third == 'O')
            return DecodeSequence(d, source, static_cast<char>(third), ModAlt, key);
        key = PlainKey(27);
        if (third < 0) { // the second Esc has had its wait too
            d.HasHeld = true;
            d.Held = key;
        } else {
            PushAhead(d, 0x1B);
            PushAhead(d, third);
        }
        return KeyDecoded;
    }
    return DecodeChar(d, source, next, true, key);
}

int DecodeKeyString(const std::string& bytes, DosKey* keys, int maxKeys) {
    StringSource s{&bytes, 0};
    KeyByteSource source{StringNext, &s};
    KeyDecoder d{};
    int count = 0;
    for (;;) {
        DosKey key;
        KeyDecodeResult r = DecodeKey(d, source, 0, key);
        if (r == KeyNoKey) break;
        if (r == KeyDecoded && count < maxKeys) keys[count++] = key;
    }
    return count;
}
