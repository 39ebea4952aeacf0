// The recovery file: where the editor's unsaved text goes when the program is
// ended by a signal (the terminal went away, SIGHUP; or SIGTERM). The editor
// shell arms it while it holds a text, naming the file and where the text
// lies; the terminal's signal path writes it before it restores the terminal.
//
// The one thing to know: RecoveryWrite runs inside a signal handler. All
// names and paths are prepared when the file is armed; the write itself is
// open, write and close of a new file (never over an existing one).
#pragma once
#include <cstdint>
#include <string>

// Arms the recovery file. dosName is the file to write (NAME.SAV beside the
// edited file); should it exist when the signal comes, NAME.SV1 to NAME.SV9
// are tried in turn. text, length and modified point at the editor's own
// fields, which are read when the signal comes: nothing is written unless
// *modified holds and *text is not null.
void RecoveryArm(const std::string& dosName, uint8_t* const* text, const uint16_t* length,
                 const bool* modified);
void RecoveryDisarm();

// Writes the text when armed and modified, and disarms (the program is
// ending: one recovery file is enough). Puts a line for standard error in
// message (at most size bytes) and gives its length; 0 when there was nothing
// to write. Async-signal-safe.
int RecoveryWrite(char* message, int size);
