// Delivering the output: to standard output, or to a file that is written
// whole or not at all. The file is a host path given on the command line
// (any name the host allows), so this is host file work, not DOS file work:
// the bytes go to a new work file beside it, which then replaces it by
// rename, keeping the old file's permissions, owner and link.
#pragma once
#include <string>

// False with the problem in words, the file named first.
bool WriteOutputFile(const std::string& hostPath, const std::string& bytes, std::string& problem);
bool WriteStandardOutput(const std::string& bytes, std::string& problem);
// True when both host paths name one existing file (links followed).
bool SameHostFile(const std::string& a, const std::string& b);
