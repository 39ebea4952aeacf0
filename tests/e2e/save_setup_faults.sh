#!/usr/bin/env bash
# Save Setup under faults, on copies of the real program in tmux: a disk that
# fills up while the new program file is written (a file-size limit), and a
# program file that was removed while the program ran. Each shows the error,
# and the program file on disk (if any) keeps every byte; nothing is left
# beside it.
E2E_NAME=savesetupfaults
. "$(dirname "$0")/lib.bash" || exit 1

BIN=$(realpath "${SKELVN_BIN:?SKELVN_BIN not set}")
size=$(stat -c %s "$BIN")

start_shell "$E2E_TMP"

# Changes Block, saves (the message $1 shows) and leaves the program.
change_and_save() {
    set_block_to_x
    save_setup "$1"
    quit_program
}

# ---- The disk fills up while the new file is written ------------------------
mkdir "$E2E_TMP/full"
cp "$BIN" "$E2E_TMP/full/skelvn"
# Room for half the program (ulimit counts 1024-byte blocks). The program
# itself ignores the limit's signal, so the write fails as on a real full
# disk instead of ending the program.
start_copy "$E2E_TMP/full/skelvn" "ulimit -f $((size / 2048));"
change_and_save 'I/O Error writing executable file : 101  '
cmp -s "$BIN" "$E2E_TMP/full/skelvn" || fail "the program file changed after a full disk"
[ "$(ls -A "$E2E_TMP/full")" = skelvn ] || fail "files left: $(ls -A "$E2E_TMP/full")"

# ---- The program file is gone while the program runs ------------------------
mkdir "$E2E_TMP/gone"
cp "$BIN" "$E2E_TMP/gone/skelvn"
start_copy "$E2E_TMP/gone/skelvn"
rm "$E2E_TMP/gone/skelvn"
change_and_save 'I/O Error writing executable file : '
[ -z "$(ls -A "$E2E_TMP/gone")" ] || fail "a file was made in place of the removed program: $(ls -A "$E2E_TMP/gone")"
echo "save setup faults: passed"
