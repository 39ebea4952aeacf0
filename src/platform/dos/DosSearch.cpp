// Directory search and attributes: host entries listed under their DOS names,
// filtered by a wildcard mask and by the hidden, system and directory bits the
// caller asks for. "." and ".." lead the listing of every directory but a
// drive's root.
#include "platform/dos/Dos.h"
#include "platform/dos/DosInternal.h"
#include "platform/dos/LocalTime.h"
#include <algorithm>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

namespace {

void FillEntry(DosDirEntry& entry, const std::string& name, uint8_t attr, const struct stat& info) {
    entry.Name = name;
    entry.Attr = attr;
    entry.Size = 0;
    // The size field has 32 bits: a file of 5 GB shows 4294967295 rather than a wrapped value.
    // Directories show 0.
    if (!(attr & DosAttrDirectory) && info.st_size > 0)
        entry.Size =
            info.st_size > 0xFFFFFFFFLL ? 0xFFFFFFFFu : static_cast<uint32_t>(info.st_size);
    DosDateTime changed = LocalDateTime(info.st_mtime);
    entry.Year = changed.Year;
    entry.Month = changed.Month;
    entry.Day = changed.Day;
    entry.Hour = changed.Hour;
    entry.Minute = changed.Minute;
    entry.Second = changed.Second;
}

// An entry is found when every one of its hidden, system and directory bits
// was asked for.
bool Wanted(uint8_t attr, uint8_t asked) {
    // The other bits never keep an entry out, so a read-only file is found without being asked
    // for. A hidden directory needs both bits: asked for directories alone, the hidden bit is left
    // over and it is skipped.
    uint8_t selective = attr & (DosAttrHidden | DosAttrSystem | DosAttrDirectory);
    return (selective & ~asked) == 0;
}

// FNV-1a over the host name: a key that tells two names of one inode apart.
uint64_t HostNameKey(const std::string& hostName) {
    uint64_t key = 14695981039346656037ull;
    for (unsigned char c : hostName)
        key = (key ^ c) * 1099511628211ull;
    return key;
}

} // namespace

void DosSetHostIdentity(DosDirEntry& entry, const std::string& hostPath,
                        const std::string& hostName) {
    struct stat own;
    // lstat records a link's own identity, not its target's, so a link and the file it points to
    // stay distinct entries. Zeros mark an entry without identity, which DosIsHostEntry never
    // matches.
    if (lstat(hostPath.c_str(), &own) != 0) {
        entry.HostDevice = entry.HostInode = entry.HostNameKey = 0;
        return;
    }
    entry.HostDevice = static_cast<uint64_t>(own.st_dev);
    entry.HostInode = static_cast<uint64_t>(own.st_ino);
    entry.HostNameKey = HostNameKey(hostName);
}

// own has to come from lstat, as the recorded identity does; for a link, stat would give the
// target's inode and the match would fail.
bool DosIsHostEntry(const DosDirEntry& entry, const struct stat& own, const std::string& hostName) {
    return entry.HostInode != 0 && entry.HostDevice == static_cast<uint64_t>(own.st_dev) &&
           entry.HostInode == static_cast<uint64_t>(own.st_ino) &&
           entry.HostNameKey == HostNameKey(hostName);
}

bool DosStatIsReadOnly(const std::string& hostPath, const struct stat& info) {
    if (S_ISDIR(info.st_mode)) return false;
    // Root may write to a file whatever its mode, so the access check below would not show a mode
    // of 0444 as read-only. For root the missing write bits decide.
    if (geteuid() == 0 && !(info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH))) return true;
    return faccessat(AT_FDCWD, hostPath.c_str(), W_OK, AT_EACCESS) != 0;
}

