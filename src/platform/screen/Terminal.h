// The terminal console back end on ncursesw: alternate screen, raw keys, CP437
// glyphs and DOS colours. TerminalStart attaches it; TerminalStop restores the
// terminal, and is also run on every way out (exit, exception, fatal signal).
#pragma once

// False when standard input or output is not a terminal, or the terminal
// type is unknown or cannot place the cursor; TerminalStartProblem then says
// which, in words for the user.
bool TerminalStart();
const char* TerminalStartProblem();
void TerminalStop();
