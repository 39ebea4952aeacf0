// Drives and current directories: the drive table, mounting, the current
// drive, and the current directory of each drive. C: is the host root; a drive
// holds its current directory as a host path and names it in DOS form on
// request.
#include "platform/cp437/Cp437.h"
#include "platform/dos/Dos.h"
#include "platform/dos/DosInternal.h"
#include <climits>
#include <cstdlib>
#include <unistd.h>

namespace {

constexpr long DefaultFreeBlock = 614400; // 600 KB, more than the program ever asks for

void ResetWorld(DosWorld& w) {
    for (DosDriveRecord& d : w.Drives)
        d = DosDriveRecord();
    DosDriveRecord& c = w.Drives['C' - 'A'];
    c.Root = "/";
    char buffer[PATH_MAX];
    c.CurrentHost = getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string("/");
    w.CurrentDrive = 'C';
    w.VersionMajor = 5;
    w.VersionMinor = 0;
    w.LargestFreeBlock = DefaultFreeBlock;
}

char Letter(char c) {
    return static_cast<char>(Cp437Upper(static_cast<uint8_t>(c)));
}

} // namespace

DosWorld& DosState() {
    static DosWorld world = [] {
        DosWorld w;
        ResetWorld(w);
        return w;
    }();
    return world;
}

DosDriveRecord* DosDriveOf(char letter) {
    char l = Letter(letter);
    if (l < 'A' || l > 'Z') return nullptr;
    return &DosState().Drives[l - 'A'];
}

void DosReset() {
    DosForgetHostTables();
    ResetWorld(DosState());
}

void DosMount(char letter, const std::string& hostDirectory) {
    DosDriveRecord* d = DosDriveOf(letter);
    if (!d) return;
    char buffer[PATH_MAX];
    std::string root = realpath(hostDirectory.c_str(), buffer) ? std::string(buffer)
                                                               : DosNormalHostPath(hostDirectory);
    d->Root = root;
    d->CurrentHost = root;
    d->CurrentDos = std::string(1, Letter(letter)) + ":\\";
}

char DosCurrentDrive() {
    return DosState().CurrentDrive;
}

bool DosDriveExists(char letter) {
    DosDriveRecord* d = DosDriveOf(letter);
    return d && !d->Root.empty();
}

bool DosSetDrive(char letter) {
    if (!DosDriveExists(letter)) return false;
    DosState().CurrentDrive = Letter(letter);
    return true;
}

std::string DosCurrentDirectory(char drive) {
    char letter = drive ? Letter(drive) : DosCurrentDrive();
    DosDriveRecord* d = DosDriveOf(letter);
    if (!d || d->Root.empty()) return std::string();
    std::string name = DosNameOnDrive(letter, d->CurrentHost);
    if (!name.empty()) {
        d->CurrentDos = name;
    } else if (d->CurrentDos.empty()) {
        // The host working directory has no DOS name on this drive: start at the root.
        d->CurrentHost = d->Root;
        d->CurrentDos = std::string(1, letter) + ":\\";
    }
    return d->CurrentDos;
}

int DosChangeDirectory(const std::string& name) {
    std::string full = DosFullName(name);
    DosResolved r;
    struct stat info;
    int error = DosResolveDirectory(full, r, info);
    if (error) return error;
    DosDriveRecord* d = DosDriveOf(r.Drive);
    d->CurrentHost = r.HostPath;
    d->CurrentDos = full;
    return DosOk;
}
