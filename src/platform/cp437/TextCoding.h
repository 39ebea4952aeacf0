// Telling a UTF-8 text file from a CP437 one, the one rule every reader of
// text files uses (the quote reader of both programs, the editor): a file
// that starts with a UTF-8 byte-order mark, or whose bytes up to its first
// Ctrl-Z are all valid UTF-8 and hold at least one multi-byte sequence, is
// UTF-8; any other is CP437. A CP437 text of accented letters or line
// drawing is never valid UTF-8, so such files keep their meaning.
#pragma once
#include <string>

constexpr char Utf8ByteOrderMark[] = "\xEF\xBB\xBF";

// The rule followed over a text fed in pieces (a sequence may be split
// between two). Decided is set once more pieces cannot change the answer.
struct Utf8Scan {
    bool Valid = true;
    bool MultiByte = false;
    bool Ended = false; // a Ctrl-Z ended the text
    bool Decided = false;
    long Seen = 0;     // bytes fed so far
    std::string Carry; // the start of a sequence the last piece cut
};
void ScanUtf8(Utf8Scan& scan, const std::string& piece, bool last);
bool ScanSaysUtf8(const Utf8Scan& scan);

// The rule on a whole text.
bool TextIsUtf8(const std::string& bytes);
