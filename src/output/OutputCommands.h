// The Print and File commands (main menu items 5 and 6): the made puzzle to
// the printer, or to a new, emptied or appended file.
#pragma once
#include <string>

// The last answer to "<A>ppend or <O>verwrite ? ": 'A', 'O', or 0 before any.
extern char LastOutputChoice;

void PrintCommand();
void FileCommand();
// Their common start: the refusal (false) when no puzzle is made, else the
// banner drawn (true).
bool OutputCommandStart();

// A DOS error number in words ("path not found"), for the commands' messages.
std::string DosErrorText(int error);
