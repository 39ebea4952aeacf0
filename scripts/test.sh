#!/usr/bin/env bash
# Builds Skelvane with AddressSanitizer and UBSan and runs every test:
# unit tests, headless screen tests and the end-to-end tests in tmux.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/deps.sh" test
jobs=$(nproc 2>/dev/null || echo 2)
# Every build of the test command treats a compiler warning as an error.
export SKELVN_WERROR=ON
cmake -S "$top" -B "$top/build/debug" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
      -DSKELVN_SANITIZE=ON -DSKELVN_WERROR=ON >/dev/null
cmake --build "$top/build/debug" -j "$jobs"
cd "$top/build/debug"
ctest --output-on-failure -j "$jobs" "$@"
# The Make loop's rate in tmux against headless, on an optimised build.
if [ $# -eq 0 ]; then
  cmake -S "$top" -B "$top/build/perf" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DSKELVN_WERROR=ON >/dev/null
  cmake --build "$top/build/perf" -j "$jobs" --target skelvn MakeRate
  SKELVN_BIN="$top/build/perf/skelvn" SKELVN_BUILD_DIR="$top/build/perf" \
    SKELVN_SOURCE_DIR="$top" SKELVN_SANITIZED=OFF SKELVN_BUILD_TYPE=Release \
    bash "$top/tests/e2e/make_rate.sh"
fi
# The fuzz targets once more, coverage-guided under clang's libFuzzer, briefly
# (not when only some tests were asked for).
if [ $# -eq 0 ]; then
  "$top/scripts/fuzz.sh" "${SKELVN_FUZZ_SECONDS:-5}"
fi
