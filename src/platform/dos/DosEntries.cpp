// Changes to directory entries by DOS name: erase, rename, make and remove
// directories, and the two existence tests. Erasing removes the entry itself:
// a symbolic link goes, its target stays.
#include "platform/dos/Dos.h"
#include "platform/dos/DosInternal.h"
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The erase rules for an entry found and examined (own is its lstat).
int EraseFound(const DosResolved& r, const struct stat& own) {
    // An entry that is itself a directory is refused here; a link to a directory passes this test,
    // since own describes the link, and is caught by the stat below.
    if (S_ISDIR(own.st_mode)) return DosAccessDenied;
    struct stat target;
    // stat follows links, so a link is judged by its target. When the link dangles, stat fails,
    // both tests are skipped and the link can still be erased.
    if (stat(r.HostPath.c_str(), &target) == 0) {
        // Listed as a directory or as read-only: DOS refuses to erase either.
        if (S_ISDIR(target.st_mode)) return DosAccessDenied;
        if (S_ISREG(target.st_mode) && DosStatIsReadOnly(r.HostPath, target))
            return DosAccessDenied;
    }
    if (unlink(r.HostPath.c_str()) != 0) return DosErrorOfErrno(errno, DosAccessDenied);
    return DosOk;
}

// Resolves a name to an existing entry other than a root and examines it.
int FindToErase(const std::string& name, DosResolved& r, struct stat& own) {
    int error = DosResolve(name, r);
    if (error) return error;
    if (!r.Exists) return DosFileNotFound;
    if (r.IsRoot) return DosAccessDenied;
    if (lstat(r.HostPath.c_str(), &own) != 0) return DosErrorOfErrno(errno, DosFileNotFound);
    return DosOk;
}

} // namespace

int DosErase(const std::string& name) {
    DosResolved r;
    struct stat own;
    int error = FindToErase(name, r, own);
    return error ? error : EraseFound(r, own);
}

// Erases only if the name still leads to the entry the listing was made from. The name is resolved
// afresh and its lstat and host name are compared with listed, so another entry now under that
// name is left alone and reported as not found.
int DosEraseListed(const std::string& name, const DosDirEntry& listed) {
    DosResolved r;
    struct stat own;
    int error = FindToErase(name, r, own);
    if (error) return error;
    std::string hostName = r.HostPath.substr(r.HostPath.rfind('/') + 1);
    if (!DosIsHostEntry(listed, own, hostName)) return DosFileNotFound;
    return EraseFound(r, own);
}

int DosRename(const std::string& oldName, const std::string& newName) {
    std::string from = DosFullName(oldName), to = DosFullName(newName);
    DosResolved a, b;
    int error = DosResolve(from, a);
    if (error) return error;
    if (!a.Exists) return DosFileNotFound;
    if (a.IsRoot) return DosAccessDenied;
    // Both names are full here, so the first character is the drive letter. A missing source is
    // reported before a drive mismatch.
    if (from[0] != to[0]) return DosNotSameDevice;
    error = DosResolve(to, b);
    // For the target, DosFileNotFound means an invalid last component, not a missing file, which
    // would be the normal case with Exists false.
    if (error == DosFileNotFound) return DosPathNotFound;
    if (error) return error;
    // Renaming an entry to its own name also ends here, because the target then exists.
    if (b.Exists || b.IsRoot) return DosAccessDenied;
    if (renameat2(AT_FDCWD, a.HostPath.c_str(), AT_FDCWD, b.HostPath.c_str(), RENAME_NOREPLACE) ==
        0)
        return DosOk;
    // Only these two errors lead to the fallback below. Others are final: a target that appeared
    // since the resolve gives EEXIST, which maps to access denied.
    if (errno != EINVAL && errno != ENOSYS) return DosErrorOfErrno(errno, DosAccessDenied);
    // A file system without the no-replace flag: never overwrite, check first.
    struct stat info;
    // lstat also sees a dangling link as a taken name, which stat would miss.
    if (lstat(b.HostPath.c_str(), &info) == 0) return DosAccessDenied;
    if (rename(a.HostPath.c_str(), b.HostPath.c_str()) != 0)
        return DosErrorOfErrno(errno, DosAccessDenied);
    return DosOk;
}

int DosMakeDirectory(const std::string& name) {
    DosResolved r;
    int error = DosResolve(name, r);
    if (error == DosFileNotFound) return DosPathNotFound;
    if (error) return error;
    if (r.Exists) return DosAccessDenied;
    if (mkdir(r.HostPath.c_str(), 0777) != 0) return DosErrorOfErrno(errno, DosAccessDenied);
    return DosOk;
}

int DosRemoveDirectory(const std::string& name) {
    DosResolved r;
    int error = DosResolve(name, r);
    if (error == DosFileNotFound) return DosPathNotFound;
    if (error) return error;
    if (!r.Exists) return DosPathNotFound;
    if (r.IsRoot) return DosAccessDenied;
    struct stat info;
    // A link to a directory is refused, since lstat sees the link and not its target.
    if (lstat(r.HostPath.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return DosPathNotFound;
    std::string path = DosNormalHostPath(r.HostPath);
    // Checks the current directory of every mounted drive, not only the named one, because two
    // drives can reach the same host directory. Both paths are normalised so that the comparison
    // is by equal text.
    for (const DosDriveRecord& d : DosState().Drives)
        if (!d.Root.empty() && DosNormalHostPath(d.CurrentHost) == path) return DosRemoveCurrentDir;
    if (rmdir(r.HostPath.c_str()) != 0) return DosErrorOfErrno(errno, DosAccessDenied);
    return DosOk;
}

// Tests by opening for reading and writing, so a read-only file or a directory gives false.
bool DosFileExists(const std::string& name) {
    DosFile file;
    if (DosOpen(name, DosForReadWrite, file) != DosOk) return false;
    DosClose(file);
    return true;
}

bool DosFileReadable(const std::string& name) {
    DosFile file;
    if (DosOpen(name, DosForReading, file) != DosOk) return false;
    DosClose(file);
    return true;
}

int DosGetAttributes(const std::string& name, uint8_t& attributes) {
    attributes = 0;
    DosDirEntry entry;
    int error = DosGetEntry(name, entry);
    if (!error) attributes = entry.Attr;
    return error;
}
