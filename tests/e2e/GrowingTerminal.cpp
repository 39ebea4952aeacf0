// A terminal of 80x24 that honours the window-size request, as xterm and
// VTE do, for the end-to-end test of a small terminal at start. It runs the
// program given on a pseudo-terminal of 24 rows and, when the program sends
// CSI 8;25;80 t, makes the pseudo-terminal 25 rows (the kernel tells the
// program with SIGWINCH). It passes the title screen and leaves by eXit,
// then checks that the program asked for the old size back after that, and
// ended with code 0. Prints PASS, or FAIL and why; exits 0 or 1.
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <poll.h>
#include <pty.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

int Fail(const std::string& why, const std::string& seen) {
    std::printf("FAIL: %s\n", why.c_str());
    std::string shown;
    for (char c : seen.substr(seen.size() > 600 ? seen.size() - 600 : 0))
        shown += c == '\033' ? std::string("\\e") : std::string(1, c);
    std::printf("---- last output ----\n%s\n", shown.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: GrowingTerminal PROGRAM\n");
        return 2;
    }
    winsize size{};
    size.ws_row = 24;
    size.ws_col = 80;
    int master = -1;
    pid_t child = forkpty(&master, nullptr, nullptr, &size);
    if (child < 0) return Fail("forkpty failed", "");
    if (child == 0) {
        setenv("TERM", "xterm-256color", 1);
        setenv("LANG", "C.UTF-8", 1);
        execl(argv[1], argv[1], static_cast<char*>(nullptr));
        _exit(127);
    }
    const std::string grow = "\033[8;25;80t", back = "\033[8;24;80t";
    std::string seen;
    size_t grownAt = std::string::npos;
    bool titlePassed = false, exitSent = false;
    auto start = std::chrono::steady_clock::now();
    for (;;) {
        if (std::chrono::steady_clock::now() - start > std::chrono::seconds(30)) {
            kill(child, SIGKILL);
            return Fail("timed out", seen);
        }
        pollfd p{master, POLLIN, 0};
        if (poll(&p, 1, 100) < 0 && errno != EINTR) return Fail("poll failed", seen);
        if (p.revents & (POLLIN | POLLHUP)) {
            char buffer[4096];
            ssize_t n = read(master, buffer, sizeof buffer);
            if (n <= 0) break; // the program closed the terminal
            seen.append(buffer, static_cast<size_t>(n));
        }
        if (grownAt == std::string::npos && seen.find(grow) != std::string::npos) {
            grownAt = seen.find(grow);
            size.ws_row = 25;
            ioctl(master, TIOCSWINSZ, &size);
        }
        if (!titlePassed && seen.find("Press any key to continue") != std::string::npos) {
            titlePassed = true;
            usleep(200000);
            if (write(master, " ", 1) != 1) return Fail("cannot type", seen);
        }
        if (titlePassed && !exitSent && seen.find("Use Arrow <") != std::string::npos) {
            exitSent = true;
            usleep(200000);
            if (write(master, "x", 1) != 1) return Fail("cannot type", seen);
        }
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (grownAt == std::string::npos) return Fail("the program did not ask for 80x25", seen);
    if (!titlePassed) return Fail("the title screen never showed at 80x25", seen);
    if (seen.find("enlarge this window") != std::string::npos)
        return Fail("the notice showed although the terminal grew", seen);
    size_t backAt = seen.rfind(back);
    if (backAt == std::string::npos || backAt < grownAt)
        return Fail("the old size was not asked back at exit", seen);
    if (seen.find("\033[?1049l") == std::string::npos) return Fail("no exit seen", seen);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return Fail("the program did not end with code 0", seen);
    std::printf("PASS\n");
    return 0;
}
