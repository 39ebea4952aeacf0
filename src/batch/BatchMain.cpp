// skelvn-batch: the command-line puzzle maker (see BatchRun.h). SIGINT,
// SIGTERM and SIGHUP end it as they would, but first remove the work file of
// an output being written, so that no hidden file is left beside it.
#include "batch/BatchRun.h"
#include "platform/dos/Dos.h"
#include <csignal>
#include <cstdio>

static void OnEndingSignal(int sig) {
    DosRemovePendingWork();
    signal(sig, SIG_DFL);
    raise(sig);
}

int main(int argc, char** argv) {
    std::string problem;
    if (!DosStartCheck(problem)) {
        std::fprintf(stderr, "skelvn-batch: %s\n", problem.c_str());
        return 1;
    }
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction earlier {};
        // A signal the caller had ignored (nohup, a background job) stays ignored.
        if (sigaction(sig, nullptr, &earlier) == 0 && earlier.sa_handler == SIG_IGN) continue;
        struct sigaction action {};
        action.sa_handler = OnEndingSignal;
        sigemptyset(&action.sa_mask);
        sigaction(sig, &action, nullptr);
    }
    return RunBatch(argc, argv);
}
