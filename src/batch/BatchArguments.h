// The command line of skelvn-batch, parsed with CLI11. Usage errors (unknown
// options, values out of range) end the run with exit code 2 and a message
// that starts with the program's name; --help and --version end it with 0.
#pragma once
#include "batch/BatchSettings.h"
#include <string>

struct ArgumentOutcome {
    bool Run;             // go on with the settings
    int ExitCode;         // when not Run
    std::string ToStdout; // help or version text
    std::string ToStderr; // the usage error
};

ArgumentOutcome ParseBatchArguments(int argc, const char* const* argv, BatchSettings& settings);
