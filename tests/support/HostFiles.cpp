// Host files for the tests.
#include "support/HostFiles.h"
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

std::string ReadHostFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    // Inserting an empty buffer sets the fail bit on the string stream, but str() still gives "".
    text << in.rdbuf();
    return text.str();
}

void WriteHostFile(const std::string& path, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes can be read back at
    // once.
    std::ofstream(path, std::ios::binary) << bytes;
}

ScratchDirectory::ScratchDirectory() {
    // mkdtemp rewrites the trailing X's in place, so this must be a writable array.
    char pattern[] = "/tmp/XXXXXXXX";
    Host = mkdtemp(pattern);
}

ScratchDirectory::~ScratchDirectory() {
    std::filesystem::remove_all(Host);
}

std::string ScratchDirectory::Write(const std::string& leaf, const std::string& bytes) const {
    WriteHostFile(Path(leaf), bytes);
    return Path(leaf);
}
