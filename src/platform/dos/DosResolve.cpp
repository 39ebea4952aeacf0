// The walk between DOS names and host paths. A DOS component is found by the
// DOS name of a host entry (its short name or alias) and, failing that, by a
// host name equal to it, so every DOS name stands for at most one host entry
// and never for another entry than the one the listing shows under it.
#include "platform/cp437/Cp437.h"
#include "platform/dos/Dos.h"
#include "platform/dos/DosInternal.h"
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <unistd.h>

namespace {

// The host name of the entry a DOS component names in a host directory.
int FindEntry(const std::string& hostDir, const std::string& component, std::string& host,
              bool& found, std::string* listed = nullptr) {
    // A component that isn't there is no error: the result is DosOk with found false, and host and
    // listed stay untouched. Another code means the directory's table could not be had.
    found = false;
    int error = DosOk;
    const DosHostTable* t = DosHostTableOf(hostDir, error);
    if (!t) return error;
    size_t index;
    // The DOS name goes first. In a fresh folder holding "README" and "readme", the first keeps
    // README and the second is listed as README~1, so the component "readme" reaches the host file
    // "README", as the listing shows.
    auto byDos = t->DosIndex.find(Cp437UpperText(component));
    if (byDos != t->DosIndex.end()) {
        index = byDos->second;
    } else {
        // Reached by entries listed under an alias: their real name still finds them, but only in
        // its exact case.
        auto byHost = t->HostIndex.find(Cp437ToUtf8(component));
        if (byHost == t->HostIndex.end()) return DosOk;
        index = byHost->second;
    }
    host = t->Entries[index].Host;
    if (listed) *listed = t->Entries[index].Dos;
    found = true;
    return DosOk;
}

// True when a normal host path is a drive's root or lies below it.
bool InsideRoot(const std::string& path, const std::string& root) {
    // The slash after the root is tested so that "/home/dos2" does not count as lying below
    // "/home/dos". A root of "/" has no such slash to test and holds any normal path.
    return root == "/" || path == root ||
           (path.compare(0, root.size(), root) == 0 && path.size() > root.size() &&
            path[root.size()] == '/');
}

} // namespace

