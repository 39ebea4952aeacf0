// The DOS file world on the host. Every name that crosses this interface is a
// DOS name: drive letter, colon, backslashes, 8.3 components in CP437. Only
// the code in this folder turns DOS names into host paths and back.
//
// Drive C: is the host's root directory; its current directory starts as the
// host working directory. Other letters are absent unless a test mounts them.
// "/" is accepted as a separator as well as "\".
// Every operation that can fail returns a DOS error number (0 for success).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// DOS error numbers.
constexpr int DosOk = 0;
constexpr int DosFileNotFound = 2;
constexpr int DosPathNotFound = 3;
constexpr int DosTooManyFiles = 4;
constexpr int DosAccessDenied = 5;
constexpr int DosInvalidHandle = 6;
constexpr int DosInvalidDrive = 15;
constexpr int DosRemoveCurrentDir = 16; // removing a drive's current directory
constexpr int DosNotSameDevice = 17;    // renaming across drives
constexpr int DosReadFault = 100;
constexpr int DosWriteFault = 101; // also disk full
constexpr int DosWriteProtected = 150;
constexpr int DosDriveNotReady = 152;
constexpr int DosOutOfPaper = 159;
constexpr int DosDeviceWriteFault = 160;

// File attributes.
constexpr uint8_t DosAttrReadOnly = 0x01;
constexpr uint8_t DosAttrHidden = 0x02;
constexpr uint8_t DosAttrSystem = 0x04;
constexpr uint8_t DosAttrVolume = 0x08;
constexpr uint8_t DosAttrDirectory = 0x10;
constexpr uint8_t DosAttrArchive = 0x20;

// ---- System facts ---------------------------------------------------------
// DOS version (5.0 unless a test set another).
int DosVersionMajor();
int DosVersionMinor();
void DosSetVersion(int major, int minor);
// The largest free memory block in bytes (a large figure unless a test set it).
long DosLargestFreeBlock();
void DosSetLargestFreeBlock(long bytes);
// The directories of the PATH environment variable, as DOS full names, in order
// (entries that cannot be expressed as DOS names are left out).
std::vector<std::string> DosPathDirectories();
// The program's own file as a DOS full name ("" when unknown).
std::string DosProgramPath();

// Made by each program before anything else: SIGXFSZ is ignored (a write
// past a file-size limit fails as a write error) and the working directory,
// which drive C: starts in, must exist and have a path the system can take.
// False with the problem in words otherwise: the program must not start, and
// never falls back to the root.
bool DosStartCheck(std::string& problem);

// ---- Drives and directories -------------------------------------------------
char DosCurrentDrive(); // 'C'
bool DosDriveExists(char letter);
// Changes the current drive; fails quietly (false) for an absent drive.
bool DosSetDrive(char letter);
// The current directory of a drive as a full name ("C:\" or "C:\QUOTES");
// drive 0 means the current drive.
std::string DosCurrentDirectory(char drive = 0);
// Changes the current directory (of the drive the name gives, else the current
// one); the current drive stays. DosPathNotFound when it is not a directory.
int DosChangeDirectory(const std::string& name);
// DosAccessDenied when the name exists; removing needs an empty directory that
// is no drive's current directory.
int DosMakeDirectory(const std::string& name);
int DosRemoveDirectory(const std::string& name);

// For tests: mount a drive letter on a host directory; forget all mounts and
// go back to C: at the host's working directory, DOS 5.0, the large memory figure.
void DosMount(char letter, const std::string& hostDirectory);
void DosReset();

// ---- Names -------------------------------------------------------------------
// Expands a name to its full form: drive, root, the current directory of the
// drive for relative names, "." and ".." resolved (".." at the root stays at the
// root), "/" taken as "\", upper case in CP437, every component cut to 8.3.
std::string DosFullName(const std::string& name);
// Cuts every component of a path to 8.3 (8 characters, then at most a point and
// 3) without expanding it; "long.name" gives "long.nam" (case kept).
std::string DosCut83(const std::string& name);
// The last component ("C:\QUOTES\MY.DAT" gives "MY.DAT") and the part before it
// ("C:\QUOTES\"), both as written.
std::string DosNamePart(const std::string& path);
std::string DosDirectoryPart(const std::string& path);
// The shortest name that stands for the same entry as the given one, seen
// from the current drive and directory: the full name, the name from the
// drive's root ("\\TMP\\A.DAT") or the name from the current directory
// ("SUB\\A.DAT", "..\\OTHER\\A.DAT"), whichever is shortest.
std::string DosShortestName(const std::string& name);
// A command-line argument as a DOS name: one that names an existing host file
// as the shell gave it (any case, blanks, UTF-8: "héllo.dat", "with space.dat")
// and that the DOS lookup would not reach gives that file's DOS name (its
// alias), in its shortest form; any other argument is kept as given.
std::string DosArgumentName(const std::string& argument);
// A name the user typed (CP437, as a prompt gives it) that names a host
// entry by its real name, through any of its components (a long name,
// blanks, accented letters, another case when the folder holds one match in
// any case, a folder starting with a point, a leading "~/" for $HOME, an
// absolute host path), as the DOS full name of that entry, its aliases
// included. When only the last component is missing, the folders found give
// the DOS name and the last component is kept as typed. Any other name, and
// one the DOS lookup reaches as typed, comes back unchanged.
std::string DosTypedName(const std::string& typed);
// True for a valid 8.3 file name component (no path).
bool DosValidName(const std::string& name);
// DOS wildcard match of an 8.3 name against a mask with * and ? ("*.*" matches all;
// "*" fills the rest of its field, so "*" alone matches names without extension).
bool DosMatchMask(const std::string& name, const std::string& mask);

