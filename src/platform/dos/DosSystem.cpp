// System facts: the DOS version, the largest free memory block, the PATH and
// the program's own file, all as the DOS program above expects to see them.
#include "platform/dos/Dos.h"
#include "platform/dos/DosInternal.h"
#include <climits>
#include <cstdlib>
#include <unistd.h>

int DosVersionMajor() {
    return DosState().VersionMajor;
}
int DosVersionMinor() {
    return DosState().VersionMinor;
}

void DosSetVersion(int major, int minor) {
    DosState().VersionMajor = major;
    DosState().VersionMinor = minor;
}

long DosLargestFreeBlock() {
    return DosState().LargestFreeBlock;
}
void DosSetLargestFreeBlock(long bytes) {
    DosState().LargestFreeBlock = bytes;
}

std::vector<std::string> DosPathDirectories() {
    std::vector<std::string> found;
    const char* path = getenv("PATH");
    if (!path) return found;
    for (const std::string& entry : DosSplitText(path, ':')) {
        std::string name = DosNameOfHostPath(entry);
        if (!name.empty()) found.push_back(name);
    }
    return found;
}

std::string DosProgramPath() {
    char buffer[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return std::string();
    std::string path(buffer, static_cast<size_t>(n));
    // Once Save Setup has put a new program file in place, the link names the
    // replaced file with this mark; the program's file is the one at the path.
    const std::string replaced = " (deleted)";
    if (path.size() > replaced.size() &&
        path.compare(path.size() - replaced.size(), replaced.size(), replaced) == 0)
        path.resize(path.size() - replaced.size());
    return DosNameOfHostPath(path);
}
