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
# With the whole test command, the Release build (for the Make rate) and the
# fuzz build go on beside the debug build, filling the cores its serial
# stretches leave idle; the tests start once all three are built, on a quiet
# machine.
side=()
if [ $# -eq 0 ]; then
  mkdir -p "$top/build"
  ( cmake -S "$top" -B "$top/build/perf" -G Ninja -DCMAKE_BUILD_TYPE=Release \
          -DSKELVN_WERROR=ON >/dev/null &&
    cmake --build "$top/build/perf" -j "$jobs" --target skelvn MakeRate ) \
    >"$top/build/perf-build.log" 2>&1 &
  side+=("$!:perf-build.log")
  "$top/scripts/fuzz.sh" build >"$top/build/fuzz-build.log" 2>&1 &
  side+=("$!:fuzz-build.log")
fi
cmake --build "$top/build/debug" -j "$jobs"
for job in "${side[@]}"; do
  wait "${job%%:*}" || { tail -n 40 "$top/build/${job#*:}"; echo "test: build failed (build/${job#*:})"; exit 1; }
done
cd "$top/build/debug"
ctest --output-on-failure -j "$jobs" "$@"
# The Make loop's rate in tmux against headless, on an optimised build.
if [ $# -eq 0 ]; then
  SKELVN_BIN="$top/build/perf/skelvn" SKELVN_BUILD_DIR="$top/build/perf" \
    SKELVN_SOURCE_DIR="$top" SKELVN_SANITIZED=OFF SKELVN_BUILD_TYPE=Release \
    bash "$top/tests/e2e/make_rate.sh"
fi
# The fuzz targets once more, coverage-guided under clang's libFuzzer, briefly
# (not when only some tests were asked for).
if [ $# -eq 0 ]; then
  "$top/scripts/fuzz.sh" "${SKELVN_FUZZ_SECONDS:-5}"
fi