// ---- Directory search -----------------------------------------------------------
struct DosDirEntry {
    std::string Name; // 8.3, upper case (or the host entry's alias)
    uint8_t Attr;
    uint32_t Size;
    int Year, Month, Day, Hour, Minute, Second; // local time of last change
    // The host entry itself (a link as the link, not its target): device,
    // inode and a key of its host name, so that a later erase by DOS name can
    // tell whether the name still stands for this entry. 0 when unknown.
    uint64_t HostDevice = 0, HostInode = 0, HostNameKey = 0;
};

// Searches by a pattern such as "C:\QUOTES\*.DAT": every entry whose name matches
// and whose attributes are ordinary or among those asked for (hidden, system,
// directory; read-only and archive entries are always found). "." and ".." are
// listed in every directory but the root (they are directories, so found only
// when directories are asked for) and lead the list; the other entries come
// in the order of their DOS names. Returns DosFileNotFound when nothing matches, DosPathNotFound
// when the directory is missing, DosInvalidDrive for an absent drive.
int DosFindAll(const std::string& pattern, uint8_t attributes, std::vector<DosDirEntry>& found);
// One entry by name (a drive's root gives an empty name and the directory bit).
int DosGetEntry(const std::string& name, DosDirEntry& entry);

// ---- Files -----------------------------------------------------------------------
using DosFile = int; // a handle; -1 for none

enum DosOpenMode { DosForReading, DosForWriting, DosForReadWrite };

int DosOpen(const std::string& name, DosOpenMode mode, DosFile& file);
// Opening refuses anything but a regular file (DosAccessDenied), and opening a
// read-only file for writing.
// Creates the file, or empties it when it exists.
int DosCreate(const std::string& name, DosFile& file);
// Opens an existing file for reading and writing at its end, as DOS programs
// append: when one of its last 128 bytes is an end-of-file mark (byte 26) the
// file is first cut at the first such mark.
int DosAppend(const std::string& name, DosFile& file);
int DosRead(DosFile file, void* buffer, int count, int& got);
int DosWrite(DosFile file, const void* buffer, int count, int& written);
// Moves to an offset from the start, and tells the position and size.
int DosSeek(DosFile file, long offset);
int DosTell(DosFile file, long& position);
int DosFileSize(DosFile file, long& size);
// Cuts the file at the current position.
int DosTruncate(DosFile file);
int DosClose(DosFile file);

// Replacing a file's content, the one way every command that overwrites a
// file takes. Begin opens a work file beside the host file the name stands
// for (a symbolic link is followed: its target is replaced and the link
// stays); the caller writes the new content into File with DosWrite; Finish
// flushes it to disk and renames it over the old file, which keeps its host
// name, permission bits and, where allowed, owner and group. On any failure,
// and after Cancel, the old file is as it was and no work file remains.
// Begin refuses a directory, anything but a regular file and a read-only file
// (DosAccessDenied); a file that does not exist yet is made.
//
// A file whose rename would break a hard link or change its owner or group,
// or that lies in a folder where this user cannot make files, is written in
// place instead (InPlace, with the reason as an errno: EMLINK, EPERM or
// EACCES): its new content is gathered in memory and written over the old at
// Finish, after room for it was reserved on the disk. A caller that keeps a
// backup makes it after Begin (DosKeepBackup then copies rather than links).
// DosRemovePendingWork, async-signal-safe, removes the work files of every
// replacement under way (a signal that ends the program). A work file that a
// crashed process left beside a file is removed when that file is next
// replaced.
struct DosReplacement {
    DosFile File = -1;  // the work file, open for writing
    std::string Target; // host path of the file replaced
    std::string Work;   // host path of the work file ("" when there is none)
    bool Existed = false;
    bool InPlace = false;    // written over the old file at Finish
    int InPlaceReason = 0;   // why (EMLINK, EPERM, EACCES), 0 when replaced by a rename
    bool FolderShut = false; // no work file could be made in the folder
    int Place = -1;          // the old file, open for writing, when InPlace
    int HostError = 0;       // the host's errno of the last failure (0 when none)
};
int DosReplaceBegin(const std::string& name, DosReplacement& replacement);
int DosReplaceFinish(DosReplacement& replacement);
void DosReplaceCancel(DosReplacement& replacement);
void DosRemovePendingWork();
// The host calls by which a replacement through a work file reaches the
// disk: the work file's sync, the rename over the target, then the sync of
// the target's directory. fsync and rename; a test puts its own in to watch
// the order.
struct DosReplaceHostCalls {
    int (*Sync)(int fd);
    int (*Rename)(const char* from, const char* to);
};
extern DosReplaceHostCalls DosReplaceHost;

