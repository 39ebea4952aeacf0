// skelvn-batch: the command-line puzzle maker (see BatchRun.h).
#include "batch/BatchRun.h"
#include "platform/dos/Dos.h"
#include <cstdio>

namespace {

// A quote file is read no further than this: a pseudo-file that never ends
// (a link to /proc/self/pagemap) is refused instead of read for ever.
constexpr long LongestQuoteFile = 1L << 28;

bool TooLong(long bytesRead) {
    return bytesRead > LongestQuoteFile;
}

} // namespace

int main(int argc, char** argv) {
    std::string problem;
    if (!DosStartCheck(problem)) {
        std::fprintf(stderr, "skelvn-batch: %s\n", problem.c_str());
        return 1;
    }
    DosSetReadWatch(TooLong);
    return RunBatch(argc, argv);
}
