// UTF-8 text taken into CP437 (typographic characters to their plain forms),
// refusing what does not convert: a byte sequence that is not UTF-8, or a
// character with no CP437 form and no plain form. The position of the first
// such character is told in characters, counted from 1.
#pragma once
#include <string>

enum Utf8Fault { Utf8Converted, Utf8NotValid, Utf8NoCp437Form };

struct Utf8Result {
    Utf8Fault Fault;
    int Column;        // of the first character at fault (1-based), 0 when converted
    std::string Shown; // that character as written (for the message)
};

// Converts one line (or any text without line ends); cp437 holds the
// converted text up to the fault.
Utf8Result ConvertUtf8ToCp437(const std::string& utf8, std::string& cp437);
