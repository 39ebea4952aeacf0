// The console demo as a program of its own, for the end-to-end key tests.
#include "platform/Terminal.h"

int main(int argc, char** argv) {
    return TerminalRunDemo(argc, argv);
}
