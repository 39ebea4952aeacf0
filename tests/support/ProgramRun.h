// Runs the whole program headless on a key script, as the spine and the
// command-loop tests do. In the scripts "~" stands for <Wait 1>: a key that
// answers WaitForKey must not be typed ahead, or it is discarded.
#pragma once
#include "puzzle/SetupBlock.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

// The keys with every "~" written out as <Wait 1>.
std::string WithWaits(std::string keys);

// Runs the program with the arguments (after its name) on the key script
// already started; true when it ended by itself, false when the keys ran out.
bool RunStartedProgram(std::vector<std::string> args = {});

// Starts the keys (with "~" for <Wait 1>) and runs the program on them.
bool RunProgram(const std::string& keys, std::vector<std::string> args = {});

// A test of the whole program: afterwards what the run left behind is freed,
// and the settings record and the DOS world are as they were.
class ProgramTest : public ::testing::Test {
  protected:
    SetupRecord SavedBlock = SetupBlock;
    void TearDown() override;
};
