// The recovery file: where the editor's unsaved text goes when the program is
// ended by a signal (the terminal went away, SIGHUP; or SIGTERM). The editor
// shell arms it while it holds a text, naming the file and where the text
// lies; the terminal's signal path writes it before it restores the terminal.
//
// The text always lands somewhere: beside the edited file (NAME.SAV, then
// NAME.SV1 to NAME.SV9), else in the user's private state folder
// ($XDG_STATE_HOME/skelvane, else ~/.local/state/skelvane, made mode 700)
// under a new unique name, else under a new unique name in $TMPDIR (or
// /tmp). No existing file is ever written over. Each recovery is also noted
// in recovery.log of the private folder, so that a user whose terminal died
// with the message can find the text.
//
// The one thing to know: RecoveryWrite runs inside a signal handler. All
// names and paths are prepared when the file is armed; the write itself is
// mkdir, open, write and close of a new file.
#pragma once
#include <cstdint>
#include <string>

// Arms the recovery file for the edited file editedName (a DOS full name).
// text, length and modified point at the editor's own fields, which are read
// when the signal comes: nothing is written unless *modified holds and *text
// is not null.
void RecoveryArm(const std::string& editedName, uint8_t* const* text, const uint16_t* length,
                 const bool* modified);
void RecoveryDisarm();

// Writes the text when armed and modified, and disarms (the program is
// ending: one recovery file is enough). Puts a line for standard error in
// message (at most size bytes) and gives its length; 0 when there was nothing
// to write. Async-signal-safe.
int RecoveryWrite(char* message, int size);

// The private folder the recovery files fall back to and whose recovery.log
// notes each one ("" when neither XDG_STATE_HOME nor HOME gives one).
std::string RecoveryStateFolder();
