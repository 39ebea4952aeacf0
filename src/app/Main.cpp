// The program's entry point: starts the terminal console and runs Skelvane.
#include "app/Skelvane.h"
#include "platform/dos/Dos.h"
#include "platform/screen/Terminal.h"
#include <cstdio>

int main(int argc, char** argv) {
    std::string problem;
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
