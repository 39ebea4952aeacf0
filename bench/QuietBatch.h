// The whole of skelvn-batch run from a benchmark: the program's arguments as
// strings, its messages on stderr kept out of the benchmark's report.
#pragma once
#include "batch/BatchRun.h"
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

// Runs skelvn-batch on args (args[0] the program's name) with stderr silenced;
// its exit status.
inline int RunBatchQuietly(const std::vector<std::string>& args) {
    std::vector<const char*> argv;
    argv.reserve(args.size());
    for (const std::string& a : args)
        argv.push_back(a.c_str());
    std::ostringstream quiet;
    std::streambuf* saved = std::cerr.rdbuf(quiet.rdbuf());
    int code = RunBatch(static_cast<int>(argv.size()), argv.data());
    std::cerr.rdbuf(saved);
    return code;
}
