// The recovery file, armed by the editor shell and written from the signal
// path of the terminal back end. Arming resolves every candidate name to its
// host path at once, so that the signal handler only calls open, write and
// close on prepared fixed-size buffers.
#include "platform/program/RecoveryFile.h"
#include "platform/dos/Dos.h"
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int Candidates = 10; // NAME.SAV, then NAME.SV1 to NAME.SV9
constexpr int PathSize = 4096;

struct Candidate {
    char DosName[260];
    char HostPath[PathSize];
};

Candidate Names[Candidates];
int NameCount = 0;
uint8_t* const* TextAt = nullptr;
const uint16_t* LengthAt = nullptr;
const bool* ModifiedAt = nullptr;
std::atomic<bool> Armed{false};

// Appends text to the message being built (async-signal-safe).
void Append(char* out, int size, int& n, const char* text) {
    while (*text && n < size - 1)
        out[n++] = *text++;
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

} // namespace

void RecoveryArm(const std::string& dosName, uint8_t* const* text, const uint16_t* length,
                 const bool* modified) {
    Armed = false;
    NameCount = 0;
    size_t dot = dosName.rfind('.');
    size_t slash = dosName.find_last_of("\\:");
    std::string stem = dot != std::string::npos && (slash == std::string::npos || dot > slash)
                           ? dosName.substr(0, dot)
                           : dosName;
    for (int k = 0; k < Candidates; ++k) {
        std::string name = k == 0 ? dosName : stem + ".SV" + std::to_string(k);
        std::string host;
        if (DosHostPath(name, host) != DosOk || name.size() >= sizeof Names[0].DosName ||
            host.size() >= sizeof Names[0].HostPath)
            continue;
        Candidate& c = Names[NameCount++];
        std::memcpy(c.DosName, name.c_str(), name.size() + 1);
        std::memcpy(c.HostPath, host.c_str(), host.size() + 1);
    }
    TextAt = text;
    LengthAt = length;
    ModifiedAt = modified;
    Armed = NameCount > 0;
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
    for (int k = 0; k < NameCount; ++k) {
        int fd = open(Names[k].HostPath, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            break;
        }
        bool written = WriteAll(fd, text, length);
        if (close(fd) != 0) written = false;
        if (!written) {
            unlink(Names[k].HostPath); // a cut-short copy would look whole
            break;
        }
        Append(message, size, n, "skelvn: the editor's unsaved text is in ");
        Append(message, size, n, Names[k].DosName);
        Append(message, size, n, " (");
        Append(message, size, n, Names[k].HostPath);
        Append(message, size, n, ")\n");
        message[n] = 0;
        return n;
    }
    Append(message, size, n, "skelvn: the editor's unsaved text could not be written to ");
    Append(message, size, n, Names[0].DosName);
    Append(message, size, n, " and is lost\n");
    message[n] = 0;
    return n;
}
