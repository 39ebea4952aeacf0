// WriteOutputFile and WriteStandardOutput. The temporary file is a hidden one
// in the target's directory (a rename does not cross file systems) and is
// removed again whenever a step fails. Only a device or a pipe is written in
// place.
#include "batch/OutputFile.h"
#include <cerrno>
#include <cstdio>
#include <cstdlib>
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

} // namespace

bool WriteOutputFile(const std::string& givenPath, const std::string& bytes, std::string& problem) {
    // A symbolic link is followed: the file it names is replaced, and the
    // link stays as it was.
    std::string hostPath = givenPath;
    struct stat link;
    if (lstat(givenPath.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
        char* target = realpath(givenPath.c_str(), nullptr);
        if (target != nullptr) {
            hostPath = target;
            std::free(target);
        }
    }
    size_t slash = hostPath.rfind('/');
    std::string directory = slash == std::string::npos ? "." : hostPath.substr(0, slash + 1);
    std::string leaf = slash == std::string::npos ? hostPath : hostPath.substr(slash + 1);
    if (leaf.empty()) {
        problem = givenPath + ": cannot write: names a directory";
        return false;
    }
    struct stat old;
    bool existed = stat(hostPath.c_str(), &old) == 0;
    if (existed && S_ISDIR(old.st_mode)) {
        problem = givenPath + ": cannot write: is a directory";
        return false;
    }
    if (existed && !S_ISREG(old.st_mode)) {
        // A device or a pipe (/dev/null, a named pipe) cannot be replaced:
        // it takes the bytes as they come.
        int fd = open(hostPath.c_str(), O_WRONLY);
        bool good = fd >= 0 && WriteAll(fd, bytes);
        int error = errno;
        if (fd >= 0 && close(fd) != 0 && good) {
            good = false;
            error = errno;
        }
        if (!good) problem = givenPath + ": cannot write: " + std::strerror(error);
        return good;
    }
    std::string temporary =
        directory + (slash == std::string::npos ? "/" : "") + "." + leaf + ".XXXXXX";
    int fd = mkstemp(temporary.data());
    if (fd < 0) {
        problem = givenPath + ": cannot write: " + std::strerror(errno);
        return false;
    }
    mode_t mode;
    if (existed) {
        mode = old.st_mode & 07777;
    } else {
        mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    bool good = WriteAll(fd, bytes) && fchmod(fd, mode) == 0 && fsync(fd) == 0;
    int error = errno;
    if (close(fd) != 0 && good) {
        good = false;
        error = errno;
    }
    if (good && rename(temporary.c_str(), hostPath.c_str()) != 0) {
        good = false;
        error = errno;
    }
    if (!good) {
        unlink(temporary.c_str());
        problem = givenPath + ": cannot write: " + std::strerror(error);
    }
    return good;
}

bool WriteStandardOutput(const std::string& bytes, std::string& problem) {
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() ||
        std::fflush(stdout) != 0) {
        problem = std::string("standard output: cannot write: ") + std::strerror(errno);
        return false;
    }
    return true;
}
