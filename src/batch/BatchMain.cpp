// skelvn-batch: the command-line puzzle maker (see BatchRun.h).
#include "batch/BatchRun.h"

int main(int argc, char** argv) {
    return RunBatch(argc, argv);
}
