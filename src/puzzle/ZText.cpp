// The ZText operations. Every routine works through a local copy where source
// and destination may overlap, and never writes more than ZTextSize bytes.
#include "puzzle/ZText.h"
#include <algorithm>
#include <cstring>

namespace {

bool IsBlank(char c) {
    auto code = static_cast<unsigned char>(c);
    return code >= 1 && code <= 32;
}

// Stores bytes as the new content of destination, cut to the limit.
void StoreZ(const char* bytes, int length, char* destination) {
    length = std::clamp(length, 0, ZTextLimit);
    // The ranges overlap when ZTrim, ZTrimLeft or ZCopy work in place, hence memmove. The zero
    // goes in only after the move, since it could otherwise overwrite a byte still to be copied.
    std::memmove(destination, bytes, static_cast<size_t>(length));
    destination[length] = 0;
}

} // namespace

int ZLength(const char* text) {
    // The bound ends the scan at 1024 even when no zero byte was met, so no caller gets a length
    // beyond the limit.
    return static_cast<int>(strnlen(text, static_cast<size_t>(ZTextLimit)));
}

std::string ZToString(const char* text) {
    return std::string(text, static_cast<size_t>(std::min(ZLength(text), 255)));
}

void StringToZ(const std::string& source, char* destination) {
    int length = static_cast<int>(std::min<size_t>(source.size(), 255));
    // A zero byte cannot be part of a ZText: the text ends there.
    length = static_cast<int>(strnlen(source.data(), static_cast<size_t>(length)));
    StoreZ(source.data(), length, destination);
}

void ZCopy(const char* source, int start, int count, char* destination) {
    int length = ZLength(source);
    start = std::max(start, 0);
    count = std::max(count, 0);
    if (start >= length) {
        destination[0] = 0;
        return;
    }
    StoreZ(source + start, std::min(count, length - start), destination);
}

void ZDelete(char* text, int position, int count) {
    int length = ZLength(text);
    position = std::max(position, 0);
    count = std::max(count, 0);
    if (position >= length) return;
    count = std::min(count, length - position);
    // The extra byte carries the terminating zero along: deleting 2 at position 1 of "ABCDE" moves
    // 5 - 1 - 2 + 1 = 3 bytes, giving "ADE".
    std::memmove(text + position, text + position + count,
                 static_cast<size_t>(length - position - count) + 1);
}

void ZAppend(const char* source, const std::string& piece, char* destination) {
    ZText result;
    int length = ZLength(source);
    std::memcpy(result, source, static_cast<size_t>(length));
    // A source of 1000 characters leaves room for 24, so a piece of 30 loses its last 6; a full
    // source leaves 0 and is stored unchanged.
    int room = ZTextLimit - length;
    int add = static_cast<int>(std::min<size_t>(piece.size(), static_cast<size_t>(room)));
    add = static_cast<int>(strnlen(piece.data(), static_cast<size_t>(add)));
    std::memcpy(result + length, piece.data(), static_cast<size_t>(add));
    StoreZ(result, length + add, destination);
}

void ZInsert(const std::string& piece, char* text, int position) {
    int length = ZLength(text);
    position = std::clamp(position, 0, length);
    int pieceLength = static_cast<int>(strnlen(piece.data(), piece.size()));
    // The whole result is put together before text is overwritten, because its tail is still
    // needed. It may pass the limit for a moment: 10 characters put into 1020 make 1030, and the
    // last 6 of the old tail are cut.
    std::string result(text, static_cast<size_t>(position));
    result.append(piece.data(), static_cast<size_t>(pieceLength));
    result.append(text + position, static_cast<size_t>(length - position));
    StoreZ(result.data(), static_cast<int>(std::min<size_t>(result.size(), ZTextLimit)), text);
}

void ZTrimLeft(const char* source, char* destination) {
    int length = ZLength(source);
    int first = 0;
    while (first < length && IsBlank(source[first]))
        ++first;
    StoreZ(source + first, length - first, destination);
}

void ZTrim(const char* source, char* destination) {
    int length = ZLength(source);
    int first = 0;
    while (first < length && IsBlank(source[first]))
        ++first;
    int last = length;
    // In an all-blank text first has already reached length, so this loop does not run and an
    // empty text is stored.
    while (last > first && IsBlank(source[last - 1]))
        --last;
    StoreZ(source + first, last - first, destination);
}

bool ZWrite(DosFile file, const char* text) {
    int length = ZLength(text);
    for (int at = 0; at < length; at += 255) {
        int piece = std::min(255, length - at);
        int written = 0;
        // A short write fails even when DosWrite reports DosOk. Pieces written earlier are not
        // taken back; an empty text writes nothing and succeeds.
        if (DosWrite(file, text + at, piece, written) != DosOk || written != piece) return false;
    }
    return true;
}
