// Sets of the 256 byte codes: the characters a prompt accepts (or scan code +
// 128 for extended keys), the delimiters that separate words.
#pragma once
#include <bitset>
#include <string>

using CharSet = std::bitset<256>;
// The set of the given characters, and of the codes low..high (clipped to 0..255).
CharSet CharSetOf(const std::string& chars);
CharSet CharSetRange(int low, int high);
