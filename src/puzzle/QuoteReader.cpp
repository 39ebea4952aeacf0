// The line rules of the quote file and the reading of a whole file. Lines are
// trimmed of codes 0..32 at both ends before they are classified; the
// classification order is comment, author, title, text, empty. A UTF-8 file
// is told by a first pass over its bytes, then read from its start again with
// long lines, each converted before the 255-character cut.
#include "puzzle/QuoteReader.h"
#include "platform/cp437/Cp437.h"
#include "platform/cp437/TextCoding.h"
#include "platform/dos/Dos.h"
#include "puzzle/SetupBlock.h"
#include "ui/TextUtil.h"
#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

constexpr int MaxLineLength = 255;
constexpr size_t MaxNoteLength = 80;   // titles and author lines
constexpr int LongestUtf8Line = 65536; // bytes; far more than 255 characters need

void EndQuote(QuoteReading& reading) {
    int number = reading.Ended + 1;
    ZText text;
    ZTrim(reading.Gathered, text);
    bool filled = text[0] != 0;
    if (filled) ZAppend(text, std::string(1, static_cast<char>(DelimiterChar)), text);
    if (QuoteSlots[number] != nullptr) std::memcpy(QuoteSlots[number], text, ZTextSize);
    reading.Ended = number;
    if (filled) reading.LastFilled = number;
    reading.Gathered[0] = 0;
    reading.Length = 0;
}

} // namespace

void StartQuoteReading(QuoteReading& reading) {
    for (int i = 1; i <= MaxQuotes; ++i) {
        QuoteTitles[i].clear();
        QuoteAuthors[i].clear();
    }
    reading.Ended = 0;
    reading.LastFilled = 0;
    reading.Gathered[0] = 0;
    reading.Length = 0;
}

bool TakeQuoteLine(QuoteReading& reading, const std::string& line) {
    if (reading.Ended >= MaxQuotes) return false;
    // The line's first 255 bytes, trimmed of codes 0..32 at both ends (in
    // place: a big file has millions of lines, none worth a copy).
    size_t from = 0, to = std::min(line.size(), static_cast<size_t>(MaxLineLength));
    while (from < to && static_cast<uint8_t>(line[from]) <= 32)
        ++from;
    while (to > from && static_cast<uint8_t>(line[to - 1]) <= 32)
        --to;
    if (from == to) {
        EndQuote(reading);
    } else {
        auto first = static_cast<uint8_t>(line[from]);
        int number = reading.Ended + 1;
        size_t size = to - from;
        if (first == CommentChar) {
            // a remark: ignored
        } else if (first == AuthorChar) {
            QuoteAuthors[number].assign(line, from + 1, std::min(size - 1, MaxNoteLength));
        } else if (first == UserChar) {
            QuoteTitles[number].assign(line, from + 1, std::min(size - 1, MaxNoteLength));
        } else if (reading.Length + static_cast<int>(size) < ZTextLimit) {
            // The text and a blank after it. A zero byte would end the quote
            // text early: it is read as a blank.
            char* into = reading.Gathered + reading.Length;
            for (size_t k = 0; k < size; ++k)
                into[k] = line[from + k] == 0 ? ' ' : line[from + k];
            into[size] = ' ';
            into[size + 1] = 0;
            reading.Length += static_cast<int>(size) + 1;
        }
    }
    return reading.Ended < MaxQuotes;
}

