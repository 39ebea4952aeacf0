// Printer setup files: lines of byte values (decimal, or "$" and hexadecimal,
// 0 to 255), words in single or double quotes sent as text, and comments
// behind CommentChar. Words are separated by blanks, commas and slashes.
#pragma once
#include "output/TextOutput.h"
#include <cstdint>
#include <string>

// Sends the file to the output (PrinterDevice), each word as it is handled,
// and flushes it. False, with nothing sent, when the file is missing or cannot
// be opened for reading and writing (a read-only file counts as missing).
// A read error ends the file early; a failed send ends it too, and is left in
// output.Error for the caller.
bool SendSetupFile(const std::string& name, TextOutput& output);

// One line of a setup file, with the given comment character.
void SendSetupLine(const std::string& line, uint8_t commentChar, TextOutput& output);

// The value of a setup-file number (TextToLong's grammar: optional sign,
// decimal digits or "$" and hexadecimal digits); false for anything else. A
// figure too long for a long is still a number, out of every byte's range.
bool SetupNumber(const std::string& word, long& value);
