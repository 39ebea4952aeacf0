// The terminal console back end on ncursesw: alternate screen, raw keys, CP437
// glyphs and DOS colours. TerminalStart attaches it; TerminalStop restores the
// terminal, and is also run on every way out (exit, exception, fatal signal).
#pragma once

// False when standard input or output is not a terminal.
bool TerminalStart();
void TerminalStop();

// A small console demo: draws glyphs and colours and echoes the DOS pair of
// every key (Esc twice ends it).
int TerminalRunDemo(int argc, char** argv);
