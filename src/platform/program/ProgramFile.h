// The program's own file: where its initialised data lies in it, and the
// rewrite of pieces of that data (the settings record) into the file.
//
// A running executable cannot be opened for writing here, so a rewrite works
// on a copy beside the program: every block is written into the copy, and the
// copy is renamed over the original (with its permission bits) only when every
// step succeeded. Otherwise the copy is removed and the original keeps every
// byte. Errors are DOS error numbers (5 access denied for a read-only file or
// directory).
#pragma once
#include <string>

// DOS "invalid format": the file is not the program that is running, or the
// block does not lie in its initialised data.
constexpr int ProgramFileBadFormat = 11;

// The file offset of count bytes of the running program's initialised data at
// address (found in the loaded segment that holds them); false when they do
// not lie wholly in the file-backed part of a segment of the main program.
bool ProgramDataOffset(const void* address, int count, long& offset);

// Starts a rewrite of the program file with the given DOS name: checks that it
// may be written, and copies it to a new file in its directory. 0 or the DOS
// error of the failing step; no copy is left after a failure.
int ProgramRewriteBegin(const std::string& dosName);
// The same with a host path, for the platform's own tests.
int ProgramRewriteBeginHost(const std::string& hostPath);
// True while a copy is open.
bool ProgramRewriteOpen();
// Writes count bytes of the running program's initialised data at address into
// the copy, at the place the loader took them from. 0 or a DOS error.
int ProgramRewriteBlock(const void* address, int count);
// Ends the rewrite. With keep true and every step since the begin successful,
// the copy replaces the original (0, or the DOS error of the rename); else the
// copy is removed and 0 returned. Harmless when no rewrite is open.
int ProgramRewriteFinish(bool keep);
