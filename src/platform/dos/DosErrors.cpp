// The host's errno values as DOS error numbers.
#include "platform/dos/Dos.h"
#include "platform/dos/DosInternal.h"
#include <cerrno>

// Groups many host errors under few DOS numbers; the caller's fallback covers the rest. For
// example, rmdir on a full directory sets ENOTEMPTY and gives DosAccessDenied.
int DosErrorOfErrno(int err, int fallback) {
    switch (err) {
    case 0: return fallback;
    case ENOENT: return DosFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return DosPathNotFound;
    case EMFILE:
    case ENFILE: return DosTooManyFiles;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EEXIST:
    case ENOTEMPTY:
    case EBUSY:
    case ETXTBSY:
    case EXDEV: return DosAccessDenied;
    case EBADF: return DosInvalidHandle;
    case EROFS: return DosWriteProtected;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return DosWriteFault;
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM: return DosDriveNotReady;
    // EIO, for one, lands here, so a failed unlink reports the DosAccessDenied its caller passed.
    default: return fallback;
    }
}
