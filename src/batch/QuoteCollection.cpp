// OpenQuoteCollection, NextCollectionQuote and SeekCollectionQuote. A first
// pass over the bytes tells the coding (as the Quote command's reader tells
// it: a byte-order mark, or valid UTF-8 holding a multi-byte sequence) and,
// from the first lines, the shape; then quotes are read line by line with a
// line kept up to 64 KiB (the rest is counted, not held). The line rules of
// each shape are in CollectionLines.cpp.
#include "batch/QuoteCollection.h"
#include "batch/CollectionLines.h"
#include "batch/Utf8Input.h"
#include "platform/cp437/Cp437.h"
#include "platform/cp437/TextCoding.h"
#include "ui/TextUtil.h"
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr size_t LongestKeptLine = 65536; // bytes; far more than 255 characters need
constexpr int ShapeLines = 2000;          // lines looked at to tell the shape

// One line as read: its bytes without the line end (at most LongestKeptLine)
// and its full length.
struct RawLine {
    std::string Bytes;
    size_t Length; // in bytes
};

// Reads one line; false at the end of the file with nothing read. A Ctrl-Z
// ends the file as its physical end does.
bool ReadRawLine(QuoteCollection& c, RawLine& line, bool& failed) {
    line.Bytes.clear();
    line.Length = 0;
    failed = c.Overrun || (c.File != nullptr && std::ferror(c.File) != 0);
    if (c.AtEnd) return false;
    bool any = false;
    int last = 0;
    for (;;) {
        int ch = getc_unlocked(c.File);
        if (ch == EOF) {
            failed = std::ferror(c.File) != 0;
            c.AtEnd = true;
            break;
        }
        ++c.NextOffset;
        if (c.ReadLimit > 0 && c.NextOffset > c.ReadLimit) {
            c.Overrun = true;
            failed = true;
            c.AtEnd = true;
            break;
        }
        if (ch == 0x1A) {
            c.AtEnd = true;
            break;
        }
        any = true;
        if (ch == '\n') break;
        if (line.Length < LongestKeptLine) line.Bytes += static_cast<char>(ch);
        ++line.Length;
        last = ch;
    }
    if (last == '\r') {
        if (line.Bytes.size() == line.Length) line.Bytes.pop_back();
        --line.Length;
    }
    if (any) ++c.NextLine;
    return any;
}

// Why a reading failed.
std::string ReadProblem(const QuoteCollection& c) {
    if (c.Overrun)
        return c.Name + ": cannot read: it reads on past its size without end (not a quote file)";
    return c.Name + ": cannot read: " + std::strerror(errno);
}

// A fortune's attribution led by an em dash or a horizontal bar, which CP437
// cannot hold, is led by "--" instead, as the other attributions are.
void MarkAttribution(RawLine& line) {
    size_t start = line.Bytes.find_first_not_of(" \t");
    if (start == std::string::npos) return;
    if (line.Bytes.compare(start, 3, "\xE2\x80\x94") == 0 ||
        line.Bytes.compare(start, 3, "\xE2\x80\x95") == 0) {
        line.Bytes.replace(start, 3, "--");
        --line.Length;
    }
}