// The type comes from the target of a link, the hidden bit from the entry's own name. If given,
// info receives the target's data, the link's own when it dangles, or zeros when nothing is left.
uint8_t DosAttrOfHost(const std::string& hostPath, const std::string& hostName, struct stat* info) {
    struct stat own;
    struct stat& st = info ? *info : own;
    uint8_t attr = 0;
    if (!hostName.empty() && hostName[0] == '.') attr |= DosAttrHidden;
    if (stat(hostPath.c_str(), &st) != 0) {
        if (lstat(hostPath.c_str(), &st) != 0) st = {};
        return attr | DosAttrSystem; // a dangling link, or something that went away
    }
    if (S_ISDIR(st.st_mode)) return attr | DosAttrDirectory;
    // Devices, pipes and sockets count as system entries, so a plain search passes over them.
    if (!S_ISREG(st.st_mode)) return attr | DosAttrSystem;
    if (DosStatIsReadOnly(hostPath, st)) attr |= DosAttrReadOnly;
    return attr;
}

int DosFindAll(const std::string& pattern, uint8_t attributes, std::vector<DosDirEntry>& found) {
    found.clear();
    std::string full = DosFullName(pattern);
    std::string mask = DosNamePart(full);
    // The mask is the tail of the full name and the rest is the directory: "C:\DOS\*.TXT" splits
    // into "C:\DOS\" and "*.TXT".
    std::string dirName = full.substr(0, full.size() - mask.size());
    if (mask.empty()) mask = "*.*";
    if (attributes == DosAttrVolume) return DosFileNotFound; // no drive has a volume label
    DosResolved r;
    struct stat info;
    int error = DosResolveDirectory(dirName, r, info);
    if (error) return error;

    const DosHostTable* table = DosHostTableOf(r.HostPath, error);
    // The directory was there a moment ago. DosFileNotFound would read as "nothing matched", so
    // its loss is reported as a missing path.
    if (!table) return error == DosFileNotFound ? DosPathNotFound : error;
    if (!r.IsRoot && Wanted(DosAttrDirectory, attributes)) {
        struct stat parent;
        // Should the parent be unreadable, ".." shows the directory's own time instead of failing
        // the search.
        if (stat(DosNormalHostPath(r.HostPath + "/..").c_str(), &parent) != 0) parent = info;
        DosDirEntry e;
        if (DosMatchMask(".", mask)) {
            FillEntry(e, ".", DosAttrDirectory, info);
            DosSetHostIdentity(e, r.HostPath, ".");
            found.push_back(e);
        }
        if (DosMatchMask("..", mask)) {
            FillEntry(e, "..", DosAttrDirectory, parent);
            DosSetHostIdentity(e, DosNormalHostPath(r.HostPath + "/.."), "..");
            found.push_back(e);
        }
    }
    // ByDos holds the indexes sorted by DOS name, so the results come in that order, after the
    // point entries.
    for (size_t index : table->ByDos) {
        const DosHostEntry& h = table->Entries[index];
        if (!DosMatchMask(h.Dos, mask)) continue;
        struct stat st;
        std::string hostPath = DosHostJoin(r.HostPath, h.Host);
        uint8_t attr = DosAttrOfHost(hostPath, h.Host, &st);
        if (!Wanted(attr, attributes)) continue;
        DosDirEntry e;
        FillEntry(e, h.Dos, attr, st);
        DosSetHostIdentity(e, hostPath, h.Host);
        found.push_back(e);
    }
    return found.empty() ? DosFileNotFound : DosOk;
}

// Looks up one name without a mask or attribute filter, so hidden and system entries are returned
// too.
int DosGetEntry(const std::string& name, DosDirEntry& entry) {
    DosResolved r;
    int error = DosResolve(name, r);
    if (error) return error;
    if (!r.Exists) return DosFileNotFound;
    struct stat st;
    // A root gets an empty host name, so a root folder whose name starts with a point is not
    // marked hidden.
    std::string hostName = r.IsRoot ? std::string() : r.HostPath.substr(r.HostPath.rfind('/') + 1);
    uint8_t attr = DosAttrOfHost(r.HostPath, hostName, &st);
    FillEntry(entry, r.Listed, attr, st);
    DosSetHostIdentity(entry, r.HostPath, hostName);
    return DosOk;
}
