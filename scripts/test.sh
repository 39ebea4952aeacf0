#!/usr/bin/env bash
# Builds Skelvane with AddressSanitizer and UBSan and runs every test:
# unit tests, headless screen tests and the end-to-end tests in tmux.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/deps.sh" test
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S "$top" -B "$top/build/debug" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
      -DSKELVN_SANITIZE=ON >/dev/null
cmake --build "$top/build/debug" -j "$jobs"
cd "$top/build/debug"
ctest --output-on-failure -j "$jobs" "$@"
# The fuzz targets once more, coverage-guided under clang's libFuzzer, briefly
# (not when only some tests were asked for).
if [ $# -eq 0 ]; then
  "$top/scripts/fuzz.sh" "${SKELVN_FUZZ_SECONDS:-5}"
fi