// A whole pass over the file: whether it is UTF-8 (a mark, or valid with a
// multi-byte sequence) and whether its first lines have the fortune shape.
// The file is left at its start.
bool TellCollection(QuoteCollection& c, QuoteEncoding encoding, CollectionShape shape,
                    std::string& problem) {
    bool valid = true;
    bool multiByte = false;
    bool mark = false;
    int separators = 0; // lines holding only "%"
    int markers = 0;    // lines of the quote shape's own: "%", ";" or "*" and more
    int looked = 0;
    RawLine line;
    bool failed = false;
    bool needBytes = encoding == EncodingAuto;
    while ((needBytes || looked < ShapeLines) && ReadRawLine(c, line, failed)) {
        if (c.NextLine == 2 && line.Bytes.compare(0, 3, Utf8ByteOrderMark) == 0) mark = true;
        if (needBytes && valid && !mark) {
            for (size_t i = 0; i < line.Bytes.size();) {
                if (static_cast<uint8_t>(line.Bytes[i]) < 0x80) {
                    ++i;
                    continue;
                }
                char32_t code;
                size_t start = i;
                if (!Utf8Next(line.Bytes, i, code)) {
                    valid = false;
                    break;
                }
                if (i - start > 1) multiByte = true;
            }
        }
        if (looked < ShapeLines) {
            ++looked;
            std::string bytes = line.Bytes;
            if (c.NextLine == 2 && bytes.compare(0, 3, Utf8ByteOrderMark) == 0) bytes.erase(0, 3);
            std::string trimmed = Trim(bytes);
            if (trimmed == "%")
                ++separators;
            else if (trimmed.size() > 1 &&
                     (trimmed[0] == '%' || trimmed[0] == ';' || trimmed[0] == '*'))
                ++markers;
        }
    }
    if (failed) {
        problem = ReadProblem(c);
        return false;
    }
    c.Utf8 =
        encoding == EncodingUtf8 || (encoding == EncodingAuto && (mark || (valid && multiByte)));
    c.ForcedUtf8 = encoding == EncodingUtf8;
    // A quote file may hold an empty author line ("%"), but beside its other
    // author, title and comment lines; a fortune file holds separators only.
    c.Fortunes = shape == ShapeFortunes ||
                 (shape == ShapeAuto && separators > 0 && separators > 2 * markers);
    if (std::fseek(c.File, 0, SEEK_SET) != 0) {
        problem = ReadProblem(c);
        return false;
    }
    c.NextLine = 1;
    c.NextOffset = 0;
    c.NextNumber = 1;
    c.AtEnd = false;
    return true;
}

// Standard input as a stream is kept in a work file, removed at once so that
// nothing is left behind, to be read twice as a file is; one that passes
// 1 GiB (yes | skelvn-batch -) is refused rather than kept.
constexpr int64_t MostKept = int64_t{1} << 30;

std::FILE* KeepStream(int fd, const std::string& name, std::string& problem) {
    std::FILE* kept = std::tmpfile();
    if (kept == nullptr) {
        problem = name + ": cannot keep it in a work file: " + std::strerror(errno);
        return nullptr;
    }
    char buffer[65536];
    int64_t total = 0;
    for (;;) {
        ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            problem = name + ": cannot read: " + std::strerror(errno);
            std::fclose(kept);
            return nullptr;
        }
        if (got == 0) break;
        total += got;
        if (total > MostKept) {
            problem = name + ": more than 1 GiB without end: not a quote collection";
            std::fclose(kept);
            return nullptr;
        }
        if (std::fwrite(buffer, 1, static_cast<size_t>(got), kept) != static_cast<size_t>(got)) {
            problem = name + ": cannot keep it in a work file: " + std::strerror(errno);
            std::fclose(kept);
            return nullptr;
        }
    }
    std::rewind(kept);
    return kept;
}

// Standard input: a file as it is, anything else kept.
std::FILE* OpenStandardInput(std::string& problem) {
    struct stat info;
    if (fstat(STDIN_FILENO, &info) == 0 && S_ISREG(info.st_mode) &&
        lseek(STDIN_FILENO, 0, SEEK_CUR) == 0) {
        int fd = dup(STDIN_FILENO);
        std::FILE* file = fd >= 0 ? fdopen(fd, "rb") : nullptr;
        if (file == nullptr) problem = std::string("standard input: ") + std::strerror(errno);
        return file;
    }
    return KeepStream(STDIN_FILENO, "standard input", problem);
}

} // namespace

