// The program: start-up, the command loop and the orderly exit.
#pragma once

// Runs the program on the console in use (terminal or headless) with the
// command-line arguments; returns the exit code, always 0.
int RunSkelvane(int argc, char** argv);

// Fills the program-wide state with its start values (the settings from the
// settings record, PromptsColor 0x3F, the grids and flags) and clears AnswerGrid.
void ResetSettings();

// One pass of the command loop; false after the pass that ended the program.
bool CommandLoopPass();
// Runs the command of an item code (after the hot keys were handled).
void DispatchCommand(long code);

// Frees what a run left behind (menus, windows, quote buffers), so that tests
// can start the program again in the same process.
void ReleaseProgramState();
