// One run of skelvn-batch, from the command line to the exit code: read the
// quote file, make each puzzle asked for (choosing its width, searching its
// answers, scrambling), and write them all, or nothing when any fails.
// Messages go to standard error, each starting with the program's name.
#pragma once

int RunBatch(int argc, const char* const* argv);
