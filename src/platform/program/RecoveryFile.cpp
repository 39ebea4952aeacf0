// The recovery file, armed by the editor shell and written from the signal
// path of the terminal back end. Arming resolves every candidate name and
// folder to its host path at once, so that the signal handler only calls
// mkdir, open, write and close on prepared fixed-size buffers.
#include "platform/program/RecoveryFile.h"
#include "platform/dos/Dos.h"
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int Candidates = 10; // NAME.SAV, then NAME.SV1 to NAME.SV9
constexpr int PathSize = 4096;
constexpr int MostFolders = 4; // the private folder and the parents it may need

struct Candidate {
    char DosName[260];
    char HostPath[PathSize];
};

Candidate Names[Candidates];
int NameCount = 0;
char EditedName[260];
// The private folder, preceded by the folders that may have to be made first.
char Folders[MostFolders][PathSize];
int FolderCount = 0;
char LogPath[PathSize];
// Templates of the unique names in the private folder and the temporary
// folder ("" when there is none), and the buffer a name is made in.
char StateTemplate[PathSize];
char TempTemplate[PathSize];
char Made[PathSize];
constexpr int TemplateSuffix = 4; // ".SAV" after the XXXXXX
uint8_t* const* TextAt = nullptr;
const uint16_t* LengthAt = nullptr;
const bool* ModifiedAt = nullptr;
std::atomic<bool> Armed{false};

// Appends text to the message being built (async-signal-safe).
void Append(char* out, int size, int& n, const char* text) {
    while (*text && n < size - 1)
        out[n++] = *text++;
}

