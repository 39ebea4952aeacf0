// Replacing a file's content: the new bytes go into a work file beside the
// host file the name stands for (through symbolic links to their target),
// which is flushed to disk and then renamed over it, with the old file's
// permission bits and, where the system allows, its owner and group. Until
// the rename the old file is untouched, and every failure removes the work
// file, so the name always holds either the old or the new content.
//
// Where a rename would lose something (the file has other hard links, or an
// owner or group this user cannot give the new file) or cannot be made (the
// folder does not let this user make files), the file is written in place
// instead: the new bytes are gathered in memory, room for them is reserved
// on the disk, and only then are they written over the old ones.
//
// A work file is named for its file and this process (".NAME.~skelvn-PID-
// XXXXXX"); one left by a process that is gone (a crash, a power cut) is
// removed the next time the same file is replaced, and the work files being
// written are removed by DosRemovePendingWork when a signal ends the program.
#include "platform/cp437/Cp437.h"
#include "platform/dos/Dos.h"
#include "platform/dos/DosInternal.h"
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <sys/mman.h>
#include <unistd.h>

DosReplaceHostCalls DosReplaceHost = {fsync, std::rename};

namespace {

constexpr int MostLinks = 40; // as many as the kernel follows

// The work files now on disk, for the signal path: fixed buffers, a slot in
// use once its flag is set.
constexpr int MostPending = 8;
constexpr int PendingPathSize = 4096;
char PendingPaths[MostPending][PendingPathSize];
std::atomic<bool> PendingUsed[MostPending];

void NotePending(const std::string& work) {
    if (work.size() >= PendingPathSize) return;
    for (int k = 0; k < MostPending; ++k) {
        if (PendingUsed[k].load()) continue;
        std::memcpy(PendingPaths[k], work.c_str(), work.size() + 1);
        PendingUsed[k].store(true);
        return;
    }
}

void ForgetPending(const std::string& work) {
    for (int k = 0; k < MostPending; ++k)
        if (PendingUsed[k].load() && work == PendingPaths[k]) PendingUsed[k].store(false);
}

// The start of the names of a file's work files ("" + PID + "-...").
std::string WorkPrefix(const std::string& target) {
    std::string leaf = target.substr(target.rfind('/') + 1);
    if (leaf.size() > 32) leaf.resize(32);
    return "." + leaf + ".~skelvn-";
}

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
        DosReplaceHost.Sync(fd);
        close(fd);
    }
}

