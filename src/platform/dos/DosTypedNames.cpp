// Names the user types: a name that names a host entry by its real name (a
// long name, blanks, accented letters typed as CP437 characters, any case
// when the folder holds one match, a folder whose name starts with a point,
// "~/" for the home folder, an absolute host path) becomes the DOS name the
// entry is listed under, so every prompt finds it and the program goes on
// showing and storing DOS names. A name the host does not know, or one the
// DOS lookup already reaches, is given back exactly as typed, so the 8.3 cut
// and the messages of a missing file stay as they were.
#include "platform/cp437/Cp437.h"
#include "platform/dos/Dos.h"
#include "platform/dos/DosInternal.h"
#include <cstdlib>

namespace {

// A host name in CP437 upper case, for the comparison that ignores case; ""
// when a character of it has no CP437 form (it cannot be typed then).
std::string FoldedHostName(const std::string& host) {
    std::string out;
    for (size_t i = 0; i < host.size();) {
        char32_t code;
        uint8_t byte;
        if (!Utf8Next(host, i, code) || !UnicodeToCp437(code, byte)) return std::string();
        out += static_cast<char>(Cp437Upper(byte));
    }
    return out;
}

// How a typed component found its entry.
enum class Found { None, ByDosName, ByRealName };

// The entry a typed component names in a host directory: its real name as
// typed, then its DOS name (as the DOS lookup finds it), then its real name
// in another case when no other entry of the folder has it in any case.
Found FindTyped(const DosHostTable& t, const std::string& component, size_t& index) {
    auto exact = t.HostIndex.find(Cp437ToUtf8(component));
    std::string upper = Cp437UpperText(component);
    if (exact != t.HostIndex.end()) {
        index = exact->second;
        return t.Entries[index].Dos == upper ? Found::ByDosName : Found::ByRealName;
    }
    auto byDos = t.DosIndex.find(upper);
    if (byDos != t.DosIndex.end()) {
        index = byDos->second;
        return Found::ByDosName;
    }
    size_t matches = 0;
    for (size_t i = 0; i < t.Entries.size(); i++) {
        if (FoldedHostName(t.Entries[i].Host) != upper) continue;
        index = i;
        matches++;
    }
    return matches == 1 ? Found::ByRealName : Found::None;
}

// Where a typed name starts: its drive, the DOS components of the folder it
// starts in, that folder's host path, and the rest of the text. False when
// the start is not on a drive (a home folder outside every drive). home
// tells whether it starts with "~" for the home folder.
bool TypedStart(const std::string& typed, char& drive, std::vector<std::string>& dosParts,
                std::string& hostDir, std::string& rest, bool& home) {
    rest = typed;
    home = rest == "~" || (rest.size() >= 2 && rest[0] == '~' && DosIsSeparator(rest[1]));
    std::string startDos;
    if (home) {
        const char* value = std::getenv("HOME");
        if (!value || !*value) return false;
        startDos = DosNameOfHostPath(value);
        if (startDos.empty()) return false;
        rest = rest.substr(1);
        drive = startDos[0];
    } else {
        drive = DosCurrentDrive();
        if (rest.size() >= 2 && rest[1] == ':') {
            drive = static_cast<char>(Cp437Upper(static_cast<uint8_t>(rest[0])));
            rest = rest.substr(2);
        }
        startDos = !rest.empty() && DosIsSeparator(rest[0]) ? std::string(1, drive) + ":\\"
                                                            : DosCurrentDirectory(drive);
    }
    DosDriveRecord* record = DosDriveOf(drive);
    if (!record || record->Root.empty() || startDos.size() < 3) return false;
    dosParts = DosSplitText(startDos.substr(3), '\\');
    // The start folder's host path, by the walk of its DOS name.
    std::string host;
    if (DosHostPath(startDos, host) != DosOk || !DosIsHostDirectory(host)) return false;
    hostDir = host;
    return true;
}

} // namespace

std::string DosTypedName(const std::string& typed) {
    size_t first = typed.find_first_not_of(' ');
    if (first == std::string::npos) return typed;
    std::string text = typed.substr(first, typed.find_last_not_of(' ') - first + 1);
    char drive;
    std::vector<std::string> dos;
    std::string hostDir, rest;
    bool home = false;
    if (!TypedStart(text, drive, dos, hostDir, rest, home)) return typed;
    std::vector<std::string> hostStack; // host folders of the DOS components, for ".."
    std::vector<std::string> parts;
    {
        std::string part;
        for (char c : rest) {
            if (DosIsSeparator(c)) {
                if (!part.empty()) parts.push_back(part);
                part.clear();
            } else {
                part += c;
            }
        }
        if (!part.empty()) parts.push_back(part);
    }
    bool real = home;
    for (size_t i = 0; i < parts.size(); i++) {
        const std::string& part = parts[i];
        bool last = i + 1 == parts.size();
        if (part == ".") continue;
        if (DosAllPoints(part)) { // ".." goes up; a drive's root stays its root
            if (dos.empty()) continue;
            dos.pop_back();
            hostDir = hostStack.empty() ? DosNormalHostPath(DosHostJoin(hostDir, ".."))
                                        : hostStack.back();
            if (!hostStack.empty()) hostStack.pop_back();
            continue;
        }
        int error = DosOk;
        const DosHostTable* t = DosHostTableOf(hostDir, error);
        size_t index = 0;
        Found found = t ? FindTyped(*t, part, index) : Found::None;
        if (found == Found::None) {
            // A new entry in a folder the real names reached keeps the DOS
            // rules for its own name; a missing folder on the way is left to
            // the DOS lookup and its messages.
            if (!last || !real) return typed;
            dos.push_back(part);
            break;
        }
        if (found == Found::ByRealName) real = true;
        std::string next = DosHostJoin(hostDir, t->Entries[index].Host);
        dos.push_back(t->Entries[index].Dos);
        if (!last) {
            if (!DosIsHostDirectory(next)) return typed;
            hostStack.push_back(hostDir);
            hostDir = next;
        }
    }
    if (!real) return typed;
    std::string name = std::string(1, drive) + ":\\";
    for (size_t i = 0; i < dos.size(); i++)
        name += (i > 0 ? "\\" : "") + dos[i];
    return name;
}