bool DosIsHostDirectory(const std::string& hostPath) {
    struct stat info;
    return stat(hostPath.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string DosHostJoin(const std::string& dir, const std::string& name) {
    if (!dir.empty() && dir.back() == '/') return dir + name;
    return dir + "/" + name;
}

// Works on the text alone: ".." drops the part before it without following links, and at the top
// it is ignored, so "/a/../../b" becomes "/b". A relative path is taken from the working
// directory, or from "/" when that cannot be read.
std::string DosNormalHostPath(const std::string& hostPath) {
    std::string path = hostPath;
    if (path.empty() || path[0] != '/') {
        char buffer[PATH_MAX];
        std::string cwd = getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string("/");
        path = cwd + "/" + path;
    }
    std::vector<std::string> parts;
    for (const std::string& part : DosSplitText(path, '/')) {
        if (part == ".") continue;
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
            continue;
        }
        parts.push_back(part);
    }
    std::string out;
    for (const std::string& p : parts)
        out += "/" + p;
    return out.empty() ? "/" : out;
}

// DosOk does not mean the entry exists. When just the last component is missing, Exists stays
// false and HostPath is where a new entry would go, so callers have to test Exists.
int DosResolve(const std::string& name, DosResolved& r) {
    std::string full = DosFullName(name);
    r = DosResolved();
    r.Drive = full[0];
    DosDriveRecord* drive = DosDriveOf(full[0]);
    if (!drive || drive->Root.empty()) return DosInvalidDrive;
    std::vector<std::string> parts = DosSplitText(full.substr(3), '\\');
    std::string dir = drive->Root;
    // A drive's root has no last component, so Last and Listed keep their defaults and the root
    // serves as its own parent.
    if (parts.empty()) {
        if (!DosIsHostDirectory(dir)) return DosPathNotFound;
        r.HostPath = r.ParentHost = dir;
        r.Exists = r.IsRoot = true;
        return DosOk;
    }
    // Every component but the last has to be an existing directory. A refused access is passed on
    // as such; any other failure on the way becomes DosPathNotFound.
    for (size_t i = 0; i + 1 < parts.size(); i++) {
        if (!DosValidName(parts[i])) return DosPathNotFound;
        std::string host;
        bool found;
        int error = FindEntry(dir, parts[i], host, found);
        if (error == DosAccessDenied) return error;
        if (error || !found) return DosPathNotFound;
        std::string next = DosHostJoin(dir, host);
        if (!DosIsHostDirectory(next)) return DosPathNotFound;
        dir = next;
    }
    // Set before the last name is checked, so the folder and the typed name are filled in even
    // when DosFileNotFound is returned.
    r.ParentHost = dir;
    r.Last = parts.back();
    if (!DosValidName(r.Last)) return DosFileNotFound;
    std::string host;
    bool found;
    int error = FindEntry(dir, r.Last, host, found, &r.Listed);
    if (error == DosAccessDenied) return error;
    if (error) return DosPathNotFound;
    if (found) {
        r.HostPath = DosHostJoin(dir, host);
        r.Exists = true;
        return DosOk;
    }
    r.HostPath = DosHostJoin(dir, Cp437ToUtf8(r.Last));
    // The table had no such entry, so something already at this path must not pass for a free
    // name. lstat also notices a dangling link, which stat would report as missing.
    struct stat info;
    if (lstat(r.HostPath.c_str(), &info) == 0) return DosAccessDenied; // appeared meanwhile
    return DosOk;
}

// On an error hostPath is left empty. On success the entry may still be missing, as with
// DosResolve.
int DosHostPath(const std::string& name, std::string& hostPath) {
    DosResolved r;
    hostPath.clear();
    int error = DosResolve(name, r);
    if (error) return error;
    hostPath = r.HostPath;
    return DosOk;
}

// The reverse of DosResolve: each host part is looked up by its exact name and replaced by its DOS
// name. A part absent from its folder's table gives "", so a file yet to be created has no name
// here.
std::string DosNameOnDrive(char letter, const std::string& hostPath) {
    DosDriveRecord* drive = DosDriveOf(letter);
    if (!drive || drive->Root.empty()) return std::string();
    std::string path = DosNormalHostPath(hostPath);
    const std::string& root = drive->Root;
    if (!InsideRoot(path, root)) return std::string();
    // Cuts off the root and its slash: root "/srv/dos" and path "/srv/dos/a/b" leave "a/b". The
    // root "/" is itself the slash, so one character goes.
    std::string below =
        path == root ? std::string() : path.substr(root == "/" ? 1 : root.size() + 1);
    std::string name = std::string(1, letter) + ":\\";
    std::string dir = root;
    bool first = true;
    for (const std::string& part : DosSplitText(below, '/')) {
        int error = DosOk;
        const DosHostTable* t = DosHostTableOf(dir, error);
        if (!t) return std::string();
        auto match = t->HostIndex.find(part);
        if (match == t->HostIndex.end()) return std::string();
        if (!first) name += '\\';
        name += t->Entries[match->second].Dos;
        first = false;
        dir = DosHostJoin(dir, part);
    }
    return name;
}

std::string DosNameOfHostPath(const std::string& hostPath) {
    std::string path = DosNormalHostPath(hostPath);
    char best = 0;
    size_t bestLength = 0;
    for (char letter = 'A'; letter <= 'Z'; letter++) {
        const std::string& root = DosState().Drives[letter - 'A'].Root;
        if (root.empty()) continue;
        // The deepest root wins: with C: at "/" and D: at "/srv", the path "/srv/x" is named on
        // D:. Between equal roots the earlier letter stays, as the comparison is strict.
        if (InsideRoot(path, root) && (best == 0 || root.size() > bestLength)) {
            best = letter;
            bestLength = root.size();
        }
    }
    return best ? DosNameOnDrive(best, path) : std::string();
}

std::string DosArgumentName(const std::string& argument) {
    struct stat info;
    if (argument.empty() || stat(argument.c_str(), &info) != 0 || S_ISDIR(info.st_mode))
        return argument;
    // A name the DOS lookup already reaches as the same file stays as typed.
    std::string host;
    struct stat same;
    // Device and inode are compared because the DOS lookup may reach a different file than the
    // host does for the same text.
    if (DosHostPath(argument, host) == DosOk && stat(host.c_str(), &same) == 0 &&
        same.st_dev == info.st_dev && same.st_ino == info.st_ino)
        return argument;
    // Links are resolved first, so the file is named by where it really lies. If that fails or
    // lies outside every drive, name is empty and the argument is returned unchanged.
    char* real = realpath(argument.c_str(), nullptr);
    std::string name = real ? DosNameOfHostPath(real) : std::string();
    std::free(real);
    return name.empty() ? argument : DosShortestName(name);
}

int DosResolveDirectory(const std::string& name, DosResolved& resolved, struct stat& info) {
    int error = DosResolve(name, resolved);
    // An invalid last component is a missing file to DosResolve, but here it stands for a
    // directory, so it is reported as a missing path.
    if (error == DosFileNotFound) return DosPathNotFound;
    if (error) return error;
    if (!resolved.Exists || stat(resolved.HostPath.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return DosPathNotFound;
    return DosOk;
}