// Keeps a file's present content under a backup DOS name, replacing what
// that name held: as a second host name of the file where the file system
// allows (it takes no room, so a full disk still gets its backup), else as a
// copy made through the replace routine with the file's permission bits and,
// where allowed, owner and group. A new backup of a file whose host name is
// in lower case gets its name in lower case ("notes.txt" kept as NOTES.BAK
// makes "notes.bak"). Through a symbolic link the backup is of its target;
// an old backup that is a link is replaced as a link (its target untouched).
int DosKeepBackup(const std::string& name, const std::string& backupName);

// A file's stamp on disk: what tells that another program changed or
// replaced it since the stamp was taken (a symbolic link is followed).
struct DosFileStamp {
    bool Exists = false;
    uint64_t Device = 0, Inode = 0;
    int64_t Size = 0, Seconds = 0, Nanoseconds = 0; // size, modification time
};
DosFileStamp DosStampOf(const std::string& name);
bool DosSameStamp(const DosFileStamp& a, const DosFileStamp& b);

// Reads one line of a text file: up to CR LF, LF or a CR alone (none kept), at most
// maxLength bytes kept (the rest of a longer line is skipped). A Ctrl-Z byte
// ends the file (the handle stays on it). false at the end of the file (no line
// read) or on an error (error set). With facts, it also tells what the line
// held in the file, which its kept bytes alone may not show.
struct DosLineFacts {
    long Bytes = 0;      // the line's bytes in the file, its line end included
    bool Cut = false;    // longer than maxLength: bytes were skipped
    long FirstHigh = -1; // where its first byte above 127 stands, kept or skipped (-1: none)
};
bool DosReadLine(DosFile file, std::string& line, int maxLength, int& error,
                 DosLineFacts* facts = nullptr);
// A watch on long reads: while one is set, DosRead and DosReadLine ask it
// before each further block of a file (with the bytes they have read since
// it was set) and, once it answers true, end every read as the file's end
// would, until a watch is set again; DosReadStopped then tells that it did.
// Both programs set one while they read a quote file, so that a file that
// never ends (a link to a pseudo-file) cannot hold them. nullptr takes it away.
using DosReadWatch = bool (*)(long bytesRead);
void DosSetReadWatch(DosReadWatch watch);
bool DosReadStopped();

// Erases a file; a symbolic link is erased as a link, never its target.
// Directories and read-only files are refused (DosAccessDenied).
int DosErase(const std::string& name);
// Erases by a name as it was listed (an entry from DosFindAll or DosGetEntry):
// only when the name still stands for that same host entry, with DosErase's
// rules; otherwise DosFileNotFound and nothing is erased (another program may
// have changed the directory, so that the name is now another file's alias).
int DosEraseListed(const std::string& name, const DosDirEntry& listed);
// Renames (or moves within its drive); never replaces an existing entry
// (DosAccessDenied); DosNotSameDevice across drives.
int DosRename(const std::string& oldName, const std::string& newName);
// True when the file can be opened for reading and writing (so a read-only file
// counts as absent), as the DOS callers test for existence.
bool DosFileExists(const std::string& name);
// True when the file can be opened for reading.
bool DosFileReadable(const std::string& name);
int DosGetAttributes(const std::string& name, uint8_t& attributes);

// ---- Inside the platform only ---------------------------------------------------
// The host path a DOS name stands for (for the printer and program-file code).
// Succeeds when the directory that would hold it exists; the entry itself may
// be missing (the path is then the one a new file of that name gets).
int DosHostPath(const std::string& name, std::string& hostPath);
// DosReplaceBegin by host path (for the program file and skelvn-batch);
// without mayWriteInPlace the file is only ever replaced by a rename (the
// running program's own file cannot be opened for writing).
int DosReplaceBeginHost(const std::string& hostPath, DosReplacement& replacement,
                        bool mayWriteInPlace = true);
// The DOS full name of a host path ("" when it has none).
std::string DosNameOfHostPath(const std::string& hostPath);
// A DOS error number for a host errno; fallback for anything unlisted.
int DosErrorOfErrno(int err, int fallback);
