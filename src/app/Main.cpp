// The program's entry point: starts the terminal console and runs Skelvane.
#include "platform/Terminal.h"

int main(int argc, char** argv) { return TerminalRunDemo(argc, argv); }
