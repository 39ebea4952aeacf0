// WriteOutputFile and WriteStandardOutput. A file is replaced through the DOS
// layer's replace routine on its host path: a work file beside it, renamed
// over it once whole, keeping its mode, owner and link (or, where a rename
// would lose a hard link or the owner, or the directory takes no new file,
// written in place). Every refusal says what is wrong with the name.
#include "batch/OutputFile.h"
#include "platform/dos/Dos.h"
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

std::string DirectoryPart(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Why a directory cannot take the file, or "" when it can be tried.
std::string DirectoryProblem(const std::string& dir) {
    struct stat info;
    if (stat(dir.c_str(), &info) != 0)
        return errno == ENOENT ? "the directory " + dir + " does not exist"
                               : dir + ": " + std::strerror(errno);
    if (!S_ISDIR(info.st_mode)) return dir + " is not a directory";
    return "";
}

} // namespace

bool SameHostFile(const std::string& a, const std::string& b) {
    struct stat x, y;
    return stat(a.c_str(), &x) == 0 && stat(b.c_str(), &y) == 0 && x.st_dev == y.st_dev &&
           x.st_ino == y.st_ino;
}

bool WriteOutputFile(const std::string& givenPath, const std::string& bytes, std::string& problem) {
    std::string fail = givenPath + ": cannot write: ";
    if (givenPath.back() == '/') {
        std::string dir = givenPath.substr(0, givenPath.size() - 1);
        std::string why = DirectoryProblem(dir.empty() ? "/" : dir);
        problem = fail + (why.empty() ? "names a directory, not a file" : why);
        return false;
    }
    struct stat old;
    if (stat(givenPath.c_str(), &old) == 0) {
        if (S_ISDIR(old.st_mode)) {
            problem = fail + "is a directory";
            return false;
        }
        if (!S_ISREG(old.st_mode)) {
            // A character device or a pipe (/dev/null, a terminal, >(gzip))
            // cannot be replaced: it takes the bytes as they come. A pipe that
            // nobody reads would hold the run for ever, so it is opened
            // without waiting and refused; a disk or a socket is refused.
            struct stat out;
            bool standardOutput = fstat(STDOUT_FILENO, &out) == 0 && out.st_dev == old.st_dev &&
                                  out.st_ino == old.st_ino;
            if (!standardOutput && !S_ISCHR(old.st_mode) && !S_ISFIFO(old.st_mode)) {
                problem = fail + "not a regular file";
                return false;
            }
            int fd = open(givenPath.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
            if (fd < 0 && errno == ENXIO) {
                problem = fail + "a pipe that nobody reads";
                return false;
            }
            if (fd >= 0) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
            bool good = fd >= 0 && WriteAll(fd, bytes);
            int error = errno;
            if (fd >= 0 && close(fd) != 0 && good) {
                good = false;
                error = errno;
            }
            if (!good) problem = fail + std::strerror(error);
            return good;
        }
    }
    // A symbolic link is followed, dangling or not: the file it names is
    // written and the link stays as it was.
    DosReplacement file;
    int error = DosReplaceBeginHost(givenPath, file);
    if (error != DosOk) {
        std::string why =
            DirectoryProblem(DirectoryPart(file.Target.empty() ? givenPath : file.Target));
        if (why.empty() && file.FolderShut)
            why = "no file can be made in the directory " +
                  DirectoryPart(file.Target.empty() ? givenPath : file.Target) + ": " +
                  std::strerror(file.HostError);
        if (why.empty() && error == DosAccessDenied && file.HostError == EACCES &&
            stat(file.Target.c_str(), &old) == 0)
            why = "the file is read-only";
        if (why.empty())
            why = file.HostError ? std::strerror(file.HostError) : std::strerror(EACCES);
        problem = fail + why;
        return false;
    }
    if (!WriteAll(file.File, bytes)) {
        int hostError = errno;
        DosReplaceCancel(file);
        problem = fail + std::strerror(hostError);
        return false;
    }
    if (DosReplaceFinish(file) != DosOk) {
        problem = fail + std::strerror(file.HostError ? file.HostError : EIO);
        return false;
    }
    return true;
}

bool WriteStandardOutput(const std::string& bytes, std::string& problem) {
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() ||
        std::fflush(stdout) != 0) {
        problem = std::string("standard output: cannot write: ") + std::strerror(errno);
        return false;
    }
    return true;
}
