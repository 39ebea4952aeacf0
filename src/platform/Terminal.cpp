// Placeholder until the terminal back end lands.
#include "platform/Terminal.h"
bool TerminalStart() { return false; }
void TerminalStop() {}
int TerminalRunDemo(int, char**) { return 0; }