// Removes the work files of the target that processes now gone left behind:
// this user's own regular files under the target's work-file names, whose
// process id names no running process.
void RemoveLeftWork(const std::string& dir, const std::string& target) {
    std::string prefix = WorkPrefix(target);
    DIR* listing = opendir(dir.c_str());
    if (!listing) return;
    while (dirent* entry = readdir(listing)) {
        const char* name = entry->d_name;
        if (std::strncmp(name, prefix.c_str(), prefix.size()) != 0) continue;
        const char* digits = name + prefix.size();
        char* end = nullptr;
        long pid = std::strtol(digits, &end, 10);
        if (end == digits || *end != '-' || pid <= 0 || pid == getpid()) continue;
        if (kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        std::string path = DosHostJoin(dir, name);
        struct stat info;
        if (lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == geteuid())
            unlink(path.c_str());
    }
    closedir(listing);
}

bool InOwnGroups(gid_t gid) {
    if (gid == getegid()) return true;
    gid_t groups[256];
    int count = getgroups(256, groups);
    for (int k = 0; k < count; ++k)
        if (groups[k] == gid) return true;
    return false;
}

// Why a file must be written in place rather than replaced by a rename: 0
// when a rename keeps everything, else the errno that names the reason
// (EMLINK other hard links, EPERM an owner or group this user cannot give,
// EACCES a folder this user cannot make files in).
int InPlaceReason(const std::string& dir, const struct stat& old) {
    if (old.st_nlink > 1) return EMLINK;
    if (geteuid() != 0 && (old.st_uid != geteuid() || !InOwnGroups(old.st_gid))) return EPERM;
    if (faccessat(AT_FDCWD, dir.c_str(), W_OK | X_OK, AT_EACCESS) != 0 && errno == EACCES)
        return EACCES;
    return 0;
}

int Fail(DosReplacement& r, int hostError, int error) {
    r.HostError = hostError;
    if (r.File >= 0) close(r.File);
    if (r.Place >= 0) close(r.Place);
    if (!r.Work.empty()) {
        unlink(r.Work.c_str());
        ForgetPending(r.Work);
    }
    r.File = r.Place = -1;
    r.Work.clear();
    return error;
}

// Begins writing the target in place: the file opened for writing (nothing
// written yet) and a file in memory that gathers the new content.
int BeginInPlace(DosReplacement& r) {
    r.Place = open(r.Target.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
    if (r.Place < 0) return Fail(r, errno, DosErrorOfErrno(errno, DosAccessDenied));
    r.File = memfd_create("skelvn-save", MFD_CLOEXEC);
    if (r.File < 0) return Fail(r, errno, DosErrorOfErrno(errno, DosTooManyFiles));
    r.InPlace = true;
    return DosOk;
}

// Writes the gathered content over the target: room reserved first (a full
// disk fails here, with the file as it was), then the bytes, the length, and
// a flush.
int FinishInPlace(DosReplacement& r) {
    struct stat gathered;
    if (fstat(r.File, &gathered) != 0) return Fail(r, errno, DosWriteFault);
    off_t size = gathered.st_size;
    if (size > 0 && fallocate(r.Place, FALLOC_FL_KEEP_SIZE, 0, size) != 0 && errno != EOPNOTSUPP &&
        errno != ENOSYS && errno != EINTR)
        return Fail(r, errno, DosErrorOfErrno(errno, DosWriteFault));
    char buffer[65536];
    off_t done = 0;
    while (done < size) {
        ssize_t got = pread(r.File, buffer, sizeof buffer, done);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return Fail(r, got < 0 ? errno : EIO, DosReadFault);
        ssize_t put = 0;
        while (put < got) {
            ssize_t n = pwrite(r.Place, buffer + put, static_cast<size_t>(got - put), done + put);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return Fail(r, n < 0 ? errno : ENOSPC, DosWriteFault);
            put += n;
        }
        done += got;
    }
    if (ftruncate(r.Place, size) != 0 || fsync(r.Place) != 0)
        return Fail(r, errno, DosErrorOfErrno(errno, DosWriteFault));
    int place = r.Place;
    r.Place = -1;
    close(r.File);
    r.File = -1;
    if (close(place) != 0 && errno != EINTR)
        return Fail(r, errno, DosErrorOfErrno(errno, DosWriteFault));
    return DosOk;
}

} // namespace

int DosReplaceBeginHost(const std::string& hostPath, DosReplacement& r, bool mayWriteInPlace) {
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
        int reason = InPlaceReason(dir, old);
        if (reason != 0 && mayWriteInPlace) {
            r.InPlaceReason = reason;
            return BeginInPlace(r);
        }
    }
    RemoveLeftWork(dir, r.Target);

    // A hidden name made unique by the system: it names no entry before.
    std::string work =
        DosHostJoin(dir, WorkPrefix(r.Target) + std::to_string(getpid()) + "-XXXXXX");
    int fd = mkostemp(work.data(), O_CLOEXEC);
    if (fd < 0) {
        r.HostError = errno;
        r.FolderShut = errno == EACCES || errno == EPERM;
        return DosErrorOfErrno(errno, DosAccessDenied);
    }
    NotePending(work);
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
    if (r.InPlace) return FinishInPlace(r);
    if (DosReplaceHost.Sync(r.File) != 0)
        return Fail(r, errno, DosErrorOfErrno(errno, DosWriteFault));
    int fd = r.File;
    r.File = -1;
    if (close(fd) != 0 && errno != EINTR)
        return Fail(r, errno, DosErrorOfErrno(errno, DosWriteFault));
    if (DosReplaceHost.Rename(r.Work.c_str(), r.Target.c_str()) != 0)
        return Fail(r, errno, DosErrorOfErrno(errno, DosAccessDenied));
    ForgetPending(r.Work);
    r.Work.clear();
    SyncDirectory(DirectoryOf(r.Target)); // the rename reaches the disk with the directory
    return DosOk;
}

void DosReplaceCancel(DosReplacement& r) {
    if (r.File >= 0) close(r.File);
    if (r.Place >= 0) close(r.Place);
    if (!r.Work.empty()) {
        unlink(r.Work.c_str());
        ForgetPending(r.Work);
    }
    r.File = r.Place = -1;
    r.Work.clear();
}

void DosRemovePendingWork() {
    for (int k = 0; k < MostPending; ++k)
        if (PendingUsed[k].load()) unlink(PendingPaths[k]);
}

// Gives the file a second name over the target (replaced as a whole by a
// rename): a backup that takes no room, so it can be made on a full disk. An
// error of the host when the file system has no such links (or they cross
// file systems), for the caller to copy instead.
int LinkOver(const std::string& file, const std::string& target) {
    std::string dir = DirectoryOf(target);
    for (int attempt = 0; attempt < 100; attempt++) {
        std::string work = DosHostJoin(dir, WorkPrefix(target) + std::to_string(getpid()) +
                                                "-link" + std::to_string(attempt));
        if (link(file.c_str(), work.c_str()) != 0) {
            if (errno == EEXIST) continue;
            return errno;
        }
        NotePending(work);
        int err = DosReplaceHost.Rename(work.c_str(), target.c_str()) != 0 ? errno : 0;
        if (err != 0) unlink(work.c_str());
        ForgetPending(work);
        if (err != 0) return err;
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
    // A file that is to be written in place keeps its old text in a copy: a
    // second name of it would take the new text too.
    struct stat fileInfo;
    bool copy = stat(file.c_str(), &fileInfo) == 0 && InPlaceReason(DirectoryOf(file), fileInfo);
    int linkError = copy ? EMLINK : LinkOver(file, over);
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
