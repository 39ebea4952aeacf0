// A temporary directory tree mounted as drive D: for the listing tests, and a
// way to run the picker headless with a key script.
#pragma once
#include <functional>
#include <gtest/gtest.h>
#include <string>

class FilesFixture : public ::testing::Test {
  protected:
    std::string Root; // host directory of drive D:

    void SetUp() override;
    void TearDown() override;

    // Host paths relative to Root.
    void MakeFile(const std::string& rel, const std::string& content = "x");
    void MakeDir(const std::string& rel);
    bool HostExists(const std::string& rel);
    std::string HostPath(const std::string& rel) { return Root + "/" + rel; }

    // Runs PickFile(directory, "*.*", both switches on) with the script. When
    // the script runs out inside the picker, Ended is true and the screen and
    // the listing's table are left as they were at that key read.
    std::string Pick(const std::string& directory, const std::string& script);
    bool Ended = false;
    // Clears what a picker stopped by the script left open.
    void DropListing();

    // Runs `action` just before the key read number `keyNumber` (from 1) of
    // the next Pick returns its key.
    void BeforeKey(int keyNumber, std::function<void()> action);
};

// Row text from column col, length characters.
std::string At(int row, int col, int length);
