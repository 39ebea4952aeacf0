// The program's entry point: starts the terminal console and runs Skelvane.
#include "app/Skelvane.h"
#include "platform/Terminal.h"
#include <cstdio>

int main(int argc, char** argv) {
    if (!TerminalStart()) {
        std::fprintf(stderr, "skelvn: %s\n", TerminalStartProblem());
        return 1;
    }
    int code = RunSkelvane(argc, argv);
    TerminalStop();
    return code;
}
