#!/usr/bin/env bash
# Builds Skelvane and skelvn-batch in the Release build (when needed) and
# starts Skelvane on the bundled sample files. skelvn-batch is then
# build/release/skelvn-batch.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/deps.sh" run
cmake -S "$top" -B "$top/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DSKELVN_TESTS=OFF >/dev/null
cmake --build "$top/build/release" --target skelvn skelvn-batch
cd "$top/data"
exec "$top/build/release/skelvn" "$@"
