// Open files: opening, creating and appending by DOS name, and reading,
// writing, seeking and cutting by handle. A handle is the host's file
// descriptor. Only regular files are opened (a pipe or a device would block or
// misbehave), and a read-only file is never opened for writing, by root either.
// Lines are read through a buffer per handle; every other call on the handle
// first gives back what the buffer read ahead, so the file position is always
// the one the caller expects.
#include "platform/dos/Dos.h"
#include "platform/dos/DosInternal.h"
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <unistd.h>
#include <vector>

namespace {

// Read-ahead of the line reader, for a few handles at once.
struct LineBuffer {
    DosFile File = -1;
    std::vector<char> Bytes;
    size_t At = 0, End = 0;
    size_t Mark = 0; // the first Ctrl-Z of the bytes read, End when none
};
constexpr int LineBufferCount = 8;
constexpr size_t LineBufferSize = 1 << 16;
LineBuffer LineBuffers[LineBufferCount];
long long LineBufferUse = 0;

DosReadWatch Watch = nullptr;
bool WatchStopped = false;
long WatchedBytes = 0; // read since the watch was set

// True when the watch ends the reading before a further block.
bool WatchStops() {
    if (Watch && !WatchStopped && Watch(WatchedBytes)) WatchStopped = true;
    return WatchStopped;
}

// Where the first CR or LF of n bytes is (n when none), sixteen bytes at a
// time where the processor can, in one pass for both (a quote file has
// millions of short lines, so the cost of each search counts). high is where
// the first byte above 127 before it stands, unless it was found before.
size_t LineEndIn(const char* p, size_t n, long& high) {
    size_t k = 0;
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r');
    auto endsIn = [&](__m128i v) {
        return static_cast<uint32_t>(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, lf), _mm_cmpeq_epi8(v, cr))));
    };
    auto highsIn = [](__m128i v) { return static_cast<uint32_t>(_mm_movemask_epi8(v)); };
    // Thirty-two bytes a step: one test for both halves.
    for (; k + 32 <= n; k += 32) {
        __m128i v0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + k));
        __m128i v1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + k + 16));
        uint32_t ends = endsIn(v0) | endsIn(v1) << 16;
        uint32_t highs = highsIn(v0) | highsIn(v1) << 16;
        if (ends != 0) highs &= (ends & (0U - ends)) - 1; // the bytes before the first end
        if (highs != 0 && high < 0) high = static_cast<long>(k) + __builtin_ctz(highs);
        if (ends != 0) return k + static_cast<size_t>(__builtin_ctz(ends));
    }
#endif
    for (; k < n && p[k] != '\n' && p[k] != '\r'; ++k)
        if (static_cast<unsigned char>(p[k]) > 127 && high < 0) high = static_cast<long>(k);
    return k;
}

// Forgets a handle's read-ahead; with giveBack, the file position moves back
// to the first byte not yet taken.
void DropBuffer(DosFile file, bool giveBack) {
    for (LineBuffer& b : LineBuffers)
        if (b.File == file && file >= 0) {
            if (giveBack && b.End > b.At) lseek(file, -static_cast<off_t>(b.End - b.At), SEEK_CUR);
            b.File = -1;
            b.At = b.End = b.Mark = 0;
        }
}

LineBuffer& BufferOf(DosFile file) {
    for (LineBuffer& b : LineBuffers)
        if (b.File == file) return b;
    LineBuffer* slot = &LineBuffers[LineBufferUse++ % LineBufferCount];
    for (LineBuffer& b : LineBuffers)
        if (b.File < 0) slot = &b;
    if (slot->File >= 0) DropBuffer(slot->File, true);
    slot->File = file;
    if (slot->Bytes.size() != LineBufferSize) slot->Bytes.resize(LineBufferSize);
    return *slot;
}

