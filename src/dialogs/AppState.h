// State of the command loop shared by the commands: the chain flags, output
// choices and the scratch file name.
#pragma once
#include <string>

extern bool QuotesLoaded;         // Quote gave at least one quote
extern bool ColumnsSet;           // Columns has run
extern bool PuzzleMade;           // Make has run since the last Columns
extern bool WriteKey;             // write the answer key after the puzzle
extern bool AppendMode;           // the File command appends
extern std::string SetupFileName; // printer setup file, "SK.PRN" at start
extern std::string WorkFileName;  // scratch file name of the commands
extern bool MenuIntact;           // false after a command changed a menu colour
extern int MenuExitKey;           // key that closed the main menu: 13, 27 or a hot key

// The 80-character banner of row 1 while a command runs, and the help text of
// row 25 (63 characters).
extern const char* const BannerLine;
extern const char* const StatusHelpText;
