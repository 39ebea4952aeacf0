// DOS keys: a key is the pair (character, scan code) that the PC BIOS gives.
// Plain keys carry their character; extended keys have character 0 and the
// scan code below. The key queue sits between the console back end and every
// key read of the program.
#pragma once
#include <cstdint>

struct DosKey {
    uint8_t Char;
    uint8_t Scan;
};

inline bool operator==(DosKey a, DosKey b) {
    return a.Char == b.Char && a.Scan == b.Scan;
}

// Scan codes of the extended keys.
constexpr uint8_t ScanF1 = 0x3B; // F1..F10 are 0x3B..0x44
constexpr uint8_t ScanF10 = 0x44;
constexpr uint8_t ScanF11 = 0x85;
constexpr uint8_t ScanF12 = 0x86;
constexpr uint8_t ScanShiftF1 = 0x54; // Shift-F1..F10 0x54..0x5D
constexpr uint8_t ScanCtrlF1 = 0x5E;  // Ctrl-F1..F10 0x5E..0x67
constexpr uint8_t ScanAltF1 = 0x68;   // Alt-F1..F10 0x68..0x71
constexpr uint8_t ScanUp = 0x48;
constexpr uint8_t ScanDown = 0x50;
constexpr uint8_t ScanLeft = 0x4B;
constexpr uint8_t ScanRight = 0x4D;
constexpr uint8_t ScanHome = 0x47;
constexpr uint8_t ScanEnd = 0x4F;
constexpr uint8_t ScanPgUp = 0x49;
constexpr uint8_t ScanPgDn = 0x51;
constexpr uint8_t ScanIns = 0x52;
constexpr uint8_t ScanDel = 0x53;
constexpr uint8_t ScanCtrlPgUp = 0x84;
constexpr uint8_t ScanCtrlPgDn = 0x76;
constexpr uint8_t ScanCtrlLeft = 0x73;
constexpr uint8_t ScanCtrlRight = 0x74;
constexpr uint8_t ScanCtrlHome = 0x77;
constexpr uint8_t ScanCtrlEnd = 0x75;
constexpr uint8_t ScanShiftTab = 0x0F;

// The scan code of a letter key (A..Z, either case), as Alt-letter gives it;
// 0 for anything else. Alt-digits: AltDigitScan.
uint8_t LetterScan(uint8_t letter);
uint8_t AltDigitScan(uint8_t digit);

// The pair a plain character key gives (Enter 13/0x1C, Esc 27/0x01,
// Backspace 8/0x0E, Tab 9/0x0F, Ctrl-letters 1..26 with their letter's scan).
DosKey PlainKey(uint8_t ch);
inline DosKey ExtendedKey(uint8_t scan) {
    return DosKey{0, scan};
}
DosKey AltLetterKey(uint8_t letter);

// The key queue. KeyAvailable tells whether a key is waiting, asking the back
// end without waiting; KeyRead shows the screen and waits for one.
bool KeyAvailable();
DosKey KeyRead();
void KeyPush(DosKey key); // puts a key at the end of the queue
// For a loop that a key stops while other keys are typed ahead: takes the
// key the back end holds now (if any) into the queue and, when a key of character ch
// is among the queued ones, takes the first of them out (the others stay, in
// their order) and returns true.
bool KeyTakeTyped(uint8_t ch);
void KeyFlushQueue();
