#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer, AddressSanitizer and UBSan
# in build/fuzz and runs each for the given number of seconds, starting from
# the seed inputs in tests/fuzz/corpus/<name>/ and the inputs earlier runs
# found (build/fuzz/corpus/<name>/). A failing input is written to
# build/fuzz/artifacts/; replay it with build/fuzz/tests/fuzz/fuzz_<name> FILE.
# Usage: scripts/fuzz.sh [seconds-per-target] [name...]   (default 60, all)
#        scripts/fuzz.sh build [name...]                   (only build them)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
shift || true
build=$top/build/fuzz
command -v clang++ >/dev/null || { echo "fuzz: clang++ is not installed"; exit 1; }
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
      -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" -DSKELVN_SANITIZE=ON -DSKELVN_FUZZ=ON \
      -DSKELVN_TESTS=OFF -DSKELVN_WERROR="${SKELVN_WERROR:-OFF}" >/dev/null
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for src in "$top"/tests/fuzz/*Fuzz.cpp; do
    base=$(basename "$src" Fuzz.cpp)
    names+=("${base,,}")
  done
fi
# A target whose parts are not built here (skelvn-batch without CLI11) is left out.
known=$(ninja -C "$build" -t targets all 2>/dev/null | sed -n 's/^\(fuzz_[a-z0-9]*\): .*/\1/p')
present=()
for name in "${names[@]}"; do
  if grep -qx "fuzz_$name" <<<"$known"; then present+=("$name"); else echo "fuzz: $name not built here"; fi
done
names=("${present[@]}")
cmake --build "$build" -j "$jobs" --target "${names[@]/#/fuzz_}"
[ "$seconds" = build ] && exit 0
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
mkdir -p "$build/artifacts"
# Every target runs at the same time, each for the given wall-clock time, with
# its own log; the results are reported in name order once all have ended.
pids=()
for name in "${names[@]}"; do
  work=$build/corpus/$name
  mkdir -p "$work"
  dict=()
  [ -f "$top/tests/fuzz/$name.dict" ] && dict=(-dict="$top/tests/fuzz/$name.dict")
  "$build/tests/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=20 -max_len=8192 \
    -print_final_stats=1 "${dict[@]}" -artifact_prefix="$build/artifacts/$name-" \
    "$work" "$top/tests/fuzz/corpus/$name" >"$build/$name.log" 2>&1 &
  pids+=($!)
done
echo "fuzz: ${names[*]} for $seconds s each, at once"
failed=()
for i in "${!names[@]}"; do
  name=${names[$i]}
  if ! wait "${pids[$i]}"; then
    echo "fuzz: $name failed"
    tail -n 60 "$build/$name.log"
    failed+=("$name")
  else
    echo "fuzz: $name $(grep -E '^(stat::number_of_executed_units|Done)' "$build/$name.log" | tr '\n' ' ')"
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: failures in ${failed[*]} (inputs in $build/artifacts/)"
  exit 1
fi
echo "fuzz: all targets passed"
