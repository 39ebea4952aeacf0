// DOS error numbers in words, for messages that name a failure.
#include "output/DosErrorText.h"
#include "platform/dos/Dos.h"

// Looks the number up in a fixed list, where each case returns at once, so no state is kept and
// nothing falls through.
std::string DosErrorText(int error) {
    switch (error) {
    case DosFileNotFound: return "file not found";
    case DosPathNotFound: return "path not found";
    case DosTooManyFiles: return "too many open files";
    case DosInvalidHandle: return "invalid file handle";
    case DosAccessDenied: return "access denied";
    case DosInvalidDrive: return "invalid drive";
    case DosReadFault: return "read error";
    case DosWriteFault: return "disk full or write error";
    case DosWriteProtected: return "disk is write-protected";
    case DosDriveNotReady: return "drive not ready";
    case DosOutOfPaper: return "printer out of paper";
    case DosDeviceWriteFault: return "device write fault";
    }
    // Reached only by a number without a case above, so a caller gets a printable word, not an
    // empty string.
    return "error";
}
