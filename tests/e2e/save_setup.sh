#!/usr/bin/env bash
# Save Setup on copies of the real program in tmux: a save right after start
# changes no byte; changed settings survive a restart of the copy and change
# nothing but the settings record and the copyright notice; F2 is not saved;
# a stored Prompts colour still starts as 0x3F; a read-only copy and a copy in
# a read-only directory show the error with its code and stay as they were.
E2E_NAME=savesetup
. "$(dirname "$0")/lib.bash" || exit 1
[ -n "${E2E_TMP:-}" ] && [ -d "$E2E_TMP" ] || { echo "no scratch directory" >&2; exit 1; }

BIN=$(realpath "${SKELVN_BIN:?SKELVN_BIN not set}")
ORIG="$E2E_TMP/original"
cp "$BIN" "$ORIG"

# The delivered record: check mode, the seven characters, the nine colours
# and the first file name.
RECORD='\x01\xfa\xb3\x20\xdb\x3b\x25\x2a\x07\x70\x3f\x1f\x0f\x1f\x07\x70\x0f\x0aQUOTES\.DAT'
record_offsets() { LC_ALL=C grep -obUaPz "$RECORD" "$1" | tr '\0\n' '\n_' | cut -d: -f1; }
[ "$(record_offsets "$ORIG" | wc -l)" = 1 ] ||
    fail "the delivered record is not in the program file exactly once"
REC=$(record_offsets "$ORIG")

# Bytes of a file as hex, from an offset.
bytes_at() { od -An -tx1 -v -j "$2" -N "$3" "$1" | tr -s ' \n' ' ' | sed 's/^ //; s/ $//'; }

# Every byte that differs from the original lies in the record or in one
# other 81-byte block (the copyright notice).
only_blocks_changed() {
    cmp -l "$ORIG" "$1" | awk -v rec="$REC" '
        { off = $1 - 1
          if (off >= rec && off < rec + 81) next
          if (other == "") other = off
          if (off >= other + 81) { print "byte " off " changed"; bad = 1 } }
        END { exit bad }' || fail "bytes outside the two blocks changed"
    [ "$(stat -c %s "$ORIG")" = "$(stat -c %s "$1")" ] || fail "the file's size changed"
}

# The copies run from the one shell of the test.
start_shell "$E2E_TMP"

# ---- Save Setup right after start, twice in one run -----------------------
mkdir "$E2E_TMP/plain"
COPY="$E2E_TMP/plain/skelvn"
cp "$ORIG" "$COPY"
chmod 0751 "$COPY"
start_copy "$COPY"
send s
wait_for 'Block +\[ █ \]'
save_setup 'Changes written to C:\\.*\\PLAIN\\SKELVN '
cmp -s "$ORIG" "$COPY" || fail "Save Setup right after start changed the program file"
save_setup 'Changes written to C:\\.*\\PLAIN\\SKELVN '
quit_program
cmp -s "$ORIG" "$COPY" || fail "a second Save Setup changed the program file"
[ "$(stat -c %a "$COPY")" = 751 ] || fail "permissions changed to $(stat -c %a "$COPY")"
[ "$(ls -A "$E2E_TMP/plain")" = skelvn ] || fail "files left beside the program: $(ls -A "$E2E_TMP/plain")"

# ---- Changes, saved and restarted --------------------------------------------
start_copy "$COPY"
set_block_to_x
# Copyright is seven lines below Block.
send Down Down Down Down Down Down Down Enter
wait_for 'Enter the copyright notice :'
send -l ' My notice'
send Enter
wait_gone 'Enter the copyright notice'
# Check, two lines further, toggles the stored mode.
send Down Down Enter
wait_for 'Check +SIMPLE'
# F2 toggles the working mode only.
send F2
wait_for 'Clue Checking changed to STRICT'
wait_for 'Check +STRICT'
# Colors (the line above Check), Prompts, one step right: 0x3F becomes 0x30.
send Up Enter
wait_for 'Normal +Reverse +Prompts'
send p
wait_for '─ Colors ─'
send Right Enter
wait_gone '─ Colors ─'
send Escape
wait_gone 'Normal +Reverse +Prompts'
save_setup 'Changes written to C:\\'
quit_program

only_blocks_changed "$COPY"
[ "$(bytes_at "$COPY" "$REC" 17)" = "00 fa b3 20 58 3b 25 2a 07 70 30 1f 0f 1f 07 70 0f" ] ||
    fail "record bytes: $(bytes_at "$COPY" "$REC" 17)"
LC_ALL=C grep -qaPz '\x0a My notice' "$COPY" || fail "the copyright notice was not stored"
[ "$(stat -c %a "$COPY")" = 751 ] || fail "permissions changed"

start_copy "$COPY"
send s
wait_for 'Block +\[ X \]'
expect_row 16 'Check +SIMPLE'
send b
wait_for 'Press block character:  \(X\)'
# Prompts start in 0x3F (bright white on cyan) whatever the record holds.
screen_colours | sed -n 25p | grep -q $'^\e\\[97m\e\\[46mPress block character:' ||
    fail "prompt colours: $(screen_colours | sed -n 25p | cat -v)"
send Escape
wait_gone 'Press block character:'
quit_program

# ---- A read-only program file, and one in a read-only directory --------------
mkdir "$E2E_TMP/rofile" "$E2E_TMP/rodir"
cp "$ORIG" "$E2E_TMP/rofile/skelvn"
chmod 0555 "$E2E_TMP/rofile/skelvn"
cp "$ORIG" "$E2E_TMP/rodir/skelvn"
chmod 0755 "$E2E_TMP/rodir/skelvn"
chmod 0555 "$E2E_TMP/rodir"
for dir in rofile rodir; do
    start_copy "$E2E_TMP/$dir/skelvn"
    set_block_to_x
    save_setup 'I/O Error writing executable file : 5  '
    quit_program
    cmp -s "$ORIG" "$E2E_TMP/$dir/skelvn" || fail "$dir: the program file changed"
    [ "$(ls -A "$E2E_TMP/$dir")" = skelvn ] || fail "$dir: files left: $(ls -A "$E2E_TMP/$dir")"
done
chmod 0755 "$E2E_TMP/rodir"
echo "SaveSetup: passed"
