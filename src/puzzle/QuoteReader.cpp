// The line rules of the quote file and the reading of a whole file. Lines are
// trimmed of codes 0..32 at both ends before they are classified; the
// classification order is comment, author, title, text, empty. A file's
// coding is told as it is read, in one pass; a UTF-8 file is read with long
// lines, each converted before the 255-character cut.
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

// Follows the coding rule over the file from offset on (what lies before it
// already fed to scan) until the answer is certain, then moves to back.
bool ScanOnFrom(DosFile file, long offset, long back, Utf8Scan& scan, int& error) {
    error = DosSeek(file, offset);
    scan.Seen = offset; // a byte-order mark counts only at the start
    std::string piece(65536, '\0');
    while (error == DosOk && !scan.Decided) {
        int got = 0;
        error = DosRead(file, piece.data(), static_cast<int>(piece.size()), got);
        if (error != DosOk) break;
        // The piece as read, without a copy (only the last one is short).
        if (static_cast<size_t>(got) < piece.size()) piece.resize(static_cast<size_t>(got));
        ScanUtf8(scan, piece, got == 0);
    }
    if (error == DosOk) error = DosSeek(file, back);
    return ScanSaysUtf8(scan);
}

// Whether a line is valid UTF-8; the bytes before from are ASCII.
bool LineIsUtf8(const std::string& line, size_t from) {
    char32_t code;
    for (size_t i = from; i < line.size();) {
        // Plain ASCII eight bytes at a time.
        for (uint64_t w; i + 8 <= line.size(); i += 8) {
            std::memcpy(&w, line.data() + i, 8);
            if ((w & 0x8080808080808080ULL) != 0) break;
        }
        if (i < line.size() && !Utf8Next(line, i, code)) return false;
    }
    return true;
}

// Whether the rules read a line as a comment, as TakeQuoteLine tells it. On
// a UTF-8 line, before it is converted, this holds while the mark is ASCII:
// the blanks before it are ASCII too, so they stand where they will in the
// converted line.
bool CommentLine(const std::string& line) {
    size_t lead = 0, cut = std::min(line.size(), static_cast<size_t>(MaxLineLength));
    while (lead < cut && static_cast<uint8_t>(line[lead]) <= 32)
        ++lead;
    return lead < cut && static_cast<uint8_t>(line[lead]) == CommentChar;
}

// What is known of a file read by its bytes: a file is read in one pass,
// its coding settled as it goes. Until a byte above 127 shows, both codings
// read its lines alike (plain ASCII is the same in each). From the first line
// that holds a multi-byte sequence it is read as UTF-8 while it stays valid;
// should a byte that is not UTF-8 follow, the reading goes back to that line
// and reads on from there as CP437.
enum FileCoding {
    CodingAscii,      // every byte so far below 128
    CodingLikelyUtf8, // valid UTF-8 so far, with a multi-byte sequence
    CodingUtf8,
    CodingCp437
};

// The reading as it stood before the first line with a multi-byte sequence.
struct ReadingMark {
    QuoteReading Reading;
    char Slots[MaxQuotes + 1][ZTextSize];
    std::string Titles[MaxQuotes + 1];
    std::string Authors[MaxQuotes + 1];
    QuoteFileText Text;
    int Number;       // lines read before that line
    std::string Line; // that line, as the file holds it
    long After;       // where the line after it starts
};
ReadingMark Mark;

int MarkReading(DosFile file, const QuoteReading& reading, const QuoteFileText& text, int number,
                const std::string& line) {
    Mark.Reading = reading;
    for (int i = 1; i <= MaxQuotes; ++i) {
        if (QuoteSlots[i] != nullptr) std::memcpy(Mark.Slots[i], QuoteSlots[i], ZTextSize);
        Mark.Titles[i] = QuoteTitles[i];
        Mark.Authors[i] = QuoteAuthors[i];
    }
    Mark.Text = text;
    Mark.Number = number - 1;
    Mark.Line = line;
    return DosTell(file, Mark.After);
}

