// Both programs start without the print system's and the PDF library's
// libraries (and the fifty they bring): those are loaded when a job first
// needs them. A PDF made and read back shows that they are still reached.
#include "LoadedLibraries.h"
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace {

TEST(StartLibraries, NoPrintOrPdfLibraryAtStart) {
    for (const char* program : {SKELVN_BIN, SKELVN_BATCH_BIN}) {
        std::string loaded = LoadedLibraries(program);
        ASSERT_NE(loaded.find("\nlibc.so"), std::string::npos) << "no libraries read:" << loaded;
        for (const char* name : {"libcups", "libcairo", "libfontconfig", "libgnutls", "libX11"})
            EXPECT_EQ(loaded.find(std::string("\n") + name), std::string::npos)
                << program << " loads " << name << " at start:" << loaded;
    }
    // The PDF library is loaded for a PDF job.
    char dir[] = "/tmp/XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    std::string pdf = std::string(dir) + "/p.pdf";
    std::string command = std::string(SKELVN_BATCH_BIN) +
                          " '" SKELVN_SOURCE_DIR "/data/QUOTES.DAT' -q 1 --format pdf -o '" + pdf +
                          "'";
    EXPECT_EQ(std::system(command.c_str()), 0);
    EXPECT_GT(std::filesystem::file_size(pdf), 1000u);
    std::filesystem::remove_all(dir);
}

} // namespace
