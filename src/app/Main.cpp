// The program's entry point: answers --help and --version, or starts the
// terminal console and runs Skelvane.
#include "app/CommandLine.h"
#include "app/Skelvane.h"
#include "platform/dos/Dos.h"
#include "platform/screen/Terminal.h"
#include <cstdio>

int main(int argc, char** argv) {
    std::string problem;
    if (CommandLineAnswer(argc, argv, problem)) {
        std::fputs(problem.c_str(), stdout);
        return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
    }
    if (!DosStartCheck(problem)) {
        std::fprintf(stderr, "skelvn: %s\n", problem.c_str());
        return 1;
    }
    if (!TerminalStart()) {
        std::fprintf(stderr, "skelvn: %s\n", TerminalStartProblem());
        return 1;
    }
    int code = RunSkelvane(argc, argv);
    TerminalStop();
    return code;
}
