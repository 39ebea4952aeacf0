// The entry point of the benchmark program (every bench/*.cpp is linked into it).
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
