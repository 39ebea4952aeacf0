// The rule that tells a UTF-8 text file from a CP437 one, fed in pieces.
#include "platform/cp437/TextCoding.h"
#include "platform/cp437/Cp437.h"
#include <cstdint>

void ScanUtf8(Utf8Scan& scan, const std::string& piece, bool last) {
    std::string bytes = scan.Carry + piece;
    scan.Carry.clear();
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
    size_t i = 0;
    while (scan.Valid && !scan.Ended && i < bytes.size()) {
        auto b = static_cast<uint8_t>(bytes[i]);
        if (b == 0x1A) {
            scan.Ended = true;
            break;
        }
        if (b < 0x80) { // plain ASCII, the most of any text: no sequence to follow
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
