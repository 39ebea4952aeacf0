// The program's entry point: starts the terminal console and runs Skelvane.
#include "app/Skelvane.h"
#include "platform/Terminal.h"
#include <cstdio>

int main(int argc, char** argv) {
    if (!TerminalStart()) {
        std::fputs("skelvn: needs a terminal (standard input and output) of at least 80x25\n",
                   stderr);
        return 1;
    }
    int code = RunSkelvane(argc, argv);
    TerminalStop();
    return code;
}
