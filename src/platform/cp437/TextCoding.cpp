// The rule that tells a UTF-8 text file from a CP437 one, fed in pieces.
#include "platform/cp437/TextCoding.h"
#include "platform/cp437/Cp437.h"
#include <cstdint>
#include <cstring>

void ScanUtf8(Utf8Scan& scan, const std::string& piece, bool last) {
    std::string joined; // only when a sequence was cut: most pieces are scanned as they are
    if (!scan.Carry.empty()) {
        joined = scan.Carry + piece;
        scan.Carry.clear();
    }
    const std::string& bytes = joined.empty() ? piece : joined;
    if (scan.Seen == 0 && bytes.size() < 3 && !last && !bytes.empty() &&
        std::string(Utf8ByteOrderMark).compare(0, bytes.size(), bytes) == 0) {
        scan.Carry = bytes; // perhaps the start of a byte-order mark
        return;
    }
    if (scan.Seen == 0 && bytes.compare(0, 3, Utf8ByteOrderMark) == 0) {
        scan.MultiByte = scan.Decided = true; // the mark alone decides
        scan.Seen = static_cast<long>(bytes.size());
        return;
    }
    scan.Seen += static_cast<long>(bytes.size());
    // The text ends at a Ctrl-Z: up to there only (found through memchr).
    size_t end = bytes.find('\x1A');
    bool mark = end != std::string::npos;
    if (!mark) end = bytes.size();
    size_t i = 0;
    while (scan.Valid && i < end) {
        // Plain ASCII, the most of any text, 32 bytes at a time: no sequence
        // to follow while no byte has its high bit.
        uint64_t words[4];
        while (i + sizeof words <= end) {
            std::memcpy(words, bytes.data() + i, sizeof words);
            if (((words[0] | words[1] | words[2] | words[3]) & 0x8080808080808080ULL) != 0) break;
            i += sizeof words;
        }
        if (i >= end) break;
        auto b = static_cast<uint8_t>(bytes[i]);
        if (b < 0x80) {
            ++i;
            continue;
        }
        size_t length = static_cast<size_t>(Utf8SequenceLength(b));
        if (length > 1 && i + length > bytes.size() && !last) {
            scan.Carry = bytes.substr(i);
            scan.Seen -= static_cast<long>(scan.Carry.size());
            return;
        }
        char32_t code;
        if (!Utf8Next(bytes, i, code)) scan.Valid = false;
        if (length > 1) scan.MultiByte = true;
    }
    if (mark && scan.Valid) scan.Ended = true;
    if (!scan.Valid || scan.Ended || last) scan.Decided = true;
}

bool ScanSaysUtf8(const Utf8Scan& scan) {
    return scan.Valid && scan.MultiByte;
}

bool TextIsUtf8(const std::string& bytes) {
    Utf8Scan scan;
    ScanUtf8(scan, bytes, true);
    return ScanSaysUtf8(scan);
}