// Puts the reading back as it stood at the mark and takes the marked line as
// CP437; the file goes on from the line after it. False when there is no
// more to read (that line ended the 20th quote, or the file cannot go back).
bool ReadAgainAsCp437(DosFile file, QuoteReading& reading, QuoteFileText& text, int& number,
                      int& error) {
    reading = Mark.Reading;
    for (int i = 1; i <= MaxQuotes; ++i) {
        if (QuoteSlots[i] != nullptr) std::memcpy(QuoteSlots[i], Mark.Slots[i], ZTextSize);
        QuoteTitles[i] = Mark.Titles[i];
        QuoteAuthors[i] = Mark.Authors[i];
    }
    text = Mark.Text;
    number = Mark.Number + 1;
    bool more = TakeQuoteLine(reading, Mark.Line);
    error = DosSeek(file, Mark.After);
    return more && error == DosOk;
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
    bool comment = CommentLine(out);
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
    FileCoding state = coding == QuoteCodingUtf8    ? CodingUtf8
                       : coding == QuoteCodingCp437 ? CodingCp437
                                                    : CodingAscii;
    QuoteReading reading;
    StartQuoteReading(reading);
    std::string line;
    std::string converted;
    DosLineFacts facts;
    int number = 0;
    for (;;) {
        int longest = state == CodingCp437 ? MaxLineLength : LongestUtf8Line;
        if (!DosReadLine(file, line, longest, error, &facts) || error != DosOk) break;
        ++number;
        bool open = state == CodingAscii || state == CodingLikelyUtf8;
        bool marked = number == 1 && line.compare(0, 3, Utf8ByteOrderMark) == 0;
        if (state == CodingAscii && marked) {
            state = CodingUtf8;
        } else if (open && facts.Cut && facts.FirstHigh >= 0) {
            // Bytes of this line were skipped unseen: the rule is followed
            // over the rest of the file from the line's start.
            long after = 0;
            error = DosTell(file, after);
            Utf8Scan scan;
            scan.MultiByte = state == CodingLikelyUtf8;
            bool utf8 = error == DosOk && ScanOnFrom(file, after - facts.Bytes, after, scan, error);
            if (error != DosOk) break;
            if (!utf8 && state == CodingLikelyUtf8) {
                state = CodingCp437;
                if (!ReadAgainAsCp437(file, reading, text, number, error)) break;
                continue;
            }
            state = utf8 ? CodingUtf8 : CodingCp437;
        } else if (state == CodingAscii && facts.FirstHigh >= 0) {
            if (!LineIsUtf8(line, static_cast<size_t>(facts.FirstHigh))) {
                state = CodingCp437;
            } else {
                error = MarkReading(file, reading, text, number, line);
                if (error != DosOk) break;
                state = CodingLikelyUtf8;
            }
        }
        bool more = true;
        if (state == CodingAscii || state == CodingCp437) {
            // A comment line, the most of a big file, is passed by at once.
            more = CommentLine(line) || TakeQuoteLine(reading, line);
        } else {
            if (marked) line.erase(0, 3);
            // A valid comment line is ignored unconverted (it counts nothing).
            size_t ascii = marked ? 0 : std::min(line.size(), static_cast<size_t>(facts.FirstHigh));
            if (CommentChar < 128 && CommentLine(line) &&
                (facts.FirstHigh < 0 || LineIsUtf8(line, ascii)))
                continue;
            bool stop = coding == QuoteCodingUtf8 || state == CodingLikelyUtf8;
            bool good = ConvertUtf8Line(line, number, converted, text, stop);
            if (!good && state == CodingLikelyUtf8) {
                state = CodingCp437;
                if (!ReadAgainAsCp437(file, reading, text, number, error)) break;
                continue;
            }
            more = TakeQuoteLine(reading, converted) && good;
        }
        if (more) continue;
        if (state == CodingAscii || state == CodingLikelyUtf8) {
            // The reading ended before the file did: the rest still tells its coding.
            long at = 0;
            error = DosTell(file, at);
            Utf8Scan scan;
            scan.MultiByte = state == CodingLikelyUtf8;
            bool utf8 = error == DosOk && ScanOnFrom(file, at, at, scan, error);
            if (error == DosOk && !utf8 && state == CodingLikelyUtf8) {
                state = CodingCp437;
                if (ReadAgainAsCp437(file, reading, text, number, error)) continue;
            } else if (error == DosOk) {
                state = utf8 ? CodingUtf8 : CodingCp437;
            }
        }
        break;
    }
    text.Utf8 = state == CodingUtf8 || state == CodingLikelyUtf8;
    readError = error;
    DosClose(file);
    return reading.LastFilled;
}

int LoadQuoteFile(const std::string& name, int& openError, int& readError) {
    QuoteFileText text;
    return LoadQuoteFileAs(name, QuoteCodingAuto, openError, readError, text);
}
