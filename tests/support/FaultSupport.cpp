// Faults for the file-safety tests.
#include "support/FaultSupport.h"
#include "platform/screen/Console.h"
#include "platform/screen/Headless.h"
#include <csignal>
#include <grp.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// One slot for the whole program, so two FileSizeLimit objects must not overlap: the second would
// save the lowered limit as the one to restore.
struct rlimit SavedLimit;

// Hands every call to the headless back end, and runs the action before the
// key with the chosen number is handed out.
class FaultingConsole : public ConsoleBackEnd {
  public:
    // -1 never equals Delivered, so nothing fires until BeforeKey sets a number.
    int Number = -1;
    int Delivered = 0;
    std::function<void()> Action;
    void Show() override { HeadlessBackEnd()->Show(); }
    bool NextKey(DosKey& key, int waitMs) override {
        if (Delivered == Number && Action && HeadlessKeysLeft() > 0) {
            // Cleared before the call, so keys read inside the action cannot start it again.
            auto action = Action;
            Action = nullptr;
            action();
        }
        bool got = HeadlessBackEnd()->NextKey(key, waitMs);
        // Calls that yield no key are not counted; with Number 2 the action runs once two keys
        // have been handed out.
        if (got) Delivered++;
        return got;
    }
    uint64_t Millis() override { return HeadlessBackEnd()->Millis(); }
    void Sleep(int ms) override { HeadlessBackEnd()->Sleep(ms); }
    void Beep() override { HeadlessBackEnd()->Beep(); }
};

FaultingConsole Faulting;

} // namespace

FileSizeLimit::FileSizeLimit(long bytes) {
    getrlimit(RLIMIT_FSIZE, &SavedLimit);
    // By default this signal ends the process; ignored, it lets the write return an error instead.
    signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = SavedLimit;
    // Only the soft limit drops. The hard limit stays, so the destructor may raise it again
    // without privileges.
    small.rlim_cur = static_cast<rlim_t>(bytes);
    setrlimit(RLIMIT_FSIZE, &small);
}

FileSizeLimit::~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &SavedLimit);
    signal(SIGXFSZ, SIG_DFL);
}

void BeforeKey(int number, std::function<void()> action) {
    Faulting.Number = number;
    Faulting.Delivered = 0;
    Faulting.Action = std::move(action);
    ConsoleAttach(&Faulting);
}

std::string AsUnprivilegedUser(const std::function<std::string()>& body) {
    if (geteuid() != 0) return body();
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return "skip: no pipe";
    pid_t child = fork();
    if (child < 0) return "skip: no fork";
    if (child == 0) {
        close(pipeEnds[0]);
        std::string result;
        // The user id goes last: once it is given up, the process may no longer change its groups.
        if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)
            result = "skip: cannot become nobody";
        else
            result = body();
        ssize_t ignored = write(pipeEnds[1], result.data(), result.size());
        (void)ignored;
        // Leaves without running the exit handlers or flushing the stdio buffers copied from the
        // parent.
        _exit(0);
    }
    // With this end left open, the read loop would never see the end of the data.
    close(pipeEnds[1]);
    std::string result;
    char buffer[256];
    ssize_t n;
    // Drained before waitpid, since a child blocked on a full pipe would never exit.
    while ((n = read(pipeEnds[0], buffer, sizeof buffer)) > 0)
        result.append(buffer, static_cast<size_t>(n));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status)) return "the child ended by signal " + std::to_string(WTERMSIG(status));
    return result;
}
