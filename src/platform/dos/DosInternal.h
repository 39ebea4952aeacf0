// What the files of the DOS layer share among themselves: the drive table, the
// DOS names of a host directory's entries, the walk from a DOS name to a host
// path, attributes and the errno map. Nothing outside src/platform/dos includes
// this header.
//
// A drive keeps its current directory as a host path; its DOS name is worked
// out when asked, so a change of aliases elsewhere never moves it.
#pragma once
#include "platform/dos/Dos.h"
#include <string>
#include <sys/stat.h>
#include <unordered_map>
#include <vector>

// A path separator of a DOS name: the backslash, or the slash DOS takes too.
inline bool DosIsSeparator(char c) {
    return c == '\\' || c == '/';
}
// A component of points only ("." and "..", and DOS's "..."): a step up.
inline bool DosAllPoints(const std::string& part) {
    return !part.empty() && part.find_first_not_of('.') == std::string::npos;
}

struct DosDriveRecord {
    std::string Root;        // host directory of the drive's root; "" when absent
    std::string CurrentHost; // host path of its current directory
    std::string CurrentDos;  // last known DOS full name of it
};

struct DosWorld {
    DosDriveRecord Drives[26];
    char CurrentDrive;
    int VersionMajor, VersionMinor;
    long LargestFreeBlock;
};

// The one drive table, set up at first use (as DosReset leaves it).
DosWorld& DosState();
// The drive record of a letter (either case); nullptr when the letter is not A-Z.
DosDriveRecord* DosDriveOf(char letter);

// One entry of a host directory with the DOS name it shows under.
struct DosHostEntry {
    std::string Host;
    std::string Dos;
};

// The entries of a host directory ("." and ".." left out), sorted by host
// name, each with its DOS name: its own name upper-cased when that is a valid
// 8.3 name that no other entry shares ignoring case (an entry already in upper
// case keeps it even then), otherwise a generated BASE~N.EXT alias unique in
// the directory. A name once given stays with its host entry for the run.
struct DosHostTable {
    std::vector<DosHostEntry> Entries;                 // in host-name order
    std::vector<size_t> ByDos;                         // indices in DOS-name order
    std::unordered_map<std::string, size_t> DosIndex;  // DOS name -> index
    std::unordered_map<std::string, size_t> HostIndex; // host name -> index
};
// The table of a host directory, read again only when the directory changed.
// Valid until the next call; nullptr with the DOS error when it cannot be read.
const DosHostTable* DosHostTableOf(const std::string& hostDir, int& error);
// Forgets every table and the names given (DosReset does).
void DosForgetHostTables();
// True when a host path names a directory (symbolic links followed).
bool DosIsHostDirectory(const std::string& hostPath);
// True when a host entry name is a valid 8.3 name as it stands (ASCII only).
bool DosHostNameIsShort(const std::string& host);

// The result of walking a DOS name down the host tree.
struct DosResolved {
    char Drive;
    std::string HostPath;   // the host path the name stands for
    std::string ParentHost; // host path of the directory that holds it
    std::string Last;       // the last DOS component ("" for a drive's root)
    std::string Listed;     // the DOS name the entry is listed under, when it exists
    bool Exists;            // an entry of that name is there
    bool IsRoot;            // the name is the root of its drive
};
// Walks any DOS name (expanded first). Every directory on the way must exist;
// the last entry may be missing (Exists false, HostPath the name to create).
// Errors: invalid drive, path not found, an invalid last component (as
// DosFileNotFound; DosPathNotFound when it has wildcards or forbidden bytes
// and the caller creates).
int DosResolve(const std::string& name, DosResolved& resolved);
// Walks a DOS name that must be an existing directory, and stats it:
// DosPathNotFound when it is missing or not a directory.
int DosResolveDirectory(const std::string& name, DosResolved& resolved, struct stat& info);

// Attributes of a host entry: name decides hidden, stat (after following
// links; lstat when the link dangles) decides directory, system, read-only.
uint8_t DosAttrOfHost(const std::string& hostPath, const std::string& hostName, struct stat* info);
// True when the user may not write the file (by its permission bits, so that a
// file without write permission is read-only for root as well, or a read-only
// file system).
bool DosStatIsReadOnly(const std::string& hostPath, const struct stat& info);

// The host identity of an entry (lstat, so a link is the link) into a
// DOS entry; all 0 when the entry cannot be examined.
void DosSetHostIdentity(DosDirEntry& entry, const std::string& hostPath,
                        const std::string& hostName);
// True when a host entry, as lstat gives it, is the one a DOS entry was made from.
bool DosIsHostEntry(const DosDirEntry& entry, const struct stat& own, const std::string& hostName);

// The DOS full name of a host path on one drive ("" when the path lies outside
// the drive or does not exist), and a host path made absolute with ".", ".."
// and doubled "/" taken out by text alone.
std::string DosNameOnDrive(char letter, const std::string& hostPath);
std::string DosNormalHostPath(const std::string& hostPath);
// Joins a host directory and an entry name.
std::string DosHostJoin(const std::string& dir, const std::string& name);
// The non-empty pieces of a text between separators ("/a//b/" gives "a", "b"):
// the components of a DOS or host path, the entries of PATH.
std::vector<std::string> DosSplitText(const std::string& text, char separator);
