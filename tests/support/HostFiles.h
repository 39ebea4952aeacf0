// Host files for the tests: whole files read and written as bytes, and a
// scratch directory that is removed with everything in it.
#pragma once
#include <string>

// The bytes of the file ("" when it cannot be read).
std::string ReadHostFile(const std::string& path);
// Creates or empties the file and writes the bytes.
void WriteHostFile(const std::string& path, const std::string& bytes);

// A fresh host directory for the test, removed afterwards. Its name is valid
// as 8.3: it needs no short alias, so tests beside it cannot shift its DOS name.
struct ScratchDirectory {
    std::string Host;
    ScratchDirectory();
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;
    std::string Path(const std::string& leaf) const { return Host + "/" + leaf; }
    // Writes the file in the directory; gives back its host path.
    std::string Write(const std::string& leaf, const std::string& bytes) const;
    std::string Read(const std::string& leaf) const { return ReadHostFile(Path(leaf)); }
};
