#!/usr/bin/env bash
# The Quote command with the directory picker: Esc at the file name opens the
# listing, Enter walks into a subdirectory, Enter on the quote file reads it
# and its quotes are listed.
set -euo pipefail

BIN=$(realpath "${SKELVN_BIN:?SKELVN_BIN not set}")
# A name valid as 8.3 needs no alias, so tests changing /tmp beside it cannot shift it.
WORK=$(mktemp -d /tmp/XXXXXXXX)
SOCKET=skelvn-pick-$$
cleanup() {
    tmux -L "$SOCKET" kill-server 2>/dev/null || true
    rm -rf "$WORK"
}
trap cleanup EXIT

mkdir -p "$WORK/QUOTES"
printf '* Title one\r\n%% Author one\r\nFIRST QUOTE TEXT HERE.\r\n\r\n* Title two\r\nSECOND QUOTE LINE.\r\n\r\n' \
    >"$WORK/QUOTES/MY.QUO"
echo other >"$WORK/ZZZ.TXT"

screen() { tmux -L "$SOCKET" capture-pane -p -t pick 2>/dev/null; }

# Waits until the screen shows the text (fixed string), for at most 10 s.
wait_for() {
    local i
    for i in $(seq 1 100); do
        if screen | grep -qF -- "$1"; then return 0; fi
        sleep 0.1
    done
    echo "timed out waiting for: $1" >&2
    screen >&2
    exit 1
}

keys() { tmux -L "$SOCKET" send-keys -t pick "$@"; }

tmux -L "$SOCKET" new-session -d -s pick -x 80 -y 25 -c "$WORK" \
    "env TERM=xterm-256color LANG=C.UTF-8 '$BIN'"
wait_for "Press any key to continue"
keys x
wait_for "Quote    Columns"
keys Enter
wait_for "Quote file : "
keys Escape
# The listing of the start directory: parent, the subdirectory, the file.
wait_for "<QUOTES>"
wait_for "ZZZ.TXT"
keys Down Enter
wait_for "MY.QUO"
screen | grep -qF "\\QUOTES\\<..>" || { echo "not inside QUOTES" >&2; screen >&2; exit 1; }
keys Down
wait_for "\\QUOTES\\MY.QUO"
keys Enter
wait_for "Which quote:"
wait_for " 1 FIRST QUOTE TEXT HERE."
wait_for " 2 SECOND QUOTE LINE."
if screen | grep -qF "ZZZ.TXT"; then
    echo "the listing was not closed" >&2
    screen >&2
    exit 1
fi
echo "ok"