void AppendNumber(char* out, int size, int& n, long value, int digits) {
    char buffer[24];
    int k = 0;
    do {
        buffer[k++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while ((value > 0 || k < digits) && k < 20);
    while (k > 0 && n < size - 1)
        out[n++] = buffer[--k];
}

// The time now as "2027-01-03 04:22:23 UTC", without the C library's time
// conversions (they take locks).
void AppendTimeNow(char* out, int size, int& n) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    long seconds = static_cast<long>(now.tv_sec);
    long days = seconds / 86400, rest = seconds % 86400;
    // Days since 1970-01-01 to the civil date (proleptic Gregorian).
    long z = days + 719468;
    long era = (z >= 0 ? z : z - 146096) / 146097;
    long doe = z - era * 146097;
    long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    long mp = (5 * doy + 2) / 153;
    long day = doy - (153 * mp + 2) / 5 + 1;
    long month = mp < 10 ? mp + 3 : mp - 9;
    long year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    AppendNumber(out, size, n, year, 4);
    Append(out, size, n, "-");
    AppendNumber(out, size, n, month, 2);
    Append(out, size, n, "-");
    AppendNumber(out, size, n, day, 2);
    Append(out, size, n, " ");
    AppendNumber(out, size, n, rest / 3600, 2);
    Append(out, size, n, ":");
    AppendNumber(out, size, n, rest / 60 % 60, 2);
    Append(out, size, n, ":");
    AppendNumber(out, size, n, rest % 60, 2);
    Append(out, size, n, " UTC");
}

bool WriteAll(int fd, const uint8_t* bytes, int length) {
    int done = 0;
    while (done < length) {
        ssize_t w = write(fd, bytes + done, static_cast<size_t>(length - done));
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        done += static_cast<int>(w);
    }
    return true;
}

// Writes the text into a file just made; a file cut short is removed, as it
// would look whole.
bool FillNewFile(int fd, const char* path, const uint8_t* text, int length) {
    bool written = WriteAll(fd, text, length);
    if (close(fd) != 0) written = false;
    if (!written) unlink(path);
    return written;
}

// The private folder, made when missing; false when it cannot be had or is
// not the user's own folder.
bool PrivateFolderReady() {
    if (FolderCount == 0) return false;
    for (int k = 0; k < FolderCount; ++k)
        mkdir(Folders[k], 0700);
    struct stat info;
    const char* folder = Folders[FolderCount - 1];
    return lstat(folder, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == geteuid();
}

// A new file of a unique name from the template, holding the text; its path
// is in Made.
bool WriteUnique(const char* pattern, const uint8_t* text, int length) {
    if (!*pattern) return false;
    std::memcpy(Made, pattern, std::strlen(pattern) + 1);
    int fd = mkostemps(Made, TemplateSuffix, O_CLOEXEC);
    return fd >= 0 && FillNewFile(fd, Made, text, length);
}

void NoteInLog(const char* line, int length) {
    int fd = open(LogPath, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return;
    WriteAll(fd, reinterpret_cast<const uint8_t*>(line), length);
    close(fd);
}

bool Fits(const std::string& text, size_t room) {
    return text.size() < room;
}

void Copy(char* into, const std::string& text) {
    std::memcpy(into, text.c_str(), text.size() + 1);
}

// An absolute folder from the environment, or "".
std::string FolderFromEnvironment(const char* variable) {
    const char* value = std::getenv(variable);
    return value && value[0] == '/' ? value : "";
}

} // namespace

std::string RecoveryStateFolder() {
    std::string state = FolderFromEnvironment("XDG_STATE_HOME");
    if (!state.empty()) return state + "/skelvane";
    std::string home = FolderFromEnvironment("HOME");
    if (home.empty()) return "";
    return home + "/.local/state/skelvane";
}

void RecoveryArm(const std::string& editedName, uint8_t* const* text, const uint16_t* length,
                 const bool* modified) {
    Armed = false;
    NameCount = 0;
    FolderCount = 0;
    StateTemplate[0] = TempTemplate[0] = LogPath[0] = 0;
    size_t slash = editedName.find_last_of("\\:");
    size_t dot = editedName.rfind('.');
    std::string stem = dot != std::string::npos && (slash == std::string::npos || dot > slash)
                           ? editedName.substr(0, dot)
                           : editedName;
    std::string leaf = stem.substr(slash == std::string::npos ? 0 : slash + 1);
    // A leaf for a host name: the DOS name's own characters, nothing that
    // could leave the folder.
    for (char& c : leaf)
        if (c == '/' || static_cast<unsigned char>(c) < 32) c = '_';
    if (leaf.empty()) leaf = "NONAME";
    if (leaf.size() > 64) leaf.resize(64);
    if (!Fits(editedName, sizeof EditedName)) return;
    Copy(EditedName, editedName);

    for (int k = 0; k < Candidates; ++k) {
        std::string name = stem + (k == 0 ? ".SAV" : ".SV" + std::to_string(k));
        std::string host;
        if (DosHostPath(name, host) != DosOk || !Fits(name, sizeof Names[0].DosName) ||
            !Fits(host, PathSize))
            continue;
        Candidate& c = Names[NameCount++];
        Copy(c.DosName, name);
        Copy(c.HostPath, host);
    }

    std::string folder = RecoveryStateFolder();
    std::string log = folder + "/recovery.log";
    std::string state = folder + "/" + leaf + "-XXXXXX.SAV";
    if (!folder.empty() && Fits(state, PathSize) && Fits(log, PathSize)) {
        // The folders a missing private folder needs, the last one first.
        std::string path = folder;
        std::string chain[MostFolders];
        int count = 0;
        while (count < MostFolders && path.size() > 1) {
            chain[count++] = path;
            struct stat info;
            if (stat(path.c_str(), &info) == 0) break;
            path.resize(path.rfind('/'));
        }
        for (int k = count - 1; k >= 0; --k)
            Copy(Folders[FolderCount++], chain[k]);
        Copy(LogPath, log);
        Copy(StateTemplate, state);
    }
    std::string temp = FolderFromEnvironment("TMPDIR");
    if (temp.empty()) temp = "/tmp";
    std::string pattern = temp + "/skelvane-" + leaf + "-XXXXXX.SAV";
    if (Fits(pattern, PathSize)) Copy(TempTemplate, pattern);

    TextAt = text;
    LengthAt = length;
    ModifiedAt = modified;
    Armed = true;
}

void RecoveryDisarm() {
    Armed = false;
}

int RecoveryWrite(char* message, int size) {
    // Once: a lost terminal can end the program on two paths at once (the
    // hang-up signal, and the end of input the main loop reads).
    if (size <= 0 || !Armed.exchange(false)) return 0;
    const uint8_t* text = *TextAt;
    if (!*ModifiedAt || !text) return 0;
    const int length = *LengthAt;
    int n = 0;
    const char* written = nullptr;
    for (int k = 0; k < NameCount && !written; ++k) {
        int fd = open(Names[k].HostPath, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0 || !FillNewFile(fd, Names[k].HostPath, text, length)) break;
        written = Names[k].HostPath;
        Append(message, size, n, "skelvn: the editor's unsaved text is in ");
        Append(message, size, n, Names[k].DosName);
        Append(message, size, n, " (");
        Append(message, size, n, written);
        Append(message, size, n, ")\n");
    }
    bool logged = PrivateFolderReady();
    if (!written && ((logged && WriteUnique(StateTemplate, text, length)) ||
                     WriteUnique(TempTemplate, text, length))) {
        written = Made;
        Append(message, size, n, "skelvn: the editor's unsaved text of ");
        Append(message, size, n, EditedName);
        Append(message, size, n, " could not be kept beside it; it is in ");
        Append(message, size, n, written);
        Append(message, size, n, "\n");
    }
    if (!written) {
        Append(message, size, n, "skelvn: the editor's unsaved text of ");
        Append(message, size, n, EditedName);
        Append(message, size, n, " could not be written anywhere and is lost\n");
    }
    message[n] = 0;
    if (logged) {
        // The log has its own line, with the time; the message stays whole.
        static char line[2 * PathSize + 600];
        int m = 0;
        AppendTimeNow(line, sizeof line, m);
        Append(line, sizeof line, m, "  ");
        Append(line, sizeof line, m, EditedName);
        Append(line, sizeof line, m, written ? "  unsaved text kept in " : "  unsaved text lost");
        if (written) Append(line, sizeof line, m, written);
        Append(line, sizeof line, m, "\n");
        NoteInLog(line, m);
    }
    return n;
}
