#!/usr/bin/env bash
# A terminal of 80x24 that honours the request to become 80x25: the program
# asks, gets the size, shows its screen without a notice, and gives the old
# size back at exit (GrowingTerminal plays the terminal).
set -u
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
T=$(mktemp -d "${TMPDIR:-/tmp}/XXXXXXXX")
trap 'rm -rf "$T"' EXIT
cd "$T" || exit 1
"${SKELVN_BUILD_DIR:?}/GrowingTerminal" "${SKELVN_BIN:?}"
