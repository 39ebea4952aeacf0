// Key decoding: turns the bytes a terminal sends for its keys (xterm, tmux,
// screen, rxvt, VTE, the Linux console) into DOS key pairs, and typed UTF-8
// text into CP437 characters. Bytes come from a KeyByteSource, so the terminal
// and the tests (plain strings) feed the same decoder.
//
// The one thing to know: after an Esc the decoder waits at most KeyEscWaitMs
// for each further byte of a sequence; an Esc with nothing after it in that
// time is the Esc key itself. Unknown sequences are swallowed whole.
#pragma once
#include "platform/screen/Keys.h"
#include <cstdint>
#include <string>

constexpr int KeyEscWaitMs = 50;

struct KeyByteSource {
    // The next byte (0..255), or -1 when none arrives within waitMs
    // milliseconds (waitMs -1: wait for ever).
    int (*Next)(void* context, int waitMs);
    void* Context;
};

// Bytes read past the key just decoded (an Esc followed by a second Esc, a
// broken UTF-8 character), kept for the next key; and a key already decoded
// along with the last one (Esc Esc with nothing after: the second Esc), given
// by the next read without waiting again.
struct KeyDecoder {
    uint8_t Ahead[4];
    int AheadCount;
    bool HasHeld;
    DosKey Held;
};

enum KeyDecodeResult {
    KeyDecoded,   // key holds a key
    KeyNoKey,     // no byte came within the wait
    KeySwallowed, // bytes came but made no key (unknown sequence, no CP437 form)
};

// Reads one key, waiting at most waitMs milliseconds for its first byte.
KeyDecodeResult DecodeKey(KeyDecoder& decoder, const KeyByteSource& source, int waitMs,
                          DosKey& key);

// Decodes a whole byte string as one burst of input (the string's end counts
// as a pause): fills keys with at most maxKeys keys and gives their number.
int DecodeKeyString(const std::string& bytes, DosKey* keys, int maxKeys);
