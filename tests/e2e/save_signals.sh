#!/usr/bin/env bash
# Saves ended by a signal, injected by strace at the moment the work file is
# flushed (its first fsync): skelvn-batch on SIGINT, SIGTERM and SIGHUP, the
# editor's F2 on SIGTERM (the recovery file takes the text), and Save Setup
# on SIGTERM (its copy of the program). Each leaves the old file as it was
# and no work file beside it.
E2E_NAME=savesignals
. "$(dirname "$0")/lib.bash" || exit 1
command -v strace >/dev/null || { echo "strace is not installed"; exit 77; }
BATCH="${SKELVN_BUILD_DIR:?}/skelvn-batch"
BIN=$(realpath "${SKELVN_BIN:?SKELVN_BIN not set}")
# The sanitizer's own report of a signal would hide the program's handling.
export ASAN_OPTIONS="${ASAN_OPTIONS}:handle_sigterm=0:handle_sigint=0"
inject() { strace -f -qq -o /dev/null -e trace=fsync -e "inject=fsync:signal=$1:when=1" "${@:2}"; }

# ---- skelvn-batch -------------------------------------------------------------------
mkdir "$E2E_TMP/batch"
for sig in INT TERM HUP; do
    printf 'the old output\r\n' >"$E2E_TMP/batch/out.txt"
    inject "SIG$sig" "$BATCH" "$SKELVN_SOURCE_DIR/data/QUOTES.DAT" -q 1 -o "$E2E_TMP/batch/out.txt" \
        2>"$E2E_TMP/batch-err" && fail "skelvn-batch was not ended by SIG$sig"
    [[ "$(ls -A "$E2E_TMP/batch")" == out.txt ]] ||
        fail "SIG$sig left: $(ls -A "$E2E_TMP/batch")"
    [[ "$(cat "$E2E_TMP/batch/out.txt")" == $'the old output\r' ]] || fail "SIG$sig changed out.txt"
done

# ---- The editor's F2 ----------------------------------------------------------------
# The first fsync is the backup's (its folder), the second the work file's.
for when in 1 2; do
    rm -rf "$E2E_TMP/edit"
    mkdir "$E2E_TMP/edit"
    cp "$SKELVN_SOURCE_DIR/data/QUOTES.DAT" "$E2E_TMP/edit/QUOTES.DAT"
    cp "$E2E_TMP/edit/QUOTES.DAT" "$E2E_TMP/original"
    start_shell "$E2E_TMP/edit"
    send_line "strace -f -qq -o /dev/null -e trace=fsync -e inject=fsync:signal=SIGTERM:when=$when $BIN 2>../err-edit; echo EXIT=\$?"
    wait_for 'Press any key to continue'
    send Space
    wait_for '^Quote +Columns +Editor'
    send e
    wait_for 'sample quotations for Skelvane'
    send -l 'typed'
    wait_for '^typed'
    send F2
    wait_for '^EXIT=143$'
    cmp -s "$E2E_TMP/original" "$E2E_TMP/edit/QUOTES.DAT" || fail "QUOTES.DAT changed ($when)"
    cmp -s "$E2E_TMP/original" "$E2E_TMP/edit/QUOTES.BAK" || fail "no backup ($when)"
    [[ "$(head -c 5 "$E2E_TMP/edit/QUOTES.SAV")" == typed ]] || fail "no recovery file ($when)"
    leftover=$(ls -A "$E2E_TMP/edit" | grep -v '^QUOTES\.\(DAT\|BAK\|SAV\)$' || true)
    [[ -z "$leftover" ]] || fail "the editor's save left: $leftover ($when)"
    tmux -L "$E2E_SOCK" kill-server
done

# ---- Save Setup ---------------------------------------------------------------------
mkdir "$E2E_TMP/setup"
cp "$BIN" "$E2E_TMP/setup/skelvn"
start_shell "$E2E_TMP"
RUN=$((RUN + 1))
send_line "clear; cd '$E2E_TMP/setup' && strace -f -qq -o /dev/null -e trace=fsync -e inject=fsync:signal=SIGTERM:when=1 ./skelvn; echo EXIT$RUN=\$?"
wait_for 'Press any key to continue'
send Space
wait_for '^Quote +Columns +Editor'
set_block_to_x
send p
wait_for "^EXIT$RUN=143$"
cmp -s "$BIN" "$E2E_TMP/setup/skelvn" || fail "the program file changed"
[[ "$(ls -A "$E2E_TMP/setup")" == skelvn ]] || fail "Save Setup left: $(ls -A "$E2E_TMP/setup")"
tmux -L "$E2E_SOCK" kill-server
echo "save signals: passed"
