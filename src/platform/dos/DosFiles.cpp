// Open files: opening, creating and appending by DOS name, and reading,
// writing, seeking and cutting by handle. A handle is the host's file
// descriptor. Only regular files are opened (a pipe or a device would block or
// misbehave), and a read-only file is never opened for writing, by root either.
#include "platform/dos/Dos.h"
#include "platform/dos/DosInternal.h"
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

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
    got = 0;
    char* at = static_cast<char*>(buffer);
    while (got < count) {
        ssize_t n = read(file, at + got, static_cast<size_t>(count - got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return HandleError(file, errno, DosReadFault);
        if (n == 0) break;
        got += static_cast<int>(n);
    }
    return DosOk;
}

int DosWrite(DosFile file, const void* buffer, int count, int& written) {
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
    if (offset < 0) return DosAccessDenied;
    if (lseek(file, offset, SEEK_SET) < 0) return HandleError(file, errno, DosAccessDenied);
    return DosOk;
}

int DosTell(DosFile file, long& position) {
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
    off_t at = lseek(file, 0, SEEK_CUR);
    if (at < 0) return HandleError(file, errno, DosAccessDenied);
    if (ftruncate(file, at) != 0) return HandleError(file, errno, DosWriteFault);
    return DosOk;
}

int DosClose(DosFile file) {
    if (file < 0) return DosInvalidHandle;
    if (close(file) != 0 && errno != EINTR) return DosErrorOfErrno(errno, DosWriteFault);
    return DosOk;
}

bool DosReadLine(DosFile file, std::string& line, int maxLength, int& error) {
    line.clear();
    error = DosOk;
    size_t keep = maxLength > 0 ? static_cast<size_t>(maxLength) : 0;
    bool any = false;     // a byte of this line (or its end) was read
    bool afterCr = false; // the last byte was a CR: the line ends, an LF may follow
    char buffer[512];
    for (;;) {
        ssize_t n = read(file, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = HandleError(file, errno, DosReadFault);
            return false;
        }
        if (n == 0) return any;
        for (ssize_t i = 0; i < n; i++) {
            char c = buffer[i];
            // Ends the line before byte i, which the next read sees again.
            auto endBefore = [&]() {
                if (lseek(file, i - n, SEEK_CUR) < 0)
                    error = HandleError(file, errno, DosReadFault);
                return true;
            };
            if (afterCr) {
                if (c == '\n') i++;
                if (i == n) return true;
                return endBefore();
            }
            if (c == 0x1A) {
                endBefore();
                return any;
            }
            any = true;
            if (c == '\n') {
                i++;
                return i == n ? true : endBefore();
            }
            if (c == '\r') {
                afterCr = true;
                continue;
            }
            if (line.size() < keep) line += c;
        }
    }
}