// The DOS error of a failed call on a handle: a valid handle that the call may
// not use (writing to a file opened for reading) is access denied.
int HandleError(DosFile file, int err, int fallback) {
    if (err == EBADF && file >= 0 && fcntl(file, F_GETFD) != -1) return DosAccessDenied;
    return DosErrorOfErrno(err, fallback);
}

// Opens a regular file without waiting on anything else, then checks it.
int OpenRegular(const std::string& hostPath, int flags, DosFile& file) {
    int fd = open(hostPath.c_str(), flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
    if (fd < 0) return DosErrorOfErrno(errno, DosAccessDenied);
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return DosAccessDenied;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    DropBuffer(fd, false); // a handle number closed by other means and given again
    file = fd;
    return DosOk;
}

} // namespace

int DosOpen(const std::string& name, DosOpenMode mode, DosFile& file) {
    file = -1;
    DosResolved r;
    int error = DosResolve(name, r);
    if (error) return error;
    if (!r.Exists) return DosFileNotFound;
    struct stat info;
    if (stat(r.HostPath.c_str(), &info) != 0) return DosErrorOfErrno(errno, DosFileNotFound);
    if (!S_ISREG(info.st_mode)) return DosAccessDenied;
    if (mode != DosForReading && DosStatIsReadOnly(r.HostPath, info)) return DosAccessDenied;
    int flags = mode == DosForReading ? O_RDONLY : mode == DosForWriting ? O_WRONLY : O_RDWR;
    return OpenRegular(r.HostPath, flags, file);
}

int DosCreate(const std::string& name, DosFile& file) {
    file = -1;
    DosResolved r;
    int error = DosResolve(name, r);
    if (error == DosFileNotFound) return DosPathNotFound; // not a name a file can have
    if (error) return error;
    if (r.IsRoot) return DosAccessDenied;
    if (!r.Exists) return OpenRegular(r.HostPath, O_RDWR | O_CREAT | O_EXCL, file);
    struct stat info;
    if (stat(r.HostPath.c_str(), &info) != 0) return DosAccessDenied; // a dangling link
    if (!S_ISREG(info.st_mode) || DosStatIsReadOnly(r.HostPath, info)) return DosAccessDenied;
    return OpenRegular(r.HostPath, O_RDWR | O_TRUNC, file);
}

int DosAppend(const std::string& name, DosFile& file) {
    int error = DosOpen(name, DosForReadWrite, file);
    if (error) return error;
    long size = 0;
    error = DosFileSize(file, size);
    long from = size > 128 ? size - 128 : 0;
    char tail[128];
    int got = 0;
    if (!error) error = DosSeek(file, from);
    if (!error) error = DosRead(file, tail, static_cast<int>(size - from), got);
    long end = size;
    for (int i = 0; i < got && !error; i++)
        if (tail[i] == 0x1A) {
            end = from + i;
            break;
        }
    if (!error) error = DosSeek(file, end);
    if (!error && end < size) error = DosTruncate(file);
    if (error) {
        DosClose(file);
        file = -1;
    }
    return error;
}

