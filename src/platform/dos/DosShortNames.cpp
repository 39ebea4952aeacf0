// The DOS names of a host directory's entries: valid 8.3 names show upper-cased,
// every other entry gets a BASE~N.EXT alias. The names depend only on the set
// of entry names, so they stay the same while the directory does not change.
#include "platform/Cp437.h"
#include "platform/dos/Dos.h"
#include "platform/dos/DosInternal.h"
#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <set>

namespace {

bool IsAsciiDosChar(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return true;
    if (c >= 'a' && c <= 'z') return true;
    if (c >= '0' && c <= '9') return true;
    for (const char* p = "!#$%&'()-@^_`{}~"; *p; p++)
        if (c == static_cast<unsigned char>(*p)) return true;
    return false;
}

// The characters of a host name part that may stand in an alias: valid DOS
// characters upper-cased; blanks and points dropped; any other byte (or a whole
// UTF-8 sequence) becomes "_".
std::string AliasChars(const std::string& part) {
    std::string out;
    for (size_t i = 0; i < part.size(); i++) {
        unsigned char c = static_cast<unsigned char>(part[i]);
        if (c == ' ' || c == '.') continue;
        if (IsAsciiDosChar(c)) {
            out += static_cast<char>(Cp437Upper(c));
        } else {
            out += '_';
            if (c >= 0xC0)
                while (i + 1 < part.size() &&
                       (static_cast<unsigned char>(part[i + 1]) & 0xC0) == 0x80)
                    i++;
        }
    }
    return out;
}

std::string MakeAlias(const std::string& host, const std::set<std::string>& taken) {
    std::string name = host;
    size_t lead = name.find_first_not_of('.');
    name = lead == std::string::npos ? std::string() : name.substr(lead);
    size_t dot = name.rfind('.');
    std::string base = AliasChars(dot == std::string::npos ? name : name.substr(0, dot));
    std::string ext = dot == std::string::npos ? std::string() : AliasChars(name.substr(dot + 1));
    if (base.empty()) base = "_";
    if (ext.size() > 3) ext.resize(3);
    std::string tail = ext.empty() ? std::string() : "." + ext;
    for (long n = 1; n < 100000000L; n++) {
        std::string number = "~" + std::to_string(n);
        std::string head = base.substr(0, std::min(base.size(), 8 - number.size()));
        std::string candidate = head + number + tail;
        if (!taken.count(candidate)) return candidate;
    }
    return std::string(); // not reached: a directory cannot hold that many entries
}

} // namespace

bool DosHostNameIsShort(const std::string& host) {
    if (!DosValidName(host)) return false;
    for (unsigned char c : host)
        if (c != '.' && !IsAsciiDosChar(c)) return false;
    return true;
}

int DosListHost(const std::string& hostDir, std::vector<DosHostEntry>& entries) {
    entries.clear();
    DIR* dir = opendir(hostDir.c_str());
    if (!dir) return DosErrorOfErrno(errno, DosPathNotFound);
    std::vector<std::string> names;
    while (dirent* d = readdir(dir)) {
        std::string n = d->d_name;
        if (n == "." || n == "..") continue;
        names.push_back(n);
    }
    closedir(dir);
    std::sort(names.begin(), names.end());

    // How many entries share each upper-case form, and which hold it exactly.
    std::multiset<std::string> folded;
    std::set<std::string> exact;
    for (const std::string& n : names) {
        if (!DosHostNameIsShort(n)) continue;
        folded.insert(Cp437UpperText(n));
        if (Cp437UpperText(n) == n) exact.insert(n);
    }
    std::set<std::string> taken;
    entries.resize(names.size());
    for (size_t i = 0; i < names.size(); i++) {
        entries[i].Host = names[i];
        if (!DosHostNameIsShort(names[i])) continue;
        std::string upper = Cp437UpperText(names[i]);
        bool keeps = exact.count(upper) ? upper == names[i] : folded.count(upper) == 1;
        if (keeps) {
            entries[i].Dos = upper;
            taken.insert(upper);
        }
    }
    for (DosHostEntry& e : entries) {
        if (!e.Dos.empty()) continue;
        e.Dos = MakeAlias(e.Host, taken);
        taken.insert(e.Dos);
    }
    return DosOk;
}
