#!/usr/bin/env bash
# The recovery file in the real program: with unsaved text in the editor,
# killing the tmux pane (the terminal goes away, SIGHUP) writes the text to
# QUOTES.SAV beside the edited QUOTES.DAT and says so on standard error;
# SIGTERM does the same, and with QUOTES.SAV already there it is left as it
# was and the text goes to QUOTES.SV1. The terminal comes back after SIGTERM.
# Ctrl-C on the notice of a window made too small keeps the text as well.
# With all ten names taken, the text goes to the private state folder, whose
# log notes where.
E2E_NAME=recovery
. "$(dirname "$0")/lib.bash"

base_sock=$E2E_SOCK
cp "$SKELVN_SOURCE_DIR/data/QUOTES.DAT" "$E2E_TMP/QUOTES.DAT"
cp "$E2E_TMP/QUOTES.DAT" "$E2E_TMP/original"
{
    printf '; typed before the end\r\n'
    cat "$E2E_TMP/original"
} >"$E2E_TMP/expected"

# Starts the program (standard error to the file $2) on a tmux server of its
# own and types a line into the quote file in the editor.
edit_unsaved() {
    E2E_SOCK="$base_sock-$1"
    start_shell "$E2E_TMP"
    send_line "$SKELVN_BIN 2>$2; echo EXIT=\$?"
    wait_for 'Press any key to continue'
    send Space
    wait_for '^Quote    Columns    Editor'
    send e
    wait_for 'sample quotations for Skelvane'
    send -l '; typed before the end'
    send Enter
    wait_for '^; typed before the end'
}

wait_file() {
    local i
    for ((i = 0; i < 200; i++)); do
        [[ -s "$1" ]] && return 0
        sleep 0.05
    done
    fail "no $1"
}

# ---- The pane is killed: SIGHUP --------------------------------------------------
edit_unsaved hup "$E2E_TMP/err-hup"
tmux -L "$E2E_SOCK" kill-pane -t e2e
wait_file "$E2E_TMP/QUOTES.SAV"
wait_file "$E2E_TMP/err-hup"
cmp "$E2E_TMP/expected" "$E2E_TMP/QUOTES.SAV" || fail "QUOTES.SAV is not the unsaved text"
cmp -s "$E2E_TMP/original" "$E2E_TMP/QUOTES.DAT" || fail "QUOTES.DAT was changed"
# The lost terminal ends the program twice over (the signal, the end of its
# input): one recovery file all the same.
for ((i = 0; i < 20; i++)); do
    [[ -e "$E2E_TMP/QUOTES.SV1" ]] && fail "a second recovery file QUOTES.SV1"
    sleep 0.05
done
grep -q "^skelvn: the editor's unsaved text is in C:.*\\\\QUOTES\\.SAV ($E2E_TMP/QUOTES.SAV)\$" \
    "$E2E_TMP/err-hup" || fail "standard error says: $(cat "$E2E_TMP/err-hup")"

# ---- SIGTERM with QUOTES.SAV already there ------------------------------------------
printf 'an older recovery\r\n' >"$E2E_TMP/QUOTES.SAV"
cp "$E2E_TMP/QUOTES.SAV" "$E2E_TMP/older"
edit_unsaved term "$E2E_TMP/err-term"
program=""
for ((i = 0; i < 100; i++)); do
    for pid in $(pgrep -P "$(tmux -L "$E2E_SOCK" display-message -p -t e2e '#{pane_pid}')"); do
        [[ "$(readlink "/proc/$pid/exe")" == "$(readlink -f "$SKELVN_BIN")" ]] && program=$pid
    done
    [[ -n "$program" ]] && break
    sleep 0.05
done
[[ -n "$program" ]] || fail "the program's process was not found"
kill -TERM "$program"
wait_for '^EXIT=143$'
wait_gone 'typed before the end' # the shell's screen is back
cmp -s "$E2E_TMP/older" "$E2E_TMP/QUOTES.SAV" || fail "the older QUOTES.SAV was overwritten"
cmp "$E2E_TMP/expected" "$E2E_TMP/QUOTES.SV1" || fail "QUOTES.SV1 is not the unsaved text"
grep -q "QUOTES\\.SV1 ($E2E_TMP/QUOTES.SV1)\$" "$E2E_TMP/err-term" ||
    fail "standard error says: $(cat "$E2E_TMP/err-term")"
tmux -L "$E2E_SOCK" kill-server

# ---- The window made too small, and Ctrl-C on its notice ----------------------------
rm -f "$E2E_TMP"/QUOTES.S*
edit_unsaved small "$E2E_TMP/err-small"
tmux -L "$E2E_SOCK" resize-window -t e2e -x 80 -y 20
wait_for 'or press Ctrl-C to quit'
send C-c
wait_for '^EXIT=0$'
cmp "$E2E_TMP/expected" "$E2E_TMP/QUOTES.SAV" || fail "Ctrl-C on the notice lost the text"
grep -q "QUOTES\\.SAV ($E2E_TMP/QUOTES.SAV)\$" "$E2E_TMP/err-small" ||
    fail "standard error says: $(cat "$E2E_TMP/err-small")"
tmux -L "$E2E_SOCK" kill-server

# ---- All ten names taken: the private folder, and its log ---------------------------
for name in SAV SV1 SV2 SV3 SV4 SV5 SV6 SV7 SV8 SV9; do
    printf 'taken\r\n' >"$E2E_TMP/QUOTES.$name"
done
edit_unsaved taken "$E2E_TMP/err-taken"
tmux -L "$E2E_SOCK" kill-pane -t e2e
wait_file "$E2E_TMP/err-taken" # written once the file and the log are
kept=$(ls "$XDG_STATE_HOME"/skelvane/QUOTES-*.SAV)
cmp "$E2E_TMP/expected" "$kept" || fail "$kept is not the unsaved text"
grep -q "^20.* UTC  C:.*\\QUOTES\.DAT  unsaved text kept in $kept\$" \
    "$XDG_STATE_HOME/skelvane/recovery.log" ||
    fail "the log says: $(cat "$XDG_STATE_HOME/skelvane/recovery.log")"
[[ "$(stat -c %a "$XDG_STATE_HOME/skelvane")" == 700 ]] || fail "the private folder is not 700"
wait_file "$E2E_TMP/err-taken"
grep -q "could not be kept beside it; it is in $kept\$" "$E2E_TMP/err-taken" ||
    fail "standard error says: $(cat "$E2E_TMP/err-taken")"
for name in SAV SV1 SV9; do
    [[ "$(cat "$E2E_TMP/QUOTES.$name")" == $'taken\r' ]] || fail "QUOTES.$name was overwritten"
done
tmux -L "$E2E_SOCK" kill-server
echo "editor recovery: passed"
