// Key reading and the single-key prompts. ReadKeyChar splits an extended key
// into two reads (0, then the scan code); the scan code waiting for the second
// read counts as a waiting key.
#include "ui/Keyboard.h"
#include "platform/screen/Keys.h"
#include "ui/Screen.h"

bool ReadChoiceEcho = false;

static int PendingScan = -1; // the second half of an extended key, or -1

bool KeyWaiting() {
    return PendingScan >= 0 || KeyAvailable();
}

uint16_t ReadKeyCode() {
    if (PendingScan >= 0) {
        uint16_t code = static_cast<uint16_t>(PendingScan << 8);
        PendingScan = -1;
        return code;
    }
    DosKey key = KeyRead();
    return static_cast<uint16_t>(key.Char | (key.Scan << 8));
}

uint8_t ReadKeyChar() {
    if (PendingScan >= 0) {
        uint8_t scan = static_cast<uint8_t>(PendingScan);
        PendingScan = -1;
        return scan;
    }
    DosKey key = KeyRead();
    if (key.Char == 0) PendingScan = key.Scan;
    return key.Char;
}

// One key as ReadChoice sees it: a..z upper-cased, extended keys as scan + 128.
// An extended key whose scan code is 128 or more has no such code (it would
// wrap round to Enter, Esc or a character): -1, never accepted.
static int ChoiceCode() {
    uint16_t code = ReadKeyCode();
    uint8_t ch = static_cast<uint8_t>(code & 0xFF);
    if (ch == 0) return (code >> 8) < 128 ? (code >> 8) + 128 : -1;
    if (ch >= 'a' && ch <= 'z') ch = static_cast<uint8_t>(ch - 'a' + 'A');
    return ch;
}

uint8_t ReadChoice(const std::string& prompt, int row, int col, uint8_t attr,
                   const CharSet& accepted) {
    WriteAt(prompt + " ", row, col, attr);
    int at = col + static_cast<int>(prompt.size());
    GotoRowCol(row, at);
    for (;;) {
        int code = ChoiceCode();
        if (code < 0 || !accepted.test(code)) continue;
        if (ReadChoiceEcho && at <= ScreenCols)
            WriteAt(std::string(1, static_cast<char>(code)), row, at, attr);
        return static_cast<uint8_t>(code);
    }
}

bool KeyYesNo(const std::string& prompt, int row, int col, uint8_t attr, char defaultAnswer) {
    char def = (defaultAnswer == 'n' || defaultAnswer == 'N') ? 'N' : 'Y';
    std::string text = prompt + " [" + std::string(1, def) + "] ";
    uint8_t code = ReadChoice(text, row, col, attr, CharSetOf("YN\r"));
    if (code == 13) code = static_cast<uint8_t>(def);
    return code == 'Y';
}
