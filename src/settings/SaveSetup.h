// Save Setup: writes the settings record and the copyright notice, as they are
// in memory, back into the program file, so that they are the defaults of the
// next start. The file is only ever replaced whole (see platform/program/ProgramFile.h).
#pragma once
#include <cstdint>
#include <string>

// The program file's DOS name found by the last Save Setup (for its message).
extern std::string ProgramPath;

// The Save Setup item: refuses DOS before 3.0, else makes both writes and
// reports the outcome in a notice that waits for a key.
void SaveSetup();

// The running program's file as a DOS full name ("" when it cannot be found).
std::string FindOwnPath();
// Writes the count bytes of the block (the program's initialised data) into
// the program file at the place they were loaded from; 0 or a DOS error. The
// writes of one Save Setup go into one pending copy of the file, which
// SaveSetup puts in place only when all of them succeeded.
uint16_t PatchProgramFile(const void* block, uint16_t count);