bool OpenQuoteCollection(const std::string& path, QuoteEncoding encoding, CollectionShape shape,
                         QuoteCollection& c, std::string& problem) {
    c = QuoteCollection{nullptr, path, path, false, false, false, 1, 0, 1, false, 0, false};
    if (path == "-") {
        c.Name = "standard input";
        c.HostPath.clear();
        c.File = OpenStandardInput(problem);
        if (c.File == nullptr) return false;
    } else {
        struct stat info;
        if (stat(path.c_str(), &info) != 0) {
            problem = path + ": cannot open: " +
                      (errno == ENOENT ? std::string("file not found") : std::strerror(errno));
            return false;
        }
        if (S_ISDIR(info.st_mode)) {
            problem = path + ": is a folder, not a quote file; give a file in it";
            return false;
        }
        if (!S_ISREG(info.st_mode)) {
            problem = path + ": cannot open: not a regular file";
            return false;
        }
        c.File = std::fopen(path.c_str(), "rb");
        if (c.File == nullptr) {
            problem = path + ": cannot open: " + std::strerror(errno);
            return false;
        }
        // A file is read no further than its size allows (and room for one
        // that grows a little meanwhile): a pseudo-file that never ends
        // (/proc/self/pagemap, of size 0) is refused.
        c.ReadLimit = static_cast<int64_t>(info.st_size) + (int64_t{16} << 20);
    }
    if (!TellCollection(c, encoding, shape, problem)) {
        CloseQuoteCollection(c);
        return false;
    }
    return true;
}

void CloseQuoteCollection(QuoteCollection& c) {
    if (c.File != nullptr) std::fclose(c.File);
    c.File = nullptr;
}

int NextCollectionQuote(QuoteCollection& c, CollectionQuote& quote, std::string& problem) {
    LineGathering gathering;
    StartGathering(gathering, c.Fortunes, c.NextNumber, c.NextLine, c.NextOffset);
    RawLine raw;
    bool failed = false;
    std::string line;
    for (;;) {
        long number = c.NextLine;
        int64_t offset = c.NextOffset;
        if (!ReadRawLine(c, raw, failed)) break;
        if (number == 1 && raw.Bytes.compare(0, 3, Utf8ByteOrderMark) == 0 && c.Utf8) {
            raw.Bytes.erase(0, 3);
            raw.Length -= 3;
        }
        size_t length = raw.Length; // in characters once converted
        if (c.Utf8 && c.Fortunes) MarkAttribution(raw);
        if (c.Utf8) {
            Utf8Result converted = ConvertUtf8ToCp437(raw.Bytes, line);
            if (converted.Fault != Utf8Converted && !LineIsRemark(gathering, line) &&
                gathering.Quote.Fault.empty())
                gathering.Quote.Fault =
                    "line " + std::to_string(number) + ", column " +
                    std::to_string(converted.Column) + ": " +
                    (converted.Fault == Utf8NotValid
                         ? std::string("not valid UTF-8")
                         : "the character " + converted.Shown + " has no CP437 form");
            length = line.size() + (raw.Length - raw.Bytes.size());
        } else {
            line = raw.Bytes;
        }
        if (TakeCollectionLine(gathering, line, length, number, offset)) {
            c.NextNumber = gathering.Quote.Number + 1;
            quote = std::move(gathering.Quote);
            return 1;
        }
    }
    if (failed) {
        problem = ReadProblem(c);
        return -1;
    }
    // The last quote needs no empty line (nor "%") after it.
    if (!FinishGathering(gathering)) return 0;
    c.NextNumber = gathering.Quote.Number + 1;
    quote = std::move(gathering.Quote);
    return 1;
}

bool SeekCollectionQuote(QuoteCollection& c, const CollectionQuote& quote) {
    if (std::fseek(c.File, static_cast<long>(quote.Offset), SEEK_SET) != 0) return false;
    c.NextLine = quote.Line;
    c.NextOffset = quote.Offset;
    c.NextNumber = quote.Number;
    c.AtEnd = false;
    return true;
}
