#!/usr/bin/env bash
# The lint: every C++ file under src, tests and bench formatted as
# .clang-format says, and free of the clang-tidy findings .clang-tidy lists.
# clang-tidy reads the compile commands of build/lint (configured here, not
# built) and runs on every file in parallel.
# Usage: scripts/lint.sh [format|tidy]   (default both)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
"$top/scripts/deps.sh" lint
what=${1:-all}
jobs=$(nproc 2>/dev/null || echo 2)
mapfile -t files < <(git ls-files -co --exclude-standard -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' \
    'tests/*.h' 'bench/*.cpp' 'bench/*.h' | while read -r f; do [ -f "$f" ] && echo "$f"; done)
failed=0

if [ "$what" = all ] || [ "$what" = format ]; then
    command -v clang-format >/dev/null || { echo "lint: clang-format is not installed"; exit 1; }
    if clang-format --dry-run --Werror "${files[@]}"; then
        echo "lint: format clean (${#files[@]} files)"
    else
        echo "lint: unformatted code above; clang-format -i FILE mends it"
        failed=1
    fi
fi

if [ "$what" = all ] || [ "$what" = tidy ]; then
    command -v clang-tidy >/dev/null || { echo "lint: clang-tidy is not installed"; exit 1; }
    cmake -S "$top" -B "$top/build/lint" -G Ninja -DCMAKE_BUILD_TYPE=Debug >/dev/null
    # The sources the build compiles (a file it leaves out, such as a fuzz
    # target's libFuzzer entry, has no compile command to check it with).
    mapfile -t units < <(sed -n 's|^ *"file": "'"$top"'/\(.*\)",*$|\1|p' \
        "$top/build/lint/compile_commands.json" | grep -E '^(src|tests|bench)/' | sort -u)
    log=$top/build/lint/tidy.log
    # One clang-tidy per file, all cores busy; a file's findings are kept
    # together in its own part of the log.
    mkdir -p "$top/build/lint/tidy"
    rm -f "$top/build/lint/tidy/"*.log
    printf '%s\n' "${units[@]}" | xargs -P "$jobs" -I{} sh -c \
        'out="$2/tidy/$(echo "$3" | tr / _).log"
         clang-tidy --quiet -p "$2" "$1/$3" >"$out" 2>&1 || echo "FAILED $3" >>"$out"' \
        sh "$top" "$top/build/lint" {}
    cat "$top/build/lint/tidy/"*.log >"$log"
    if grep -qE '(warning|error):|^FAILED ' "$log"; then
        grep -vE '^[0-9]+ warnings? (and [0-9]+ errors? )?generated\.$' "$log" |
            grep -vE '^Suppressed [0-9]+ warnings|^Use -header-filter|^Use -system-headers' || true
        echo "lint: clang-tidy findings above (checks in .clang-tidy)"
        failed=1
    else
        echo "lint: clang-tidy clean (${#units[@]} files)"
    fi
fi
exit $failed
