// The DOS names of a host directory's entries: valid 8.3 names show upper-cased,
// every other entry gets a BASE~N.EXT alias. One table per directory holds them,
// rebuilt only when the directory changed; a name once given stays with its
// host entry for the whole run, so the program's own changes (an erase, a new
// file) never move the name of another entry. A new entry takes a name no
// live entry holds.
#include "platform/cp437/Cp437.h"
#include "platform/dos/Dos.h"
#include "platform/dos/DosInternal.h"
#include <algorithm>
#include <cerrno>
#include <ctime>
#include <dirent.h>
#include <map>
#include <set>
#include <unordered_set>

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
    for (size_t i = 0; i < part.size(); i = Utf8CharacterEnd(part, i)) {
        unsigned char c = static_cast<unsigned char>(part[i]);
        if (c == ' ' || c == '.') continue;
        out += IsAsciiDosChar(c) ? static_cast<char>(Cp437Upper(c)) : '_';
    }
    return out;
}

// The next number to try for each alias stem during one rebuild, so that a
// folder of thousands of names sharing a stem is named in one pass.
using NextNumbers = std::map<std::string, long>;

std::string MakeAlias(const std::string& host, const std::unordered_set<std::string>& taken,
                      NextNumbers& next) {
    std::string name = host;
    size_t lead = name.find_first_not_of('.');
    name = lead == std::string::npos ? std::string() : name.substr(lead);
    size_t dot = name.rfind('.');
    std::string base = AliasChars(dot == std::string::npos ? name : name.substr(0, dot));
    std::string ext = dot == std::string::npos ? std::string() : AliasChars(name.substr(dot + 1));
    if (base.empty()) base = "_";
    if (base.size() > 6) base.resize(6); // the longest head an alias has
    if (ext.size() > 3) ext.resize(3);
    std::string tail = ext.empty() ? std::string() : "." + ext;
    long& n = next[base + tail];
    if (n < 1) n = 1;
    for (; n < 100000000L; n++) {
        std::string number = "~" + std::to_string(n);
        std::string head = base.substr(0, std::min(base.size(), 8 - number.size()));
        std::string candidate = head;
        candidate += number;
        candidate += tail;
        if (!taken.count(candidate)) {
            n++;
            return candidate;
        }
    }
    return std::string(); // not reached: a directory cannot hold that many entries
}

struct DirectoryTable {
    DosHostTable Table;
    timespec Changed{};   // the directory's change time when it was read
    timespec ReadAt{};    // when it was read
    bool Trusted = false; // no change since can go unseen in the change time
};

// Tables by directory identity (device, inode).
std::map<std::pair<dev_t, ino_t>, DirectoryTable> Tables;

bool SameTime(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// A change within a clock tick of the reading could leave the directory's
// change time as it was; only a directory whose last change lies well before
// the reading is taken from the table. Two seconds cover the coarsest file
// system times (FAT).
bool WellBefore(const timespec& changed, const timespec& readAt) {
    return changed.tv_sec + 2 < readAt.tv_sec;
}

void Rebuild(DosHostTable& t, std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    std::map<std::string, std::string> kept; // host name -> DOS name given before
    for (const DosHostEntry& e : t.Entries)
        kept.emplace(e.Host, e.Dos);

    std::vector<DosHostEntry> entries(names.size());
    std::unordered_set<std::string> taken;
    for (size_t i = 0; i < names.size(); i++) {
        entries[i].Host = names[i];
        auto old = kept.find(names[i]);
        if (old != kept.end()) {
            entries[i].Dos = old->second;
            taken.insert(old->second);
        }
    }
    // How many entries share each upper-case form, and which hold it exactly.
    std::multiset<std::string> folded;
    std::set<std::string> exact;
    for (const std::string& n : names) {
        if (!DosHostNameIsShort(n)) continue;
        folded.insert(Cp437UpperText(n));
        if (Cp437UpperText(n) == n) exact.insert(n);
    }
    for (DosHostEntry& e : entries) {
        if (!e.Dos.empty() || !DosHostNameIsShort(e.Host)) continue;
        std::string upper = Cp437UpperText(e.Host);
        if (taken.count(upper)) continue;
        bool keeps = exact.count(upper) ? upper == e.Host : folded.count(upper) == 1;
        if (keeps) {
            e.Dos = upper;
            taken.insert(upper);
        }
    }
    NextNumbers next;
    for (DosHostEntry& e : entries) {
        if (!e.Dos.empty()) continue;
        e.Dos = MakeAlias(e.Host, taken, next);
        taken.insert(e.Dos);
    }

    t.Entries = std::move(entries);
    t.ByDos.resize(t.Entries.size());
    t.DosIndex.clear();
    t.HostIndex.clear();
    for (size_t i = 0; i < t.Entries.size(); i++) {
        t.ByDos[i] = i;
        t.DosIndex.emplace(t.Entries[i].Dos, i);
        t.HostIndex.emplace(t.Entries[i].Host, i);
    }
    std::sort(t.ByDos.begin(), t.ByDos.end(),
              [&](size_t x, size_t y) { return t.Entries[x].Dos < t.Entries[y].Dos; });
}

} // namespace

bool DosHostNameIsShort(const std::string& host) {
    if (!DosValidName(host)) return false;
    for (unsigned char c : host)
        if (c != '.' && !IsAsciiDosChar(c)) return false;
    return true;
}

const DosHostTable* DosHostTableOf(const std::string& hostDir, int& error) {
    error = DosOk;
    struct stat info;
    if (stat(hostDir.c_str(), &info) != 0) {
        error = DosErrorOfErrno(errno, DosPathNotFound);
        return nullptr;
    }
    if (!S_ISDIR(info.st_mode)) {
        error = DosPathNotFound;
        return nullptr;
    }
    DirectoryTable& d = Tables[{info.st_dev, info.st_ino}];
    if (d.Trusted && SameTime(d.Changed, info.st_mtim)) return &d.Table;

    DIR* dir = opendir(hostDir.c_str());
    if (!dir) {
        error = DosErrorOfErrno(errno, DosPathNotFound);
        return nullptr;
    }
    std::vector<std::string> names;
    while (dirent* e = readdir(dir)) {
        std::string n = e->d_name;
        if (n == "." || n == "..") continue;
        names.push_back(n);
    }
    closedir(dir);
    Rebuild(d.Table, std::move(names));
    d.Changed = info.st_mtim;
    clock_gettime(CLOCK_REALTIME, &d.ReadAt);
    d.Trusted = WellBefore(d.Changed, d.ReadAt);
    return &d.Table;
}

void DosForgetHostTables() {
    Tables.clear();
}
