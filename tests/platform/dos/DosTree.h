// A temporary host tree for the DOS layer's tests: a fresh directory under
// /tmp, mounted as drive D:, with helpers that make host entries under their
// host names. The DOS world is reset before and after every test.
#pragma once
#include "platform/dos/Dos.h"
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

class DosTree : public ::testing::Test {
  protected:
    std::string Root;

    void SetUp() override {
        DosReset();
        // A name valid as 8.3 has no alias, so tests beside it cannot shift it.
        char pattern[] = "/tmp/XXXXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        Root = pattern;
        DosMount('D', Root);
    }

    void TearDown() override {
        DosReset();
        // Make everything removable again (tests take write permission away).
        std::error_code ec;
        for (auto it = std::filesystem::recursive_directory_iterator(Root, ec);
             it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            if (!it->is_symlink()) chmod(it->path().c_str(), 0755);
        std::filesystem::remove_all(Root, ec);
    }

    std::string Host(const std::string& relative) const { return Root + "/" + relative; }

    void MakeFile(const std::string& relative, const std::string& bytes = "") const {
        std::ofstream out(Host(relative), std::ios::binary);
        out << bytes;
        ASSERT_TRUE(out.good()) << relative;
    }

    void MakeDir(const std::string& relative) const {
        ASSERT_EQ(mkdir(Host(relative).c_str(), 0755), 0) << relative;
    }

    std::string ReadHost(const std::string& relative) const {
        std::ifstream in(Host(relative), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    bool HostExists(const std::string& relative) const {
        struct stat info;
        return lstat(Host(relative).c_str(), &info) == 0;
    }

    // The DOS names DosFindAll gives for a pattern (with every attribute asked for).
    std::vector<std::string> Names(const std::string& pattern, uint8_t attributes = 0x16) const {
        std::vector<DosDirEntry> found;
        DosFindAll(pattern, attributes, found);
        std::vector<std::string> names;
        names.reserve(found.size());
        for (const DosDirEntry& e : found)
            names.push_back(e.Name);
        return names;
    }
};