namespace {

// Reads the file through to tell its coding, then goes back to its start.
bool FileIsUtf8(DosFile file, int& error) {
    Utf8Scan scan;
    std::string piece(65536, '\0');
    while (!scan.Decided) {
        int got = 0;
        error = DosRead(file, piece.data(), static_cast<int>(piece.size()), got);
        if (error != DosOk) return false;
        // The piece as read, without a copy (only the last one is short).
        if (static_cast<size_t>(got) < piece.size()) piece.resize(static_cast<size_t>(got));
        ScanUtf8(scan, piece, got == 0);
    }
    error = DosSeek(file, 0);
    return ScanSaysUtf8(scan);
}

// Converts one line of a UTF-8 file. A character without a form, and a byte
// that is not UTF-8 (only a file with a byte-order mark can hold one when
// the coding is told by the bytes), becomes "?"; with stopAtMalformed such a
// byte ends the line and the reading instead (false). Replacements are
// counted in text that the rules keep: not on comment lines, not past the
// 255th character.
bool ConvertUtf8Line(const std::string& line, int number, std::string& out, QuoteFileText& text,
                     bool stopAtMalformed) {
    out.clear();
    int replaced = 0;
    int replacedColumn = 0, malformedColumn = 0;
    bool replacedMalformed = false;
    std::string replacedShown, malformedShown;
    Utf8ToCp437By(line, out, [&](const Utf8Unconverted& at) {
        if (at.Malformed && stopAtMalformed) {
            malformedColumn = at.Column;
            malformedShown = line.substr(at.Start, at.Size);
            return Utf8Stop;
        }
        if (out.size() < static_cast<size_t>(MaxLineLength) && replaced++ == 0) {
            replacedColumn = at.Column;
            replacedShown = line.substr(at.Start, at.Size);
            replacedMalformed = at.Malformed;
        }
        return Utf8Mark;
    });
    // A comment line by its first character after the blanks, within the cut.
    size_t lead = 0, cut = std::min(out.size(), static_cast<size_t>(MaxLineLength));
    while (lead < cut && static_cast<uint8_t>(out[lead]) <= 32)
        ++lead;
    bool comment = lead < cut && static_cast<uint8_t>(out[lead]) == CommentChar;
    if (comment) replaced = 0;
    text.Replaced += replaced;
    if (malformedColumn > 0 || (replaced > 0 && replacedMalformed)) text.Malformed = true;
    if (text.FaultLine == 0 && (replaced > 0 || malformedColumn > 0)) {
        // The replacements all stand before a byte that stopped the line.
        bool first = replaced > 0;
        text.FaultLine = number;
        text.FaultMalformed = first ? replacedMalformed : true;
        text.FaultColumn = first ? replacedColumn : malformedColumn;
        text.FaultShown = first ? replacedShown : malformedShown;
    }
    return malformedColumn == 0;
}

} // namespace

bool QuoteBytesAreUtf8(const std::string& bytes) {
    return TextIsUtf8(bytes);
}

int LoadQuoteFileAs(const std::string& name, QuoteFileCoding coding, int& openError, int& readError,
                    QuoteFileText& text) {
    text = QuoteFileText{false, 0, false, 0, 0, false, ""};
    readError = DosOk;
    DosFile file = -1;
    openError = DosOpen(name, DosForReading, file);
    if (openError != DosOk) return 0;
    int error = DosOk;
    text.Utf8 = coding == QuoteCodingUtf8 || (coding == QuoteCodingAuto && FileIsUtf8(file, error));
    QuoteReading reading;
    StartQuoteReading(reading);
    std::string line;
    std::string converted;
    int number = 0;
    int longest = text.Utf8 ? LongestUtf8Line : MaxLineLength;
    while (error == DosOk && DosReadLine(file, line, longest, error) && error == DosOk) {
        ++number;
        if (text.Utf8) {
            if (number == 1 && line.compare(0, 3, Utf8ByteOrderMark) == 0) line.erase(0, 3);
            bool good = ConvertUtf8Line(line, number, converted, text, coding == QuoteCodingUtf8);
            if (!TakeQuoteLine(reading, converted) || !good) break;
        } else if (!TakeQuoteLine(reading, line)) {
            break;
        }
    }
    readError = error;
    DosClose(file);
    return reading.LastFilled;
}

int LoadQuoteFile(const std::string& name, int& openError, int& readError) {
    QuoteFileText text;
    return LoadQuoteFileAs(name, QuoteCodingAuto, openError, readError, text);
}
