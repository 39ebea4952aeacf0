// The key queue and the DOS pairs of plain keys.
#include "platform/screen/Keys.h"
#include "platform/screen/Console.h"

static constexpr int QueueSize = 64;
static DosKey Queue[QueueSize];
static int QueueHead = 0;
static int QueueCount = 0;

// Scan codes of the letter keys A..Z on the PC keyboard.
static const uint8_t LetterScans[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                        0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                        0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};

uint8_t LetterScan(uint8_t letter) {
    if (letter >= 'a' && letter <= 'z') letter = letter - 'a' + 'A';
    if (letter < 'A' || letter > 'Z') return 0;
    return LetterScans[letter - 'A'];
}

uint8_t AltDigitScan(uint8_t digit) {
    if (digit < '0' || digit > '9') return 0;
    return digit == '0' ? 0x81 : static_cast<uint8_t>(0x78 + (digit - '1'));
}

DosKey PlainKey(uint8_t ch) {
    switch (ch) {
    case 13: return {13, 0x1C};
    case 27: return {27, 0x01};
    case 8: return {8, 0x0E};
    case 9: return {9, 0x0F};
    case 10: return {10, 0x1C}; // Ctrl-Enter
    case ' ': return {' ', 0x39};
    case 0x7F: return {0x7F, 0x0E}; // Ctrl-Backspace
    }
    if (ch >= 1 && ch <= 26) return {ch, LetterScan(static_cast<uint8_t>('A' + ch - 1))};
    if (ch >= '1' && ch <= '9') return {ch, static_cast<uint8_t>(0x02 + ch - '1')};
    if (ch == '0') return {ch, 0x0B};
    return {ch, LetterScan(ch)};
}

DosKey AltLetterKey(uint8_t letter) {
    return {0, LetterScan(letter)};
}

void KeyPush(DosKey key) {
    if (QueueCount == QueueSize) return; // a full type-ahead buffer drops keys, as the BIOS does
    Queue[(QueueHead + QueueCount) % QueueSize] = key;
    QueueCount++;
}

void KeyFlushQueue() {
    QueueHead = QueueCount = 0;
}

static DosKey Pop() {
    DosKey key = Queue[QueueHead];
    QueueHead = (QueueHead + 1) % QueueSize;
    QueueCount--;
    return key;
}

bool KeyAvailable() {
    // A busy loop that polls shows its screen now and then, also while a key
    // it has not read yet is waiting.
    ConsolePresentThrottled();
    if (QueueCount > 0) return true;
    DosKey key;
    if (Console()->NextKey(key, 0)) KeyPush(key);
    return QueueCount > 0;
}

bool KeyTakeTyped(uint8_t ch) {
    ConsolePresentThrottled();
    DosKey key;
    if (QueueCount < QueueSize && Console()->NextKey(key, 0)) KeyPush(key);
    for (int i = 0; i < QueueCount; i++) {
        if (Queue[(QueueHead + i) % QueueSize].Char != ch) continue;
        for (int j = i; j + 1 < QueueCount; j++)
            Queue[(QueueHead + j) % QueueSize] = Queue[(QueueHead + j + 1) % QueueSize];
        QueueCount--;
        return true;
    }
    return false;
}

DosKey KeyRead() {
    // The screen is brought up to date before every key read, also when keys
    // were typed ahead, so what the user answers is always on the screen.
    ConsolePresent();
    if (QueueCount > 0) return Pop();
    DosKey key;
    while (!Console()->NextKey(key, -1)) {}
    return key;
}
