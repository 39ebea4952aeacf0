// System facts: the DOS version, the largest free memory block, the PATH and
// the program's own file, all as the DOS program above expects to see them;
// and the check each program makes of its host before it starts.
#include "platform/dos/Dos.h"
#include "platform/dos/DosInternal.h"
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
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

bool DosStartCheck(std::string& problem) {
    // Past a file-size limit a write then fails (as on a full disk) and is
    // reported, instead of the signal ending the program mid-write.
    signal(SIGXFSZ, SIG_IGN);
    problem.clear();
    const char* tooLong = "the working directory's path is longer than the system allows; start "
                          "the program in a directory with a shorter path";
    char* cwd = getcwd(nullptr, 0);
    if (cwd == nullptr) {
        if (errno == ENAMETOOLONG || errno == ERANGE)
            problem = tooLong;
        else
            problem = std::string("the working directory cannot be found (") +
                      std::strerror(errno) + "); start the program in an existing directory";
    } else if (cwd[0] != '/') {
        problem = "the working directory cannot be found (it is out of reach); start the "
                  "program in an existing directory";
    } else if (std::strlen(cwd) >= PATH_MAX) {
        problem = tooLong;
    }
    std::free(cwd);
    return problem.empty();
}