int DosRead(DosFile file, void* buffer, int count, int& got) {
    DropBuffer(file, true);
    got = 0;
    char* at = static_cast<char*>(buffer);
    while (got < count) {
        if (WatchStops()) break; // as if the file ended here
        ssize_t n = read(file, at + got, static_cast<size_t>(count - got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return HandleError(file, errno, DosReadFault);
        if (n == 0) break;
        got += static_cast<int>(n);
        WatchedBytes += n;
    }
    return DosOk;
}

int DosWrite(DosFile file, const void* buffer, int count, int& written) {
    DropBuffer(file, true);
    written = 0;
    const char* at = static_cast<const char*>(buffer);
    while (written < count) {
        ssize_t n = write(file, at + written, static_cast<size_t>(count - written));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return HandleError(file, errno, DosWriteFault);
        if (n == 0) return DosWriteFault;
        written += static_cast<int>(n);
    }
    return DosOk;
}

int DosSeek(DosFile file, long offset) {
    DropBuffer(file, true);
    if (offset < 0) return DosAccessDenied;
    if (lseek(file, offset, SEEK_SET) < 0) return HandleError(file, errno, DosAccessDenied);
    return DosOk;
}

int DosTell(DosFile file, long& position) {
    DropBuffer(file, true);
    off_t at = lseek(file, 0, SEEK_CUR);
    if (at < 0) return HandleError(file, errno, DosAccessDenied);
    position = static_cast<long>(at);
    return DosOk;
}

int DosFileSize(DosFile file, long& size) {
    struct stat info;
    if (fstat(file, &info) != 0) return HandleError(file, errno, DosAccessDenied);
    size = static_cast<long>(info.st_size);
    return DosOk;
}

int DosTruncate(DosFile file) {
    DropBuffer(file, true);
    off_t at = lseek(file, 0, SEEK_CUR);
    if (at < 0) return HandleError(file, errno, DosAccessDenied);
    if (ftruncate(file, at) != 0) return HandleError(file, errno, DosWriteFault);
    return DosOk;
}

int DosClose(DosFile file) {
    if (file < 0) return DosInvalidHandle;
    DropBuffer(file, false);
    if (close(file) != 0 && errno != EINTR) return DosErrorOfErrno(errno, DosWriteFault);
    return DosOk;
}

void DosSetReadWatch(DosReadWatch watch) {
    Watch = watch;
    WatchStopped = false;
    WatchedBytes = 0;
}

bool DosReadStopped() {
    return WatchStopped;
}

bool DosReadLine(DosFile file, std::string& line, int maxLength, int& error, DosLineFacts* facts) {
    line.clear();
    error = DosOk;
    DosLineFacts told;
    DosLineFacts& f = facts ? *facts : told;
    f = DosLineFacts{};
    size_t keep = maxLength > 0 ? static_cast<size_t>(maxLength) : 0;
    bool any = false;     // a byte of this line (or its end) was read
    bool afterCr = false; // the last byte was a CR: the line ends, an LF may follow
    LineBuffer& b = BufferOf(file);
    for (;;) {
        if (b.At == b.End) {
            if (WatchStops()) return false; // as if the file ended here
            ssize_t n = read(file, b.Bytes.data(), b.Bytes.size());
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                error = HandleError(file, errno, DosReadFault);
                return false;
            }
            if (n == 0) return any;
            b.At = 0;
            b.End = static_cast<size_t>(n);
            const void* mark = std::memchr(b.Bytes.data(), 0x1A, b.End);
            b.Mark =
                mark ? static_cast<size_t>(static_cast<const char*>(mark) - b.Bytes.data()) : b.End;
            WatchedBytes += n;
        }
        const char* bytes = b.Bytes.data();
        if (afterCr) {
            if (bytes[b.At] == '\n') {
                b.At++;
                f.Bytes++;
            }
            return true;
        }
        // The bytes up to the next line end or end mark belong to the line
        // (the end mark was found at the read).
        size_t from = b.At;
        long high = -1;
        b.At = from + LineEndIn(bytes + from, (b.Mark >= from ? b.Mark : b.End) - from, high);
        if (high >= 0 && f.FirstHigh < 0) f.FirstHigh = f.Bytes + high;
        if (b.At > from) {
            any = true;
            f.Bytes += static_cast<long>(b.At - from);
            if (line.size() < keep)
                line.append(bytes + from, std::min(b.At - from, keep - line.size()));
            if (static_cast<size_t>(f.Bytes) > keep) f.Cut = true;
        }
        if (b.At == b.End) continue;
        char c = bytes[b.At];
        if (c == 0x1A) return any; // the handle stays on the mark
        b.At++;
        f.Bytes++;
        if (c == '\n') return true;
        any = afterCr = true; // a CR: an LF may follow, in this buffer or the next
        if (b.At < b.End) {
            if (bytes[b.At] == '\n') {
                b.At++;
                f.Bytes++;
            }
            return true;
        }
    }
}
