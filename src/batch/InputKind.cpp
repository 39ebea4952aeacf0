// RegularInput: the kind of the host entry a path names, after its links.
#include "batch/InputKind.h"
#include <sys/stat.h>

bool RegularInput(const std::string& path, bool directoryTaken, std::string& problem) {
    struct stat info;
    if (path.empty() || stat(path.c_str(), &info) != 0) return true;
    if (S_ISREG(info.st_mode) || (directoryTaken && S_ISDIR(info.st_mode))) return true;
    problem = path + ": cannot open: not a regular file";
    return false;
}
