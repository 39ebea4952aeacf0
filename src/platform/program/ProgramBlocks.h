// Blocks of initialised data in a program file on disk that is not running:
// found by their names in the file's symbol table and the program header of
// the segment that loads them. A reinstall uses it to carry the settings
// record and the copyright notice of the installed program into the new one.
#pragma once
#include <string>

// The file offset of the named object of the given size in the program file:
// false with the reason in words when the file is not such a program (not
// ELF of this machine's class, no symbol table, no object of that name and
// size, or one that does not lie in a segment's file-backed bytes).
bool ProgramFileBlock(const std::string& hostPath, const std::string& name, size_t size,
                      long& offset, std::string& reason);

// Copies the named objects of the given size from one program file into
// another, each from its own place to its own place. False with the reason
// in words when either file lacks one of them or a read or write fails;
// nothing is written into "to" unless every block was read.
bool CopyProgramBlocks(const std::string& from, const std::string& to, const std::string* names,
                       int count, size_t size, std::string& reason);
