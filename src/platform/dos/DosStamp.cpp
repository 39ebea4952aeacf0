// A file's stamp on disk (device, inode, size, modification time), which
// tells whether another program has changed or replaced the file since the
// stamp was taken.
#include "platform/dos/Dos.h"
#include "platform/dos/DosInternal.h"
#include <sys/stat.h>

DosFileStamp DosStampOf(const std::string& name) {
    DosFileStamp stamp;
    DosResolved resolved;
    struct stat info;
    if (DosResolve(name, resolved) != DosOk || !resolved.Exists ||
        stat(resolved.HostPath.c_str(), &info) != 0)
        return stamp;
    stamp.Exists = true;
    stamp.Device = static_cast<uint64_t>(info.st_dev);
    stamp.Inode = static_cast<uint64_t>(info.st_ino);
    stamp.Size = static_cast<int64_t>(info.st_size);
    stamp.Seconds = static_cast<int64_t>(info.st_mtim.tv_sec);
    stamp.Nanoseconds = static_cast<int64_t>(info.st_mtim.tv_nsec);
    return stamp;
}

bool DosSameStamp(const DosFileStamp& a, const DosFileStamp& b) {
    if (!a.Exists || !b.Exists) return a.Exists == b.Exists;
    return a.Device == b.Device && a.Inode == b.Inode && a.Size == b.Size &&
           a.Seconds == b.Seconds && a.Nanoseconds == b.Nanoseconds;
}
