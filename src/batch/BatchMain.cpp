// skelvn-batch: the command-line puzzle maker (see BatchRun.h).
#include "batch/BatchRun.h"
#include "platform/dos/Dos.h"
#include <cstdio>

int main(int argc, char** argv) {
    std::string problem;
    if (!DosStartCheck(problem)) {
        std::fprintf(stderr, "skelvn-batch: %s\n", problem.c_str());
        return 1;
    }
    return RunBatch(argc, argv);
}
