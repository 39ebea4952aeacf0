#!/usr/bin/env bash
# Builds Skelvane (when needed) and starts it on the bundled sample files.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/deps.sh" run
cmake -S "$top" -B "$top/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DSKELVN_TESTS=OFF >/dev/null
cmake --build "$top/build/release" --target skelvn
cd "$top/data"
exec "$top/build/release/skelvn" "$@"
