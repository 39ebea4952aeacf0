// Locating the running program's initialised data in its file (from the ELF
// program headers of the main program, load bias taken off) and rewriting it
// through a copy, made with the DOS layer's replace routine, that replaces the
// original only when every write succeeded.
//
// Whether the file may be written is judged by its permission bits for the
// super-user too (who may write anything), so that a read-only program file
// is refused for every user, as a read-only DOS file is.
#include "platform/program/ProgramFile.h"
#include "platform/dos/Dos.h"
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

#if UINTPTR_MAX > 0xFFFFFFFFu
using ElfHeader = Elf64_Ehdr;
using ElfProgramHeader = Elf64_Phdr;
#else
using ElfHeader = Elf32_Ehdr;
using ElfProgramHeader = Elf32_Phdr;
#endif

struct Rewrite {
    bool Open = false;
    bool Failed = false; // a block write failed since the begin
    DosReplacement Copy;
    long Size = 0;
};
Rewrite Current;

// The main program is the first object dl_iterate_phdr reports.
struct MainProgram {
    uintptr_t Bias = 0;
    const ElfProgramHeader* Headers = nullptr;
    int Count = 0;
};

int TakeFirst(dl_phdr_info* info, size_t, void* data) {
    auto* m = static_cast<MainProgram*>(data);
    m->Bias = info->dlpi_addr;
    m->Headers = info->dlpi_phdr;
    m->Count = info->dlpi_phnum;
    return 1;
}

MainProgram FindMainProgram() {
    MainProgram m;
    dl_iterate_phdr(TakeFirst, &m);
    return m;
}

// True when the file behind fd has the program headers of the running program,
// so that offsets found in memory are valid in it.
bool SameProgram(int fd) {
    MainProgram m = FindMainProgram();
    if (m.Headers == nullptr) return false;
    ElfHeader h;
    if (pread(fd, &h, sizeof h, 0) != static_cast<ssize_t>(sizeof h)) return false;
    if (std::memcmp(h.e_ident, ELFMAG, SELFMAG) != 0) return false;
    if (h.e_phentsize != sizeof(ElfProgramHeader) || h.e_phnum != m.Count) return false;
    std::vector<ElfProgramHeader> headers(h.e_phnum);
    ssize_t want = static_cast<ssize_t>(headers.size() * sizeof(ElfProgramHeader));
    if (pread(fd, headers.data(), static_cast<size_t>(want), static_cast<off_t>(h.e_phoff)) != want)
        return false;
    return std::memcmp(headers.data(), m.Headers, want) == 0;
}

void RemoveCopy() {
    DosReplaceCancel(Current.Copy);
    Current = Rewrite{};
}

// Both are host descriptors, which the DOS file calls take as handles.
int CopyBytes(int from, int to, long& size) {
    std::vector<char> buffer(1 << 16);
    size = 0;
    for (;;) {
        int got = 0, put = 0;
        int error = DosRead(from, buffer.data(), static_cast<int>(buffer.size()), got);
        if (error == DosOk && got > 0) error = DosWrite(to, buffer.data(), got, put);
        if (error != DosOk || got == 0) return error;
        size += got;
    }
}

} // namespace

bool ProgramDataOffset(const void* address, int count, long& offset) {
    MainProgram m = FindMainProgram();
    if (m.Headers == nullptr || count < 0) return false;
    uintptr_t a = reinterpret_cast<uintptr_t>(address);
    for (int i = 0; i < m.Count; i++) {
        const ElfProgramHeader& p = m.Headers[i];
        if (p.p_type != PT_LOAD) continue;
        uintptr_t start = m.Bias + p.p_vaddr;
        if (a < start || a >= start + p.p_memsz) continue;
        // Bytes beyond the segment's file size are zero-filled memory, not file.
        if (a + static_cast<uintptr_t>(count) > start + p.p_filesz) return false;
        offset = static_cast<long>(p.p_offset + (a - start));
        return true;
    }
    return false;
}

int ProgramRewriteBegin(const std::string& dosName) {
    // An empty name (the program's file not found) names no file; the DOS
    // layer would expand it to the current directory.
    if (dosName.empty()) return DosFileNotFound;
    std::string host;
    int error = DosHostPath(dosName, host);
    if (error != DosOk) return error;
    return ProgramRewriteBeginHost(host);
}

int ProgramRewriteBeginHost(const std::string& hostPath) {
    if (Current.Open) RemoveCopy();
    if (hostPath.empty()) return DosFileNotFound;
    struct stat st;
    if (stat(hostPath.c_str(), &st) != 0) {
        size_t slash = hostPath.rfind('/');
        std::string dir = slash == std::string::npos ? "." : hostPath.substr(0, slash + 1);
        struct stat dirSt;
        if (stat(dir.c_str(), &dirSt) != 0 || !S_ISDIR(dirSt.st_mode)) return DosPathNotFound;
        return DosErrorOfErrno(errno, DosFileNotFound);
    }
    if (!S_ISREG(st.st_mode)) return DosAccessDenied;
    // The copy is made beside the file: its directory must be writable by the
    // same rule as the file.
    size_t slash = hostPath.rfind('/');
    std::string dir = slash == std::string::npos ? "." : hostPath.substr(0, slash + 1);
    struct stat dirSt;
    if (stat(dir.c_str(), &dirSt) != 0 || (dirSt.st_mode & 0222) == 0 ||
        (geteuid() != 0 && access(dir.c_str(), W_OK | X_OK) != 0))
        return DosAccessDenied;

    int original = open(hostPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (original < 0) return DosErrorOfErrno(errno, DosAccessDenied);
    int error = DosReplaceBeginHost(hostPath, Current.Copy, false);
    long size = 0;
    if (error == DosOk) error = CopyBytes(original, Current.Copy.File, size);
    close(original);
    if (error == DosOk && !SameProgram(Current.Copy.File)) error = ProgramFileBadFormat;
    if (error != DosOk) {
        RemoveCopy();
        return error;
    }
    Current.Size = size;
    Current.Open = true;
    return DosOk;
}

bool ProgramRewriteOpen() {
    return Current.Open;
}

int ProgramRewriteBlock(const void* address, int count) {
    if (!Current.Open) return DosInvalidHandle;
    long offset = 0;
    if (!ProgramDataOffset(address, count, offset) || offset + count > Current.Size) {
        Current.Failed = true;
        return ProgramFileBadFormat;
    }
    const char* bytes = static_cast<const char*>(address);
    int done = 0;
    while (done < count) {
        ssize_t put = pwrite(Current.Copy.File, bytes + done, count - done, offset + done);
        if (put < 0) {
            if (errno == EINTR) continue;
            Current.Failed = true;
            return DosErrorOfErrno(errno, DosWriteFault);
        }
        if (put == 0) {
            Current.Failed = true;
            return DosWriteFault;
        }
        done += static_cast<int>(put);
    }
    return DosOk;
}

int ProgramRewriteFinish(bool keep) {
    if (!Current.Open) return DosOk;
    if (!keep || Current.Failed) {
        RemoveCopy();
        return DosOk;
    }
    int error = DosReplaceFinish(Current.Copy);
    Current = Rewrite{};
    return error;
}
