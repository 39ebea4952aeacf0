// The console demo, a program of its own for the end-to-end key tests: draws
// CP437 glyphs and the 16 colours, then echoes the DOS pair of every key it reads ("Key 7: char 00
// scan 3B"), numbered so that a test can wait for each key in turn. Esc twice in a row ends it.
// Options:
// --app-keys puts the terminal in application cursor-key mode first;
// --faults makes F11 throw an exception nobody catches and F12 touch memory
// it may not, so that tests see the terminal restored on those ways out.
#include "platform/screen/Console.h"
#include "platform/screen/Keys.h"
#include "platform/screen/Terminal.h"
#include "platform/screen/Video.h"
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ncursesw/curses.h>
#include <stdexcept>

namespace {

void Text(int row, int col, const char* text, uint8_t attr) {
    VideoWrite(row, col, text, static_cast<int>(std::strlen(text)), attr);
}

void DrawDemo() {
    VideoClear(0x07);
    VideoSetAttr(1, 1, ScreenCols, 0x1F);
    Text(1, 3, "Skelvane console demo", 0x1F);

    // The glyphs a puzzle screen uses most, then all 256 characters.
    Text(3, 1, "Glyphs:", 0x07);
    const uint8_t glyphs[] = {0xAE, 0xAF, 0xB0, 0xB1, 0xB2, 0xDB, 0xB3, 0xC4, 0xDA, 0xBF, 0xC0,
                              0xD9, 0xC9, 0xCD, 0xBB, 0xBA, 0x04, 0x08, 0x11, 0x10, 0x1A, 0x1B,
                              0x18, 0x19, 0x7F, 0x01, 0x03, 0xFA, 0xFE, 0x82, 0x81, 0xE1, 0x9C};
    for (size_t i = 0; i < sizeof glyphs; i++)
        VideoPut(3, static_cast<int>(9 + 2 * i), glyphs[i], 0x07);
    for (int line = 0; line < 8; line++) {
        char label[8];
        std::snprintf(label, sizeof label, "%02X:", line * 32);
        Text(5 + line, 1, label, 0x08);
        for (int i = 0; i < 32; i++)
            VideoPut(5 + line, 5 + i, static_cast<uint8_t>(line * 32 + i), 0x07);
    }

    // The 16 foreground colours on black (black itself on light grey), the 8
    // backgrounds, and blinking.
    Text(14, 1, "Colours:", 0x07);
    for (int fg = 0; fg < 16; fg++) {
        char label[8];
        std::snprintf(label, sizeof label, "%X%X", fg, fg);
        Text(14, 10 + 3 * fg, label, static_cast<uint8_t>(fg == 0 ? 0x70 : fg));
    }
    Text(15, 1, "Back:", 0x07);
    for (int bg = 0; bg < 8; bg++) {
        char label[8];
        std::snprintf(label, sizeof label, " B%d ", bg);
        Text(15, 10 + 5 * bg, label, static_cast<uint8_t>(bg << 4 | (bg == 7 ? 0x00 : 0x0F)));
    }
    Text(16, 10, "Blinking", 0x8E);

    Text(18, 1, "Press keys: each shows its DOS pair. Esc twice ends the demo.", 0x07);
    Text(20, 1, "No key yet.", 0x0F);
    Text(22, 1, "Recent:", 0x07);
    VideoSetCursor(20, 1);
    CursorKind = CursorNormal;
}

} // namespace

// With --faults, F11 lets an exception escape on purpose: the terminal safety
// test checks that the terminal is given back even then.
int main(int argc, char** argv) { // NOLINT(bugprone-exception-escape)
    bool appKeys = false, faults = false;
    for (int i = 1; i < argc; i++) {
        if (std::strcmp(argv[i], "--app-keys") == 0) appKeys = true;
        if (std::strcmp(argv[i], "--faults") == 0) faults = true;
    }
    if (!TerminalStart()) {
        std::fprintf(stderr, "The console demo needs a terminal.\n");
        return 1;
    }
    if (appKeys) keypad(stdscr, TRUE); // only sends the mode; keys are still read raw
    DrawDemo();

    constexpr int RecentMax = 12;
    DosKey recent[RecentMax];
    int recentCount = 0;
    bool lastWasEsc = false;
    for (int number = 1;; number++) {
        DosKey key = KeyRead();
        if (faults && key == ExtendedKey(ScanF11)) throw std::runtime_error("F11 pressed");
        if (faults && key == ExtendedKey(ScanF12)) {
            volatile uintptr_t address = 16; // unmapped, and hidden from the optimiser
            *reinterpret_cast<volatile int*>(address) = 1;
        }
        char line[80];
        std::snprintf(line, sizeof line, "Key %d: char %02X scan %02X", number, key.Char, key.Scan);
        for (int c = 1; c <= ScreenCols; c++)
            VideoPut(20, c, ' ', 0x07);
        Text(20, 1, line, 0x0F);
        if (key.Char >= 0x20) {
            Text(20, 30, "glyph", 0x07);
            VideoPut(20, 36, key.Char, 0x0E);
        }
        int len = static_cast<int>(std::strlen(line));
        VideoSetCursor(20, len + 1);

        if (recentCount == RecentMax) {
            for (int i = 1; i < RecentMax; i++)
                recent[i - 1] = recent[i];
            recentCount--;
        }
        recent[recentCount++] = key;
        for (int c = 9; c <= ScreenCols; c++)
            VideoPut(22, c, ' ', 0x07);
        for (int i = 0; i < recentCount; i++) {
            char pair[8];
            std::snprintf(pair, sizeof pair, "%02X:%02X", recent[i].Char, recent[i].Scan);
            Text(22, 9 + 6 * i, pair, 0x07);
        }

        bool isEsc = key.Char == 27 && key.Scan == 0x01;
        if (isEsc && lastWasEsc) break;
        lastWasEsc = isEsc;
    }
    TerminalStop();
    return 0;
}
