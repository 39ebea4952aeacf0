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

// Asks on row 25 for the port 1..3; returns it as 0..2 (PrinterPort on Esc).
int ChoosePrinterPort();
