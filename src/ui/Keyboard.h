// Key reading: the waiting test, the three ways of reading a key, the
// single-key prompt ReadChoice and the yes/no prompt KeyYesNo. Extended keys
// (character 0) are reported by ReadChoice as their scan code plus 128.
#pragma once
#include "ui/CharSet.h"
#include <cstdint>
#include <string>

// True when a key is waiting (it is not read).
bool KeyWaiting();
// Waits for a key: the character in the low byte, the scan code in the high byte.
uint16_t ReadKeyCode();
// Waits for a key: its character; for an extended key 0, and the next call
// gives its scan code.
uint8_t ReadKeyChar();

// Whether ReadChoice writes the accepted key after its prompt (off at start).
extern bool ReadChoiceEcho;
// Writes the prompt and a blank at (row, col) in attr, puts the cursor after
// the prompt, then reads keys until one is in the accepted set: letters a..z
// are taken as upper case, an extended key as its scan code + 128. Returns that
// code (echoed when ReadChoiceEcho is on).
uint8_t ReadChoice(const std::string& prompt, int row, int col, uint8_t attr,
                   const CharSet& accepted);
// Asks prompt + " [" + default + "] " with ReadChoice and waits for Y or N
// (either case); Enter gives the default. Esc is not an answer. True for Y.
bool KeyYesNo(const std::string& prompt, int row, int col, uint8_t attr, char defaultAnswer);
