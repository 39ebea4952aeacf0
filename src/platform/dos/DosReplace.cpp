// Replacing a file's content: the new bytes go into a work file beside the
// host file the name stands for (through symbolic links to their target),
// which is flushed to disk and then renamed over it, with the old file's
// permission bits and, where the system allows, its owner and group. Until
// the rename the old file is untouched, and every failure removes the work
// file, so the name always holds either the old or the new content.
#include "platform/cp437/Cp437.h"
#include "platform/dos/Dos.h"
#include "platform/dos/DosInternal.h"
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int MostLinks = 40; // as many as the kernel follows

std::string DirectoryOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The host path a path stands for once its symbolic links are followed (the
// last link's target, which need not exist yet).
int FollowLinks(const std::string& path, std::string& target, int& hostError) {
    target = path;
    for (int hop = 0; hop <= MostLinks; hop++) {
        struct stat info;
        if (lstat(target.c_str(), &info) != 0) {
            if (errno == ENOENT) return DosOk;
            hostError = errno;
            return DosErrorOfErrno(errno, DosPathNotFound);
        }
        if (!S_ISLNK(info.st_mode)) return DosOk;
        char buffer[4096];
        ssize_t n = readlink(target.c_str(), buffer, sizeof buffer);
        if (n < 0 || n >= static_cast<ssize_t>(sizeof buffer)) {
            hostError = n < 0 ? errno : ENAMETOOLONG;
            return DosPathNotFound;
        }
        std::string next(buffer, static_cast<size_t>(n));
        target = next[0] == '/' ? next : DosHostJoin(DirectoryOf(target), next);
    }
    hostError = ELOOP;
    return DosPathNotFound;
}

void SyncDirectory(const std::string& dir) {
    int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

int Fail(DosReplacement& r, int hostError, int error) {
    r.HostError = hostError;
    if (r.File >= 0) close(r.File);
    if (!r.Work.empty()) unlink(r.Work.c_str());
    r.File = -1;
    r.Work.clear();
    return error;
}

} // namespace

int DosReplaceBeginHost(const std::string& hostPath, DosReplacement& r) {
    DosReplaceCancel(r);
    r = DosReplacement();
    if (hostPath.empty()) return DosFileNotFound;
    int error = FollowLinks(hostPath, r.Target, r.HostError);
    if (error) return error;
    std::string dir = DirectoryOf(r.Target);
    struct stat dirInfo;
    if (stat(dir.c_str(), &dirInfo) != 0) {
        r.HostError = errno;
        return errno == ENOENT ? DosPathNotFound : DosErrorOfErrno(errno, DosPathNotFound);
    }
    if (!S_ISDIR(dirInfo.st_mode)) {
        r.HostError = ENOTDIR;
        return DosPathNotFound;
    }
    struct stat old;
    r.Existed = stat(r.Target.c_str(), &old) == 0;
    if (r.Existed) {
        if (S_ISDIR(old.st_mode)) {
            r.HostError = EISDIR;
            return DosAccessDenied;
        }
        if (!S_ISREG(old.st_mode) || DosStatIsReadOnly(r.Target, old)) {
            r.HostError = S_ISREG(old.st_mode) ? EACCES : EINVAL;
            return DosAccessDenied;
        }
    }

    // A hidden name made unique by the system: it names no entry before.
    std::string leaf = r.Target.substr(r.Target.rfind('/') + 1);
    if (leaf.size() > 32) leaf.resize(32);
    std::string work = DosHostJoin(dir, "." + leaf + ".XXXXXX");
    int fd = mkostemp(work.data(), O_CLOEXEC);
    if (fd < 0) {
        r.HostError = errno;
        return DosErrorOfErrno(errno, DosAccessDenied);
    }
    r.File = fd;
    r.Work = work;
    mode_t mode;
    if (r.Existed) {
        // Owner and group where the system lets us (the group alone for a user
        // who may not give the file away); the mode after, as chown clears the
        // set-id bits.
        if (fchown(fd, old.st_uid, old.st_gid) != 0 &&
            fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
            // Neither is allowed: the new file is the user's own.
        }
        mode = old.st_mode & 07777;
    } else {
        mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    if (fchmod(fd, mode) != 0) return Fail(r, errno, DosErrorOfErrno(errno, DosAccessDenied));
    return DosOk;
}

int DosReplaceBegin(const std::string& name, DosReplacement& r) {
    DosResolved resolved;
    int error = DosResolve(name, resolved);
    if (error == DosFileNotFound) error = DosPathNotFound; // not a name a file can have
    if (!error && resolved.IsRoot) error = DosAccessDenied;
    if (error) {
        DosReplaceCancel(r);
        r = DosReplacement();
        return error;
    }
    return DosReplaceBeginHost(resolved.HostPath, r);
}

int DosReplaceFinish(DosReplacement& r) {
    if (r.File < 0) return DosInvalidHandle;
    if (fsync(r.File) != 0) return Fail(r, errno, DosErrorOfErrno(errno, DosWriteFault));
    int fd = r.File;
    r.File = -1;
    if (close(fd) != 0 && errno != EINTR)
        return Fail(r, errno, DosErrorOfErrno(errno, DosWriteFault));
    if (rename(r.Work.c_str(), r.Target.c_str()) != 0)
        return Fail(r, errno, DosErrorOfErrno(errno, DosAccessDenied));
    r.Work.clear();
    SyncDirectory(DirectoryOf(r.Target)); // the rename reaches the disk with the directory
    return DosOk;
}

void DosReplaceCancel(DosReplacement& r) {
    if (r.File >= 0) close(r.File);
    if (!r.Work.empty()) unlink(r.Work.c_str());
    r.File = -1;
    r.Work.clear();
}

// Gives the file a second name over the target (replaced as a whole by a
// rename): a backup that takes no room, so it can be made on a full disk. An
// error of the host when the file system has no such links (or they cross
// file systems), for the caller to copy instead.
int LinkOver(const std::string& file, const std::string& target) {
    std::string dir = DirectoryOf(target);
    std::string leaf = target.substr(target.rfind('/') + 1);
    if (leaf.size() > 32) leaf.resize(32);
    for (int attempt = 0; attempt < 100; attempt++) {
        std::string work = DosHostJoin(dir, "." + leaf + "." + std::to_string(getpid()) + "-" +
                                                std::to_string(attempt));
        if (link(file.c_str(), work.c_str()) != 0) {
            if (errno == EEXIST) continue;
            return errno;
        }
        if (rename(work.c_str(), target.c_str()) != 0) {
            int err = errno;
            unlink(work.c_str());
            return err;
        }
        SyncDirectory(dir);
        return 0;
    }
    return EEXIST;
}

int DosKeepBackup(const std::string& name, const std::string& copyName) {
    DosResolved from, to;
    int error = DosResolve(name, from);
    if (error) return error;
    if (!from.Exists || from.IsRoot) return DosFileNotFound;
    error = DosResolve(copyName, to);
    if (error == DosFileNotFound) error = DosPathNotFound;
    if (error) return error;
    if (to.IsRoot) return DosAccessDenied;
    std::string target = to.HostPath;
    std::string leaf = from.HostPath.substr(from.HostPath.rfind('/') + 1);
    bool lower = false, upper = false;
    for (unsigned char c : leaf) {
        lower = lower || (c >= 'a' && c <= 'z');
        upper = upper || (c >= 'A' && c <= 'Z');
    }
    if (!to.Exists && lower && !upper) {
        // A lower-case host name gets a lower-case copy ("notes.txt", "notes.bak").
        std::string own = Cp437ToUtf8(to.Last);
        for (char& c : own)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        target = DosHostJoin(to.ParentHost, own);
        struct stat info;
        if (lstat(target.c_str(), &info) == 0) return DosAccessDenied;
    }

    std::string file, over;
    int hostError = 0;
    error = FollowLinks(from.HostPath, file, hostError);
    if (error) return error;
    // An old backup that is a symbolic link goes as a link, as an erase takes
    // it: a backup never writes into the file a link points to.
    struct stat present;
    if (lstat(target.c_str(), &present) == 0 && S_ISLNK(present.st_mode) &&
        unlink(target.c_str()) != 0)
        return DosErrorOfErrno(errno, DosAccessDenied);
    over = target;
    if (stat(over.c_str(), &present) == 0 &&
        (!S_ISREG(present.st_mode) || DosStatIsReadOnly(over, present)))
        return DosAccessDenied;
    int linkError = LinkOver(file, over);
    if (linkError == 0) return DosOk;
    if (linkError != EXDEV && linkError != EPERM && linkError != EMLINK &&
        linkError != EOPNOTSUPP && linkError != ENOSYS)
        return DosErrorOfErrno(linkError, DosAccessDenied);

    int source = open(from.HostPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (source < 0) return DosErrorOfErrno(errno, DosAccessDenied);
    struct stat old;
    if (fstat(source, &old) != 0 || !S_ISREG(old.st_mode)) {
        close(source);
        return DosAccessDenied;
    }
    DosReplacement r;
    error = DosReplaceBeginHost(target, r);
    char buffer[65536];
    while (error == DosOk) {
        ssize_t got = read(source, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) error = DosErrorOfErrno(errno, DosReadFault);
        if (got <= 0) break;
        int written = 0;
        error = DosWrite(r.File, buffer, static_cast<int>(got), written);
    }
    close(source);
    // The copy holds the file's text, so it is kept from whom the file is.
    if (error == DosOk) {
        if (fchown(r.File, old.st_uid, old.st_gid) != 0 &&
            fchown(r.File, static_cast<uid_t>(-1), old.st_gid) != 0) {
            // Neither is allowed: the copy is the user's own.
        }
        if (fchmod(r.File, old.st_mode & 07777) != 0)
            error = DosErrorOfErrno(errno, DosAccessDenied);
    }
    if (error == DosOk) return DosReplaceFinish(r);
    DosReplaceCancel(r);
    return error;
}
