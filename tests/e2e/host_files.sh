#!/usr/bin/env bash
# The program on the Linux file system, on a scratch tree: the editor's save
# and File's overwrite keep the user's host file (its name, mode and link),
# under a file-size limit and on a full file system nothing is lost and the
# terminal comes back, a deleted working directory stops both programs, and
# skelvn-batch will not write its output over its own quote file.
E2E_NAME=host_files
. "$(dirname "$0")/lib.bash"
BATCH="${SKELVN_BUILD_DIR:?}/skelvn-batch"
T=$E2E_TMP

# Waits until a host file holds exactly the bytes of another.
wait_same() {
    local i
    for ((i = 0; i < 200; i++)); do
        cmp -s "$1" "$2" && return 0
        sleep 0.05
    done
    fail "$2 does not hold what $1 holds"
}
mode_of() { stat -c %a "$1"; }
# The hidden entries of a directory: a work file left behind shows here.
hidden_in() { find "$1" -maxdepth 1 -name '.*' ! -name . | wc -l; }

# After a save that failed: leaves the editor without saving and ends the
# program, whose exit the shell reports as EXIT$1.
leave_unsaved_and_exit() {
    send Space
    send F10
    wait_for 'File modified'
    send n
    wait_for 'Exit from Editor\?'
    send Enter
    wait_for '^Quote    Columns    Editor'
    send x
    wait_for "^EXIT$1=0"
}

cp "$SKELVN_SOURCE_DIR/data/QUOTES.DAT" "$T/QUOTES.DAT"
printf 'old notes\r\n' >"$T/notes.txt"
chmod 600 "$T/notes.txt"
mkdir "$T/real"
printf 'linked text\r\n' >"$T/real/target.txt"
ln -s real/target.txt "$T/link.txt"

# Opens a file in the editor by F4 and types a line at its top.
edit_with_f4() {
    send F4
    wait_for '^Enter file name to edit:'
    send -l "$1"
    send Enter
    wait_for "Line 1 +Col 1 .*\\\\$2"
    send -l "$3"
}

# ---- The editor's save: a mode-600 file and a symbolic link ------------------
start_at_menu "$T"
wait_for '^Quote    Columns    Editor'
send e
wait_for '<F2> Save'
edit_with_f4 notes.txt 'NOTES\.TXT' 'new '
send F2
printf 'new old notes\r\n\x1a' >"$T/expect-notes"
wait_same "$T/expect-notes" "$T/notes.txt"
[ "$(mode_of "$T/notes.txt")" = 600 ] || fail "notes.txt came back mode $(mode_of "$T/notes.txt")"
printf 'old notes\r\n' >"$T/expect-bak"
cmp -s "$T/expect-bak" "$T/notes.bak" || fail "notes.bak does not hold the old text"
[ "$(mode_of "$T/notes.bak")" = 600 ] || fail "the backup is readable by others"
[ -e "$T/NOTES.TXT" ] && fail "an upper-case NOTES.TXT appeared beside notes.txt"

edit_with_f4 link.txt 'LINK\.TXT' 'edited '
send F2
printf 'edited linked text\r\n\x1a' >"$T/expect-link"
wait_same "$T/expect-link" "$T/real/target.txt"
[ -L "$T/link.txt" ] || fail "link.txt is no longer a symbolic link"
send F10
wait_for 'Exit from Editor\?'
send Enter
wait_for '^Quote    Columns    Editor'

# ---- File's overwrite: a mode-640 file and a link ----------------------------
send q
wait_for 'Quote file : .*QUOTES\.DAT'
send Enter
wait_for 'Press any key to continue'
send Space
wait_for '^Which quote: '
send BSpace
send 3
send Enter
wait_for '^Quote    Columns'
columns_18_and_make 30
send y
wait_for '^Quote    Columns'

# Writes the puzzle with File under the name $1; $2 answers the append question.
file_command() {
    send f
    wait_for 'Puzzle file : '
    send C-y
    send -l "$1"
    send Enter
    if [ -n "$2" ]; then
        wait_for '<A>ppend or <O>verwrite \?'
        send "$2"
    fi
    wait_for 'Write KEY with puzzle\?'
    send n
    wait_for '<F2> Save'
    send F10
    wait_for 'Exit from Editor\?'
    send Enter
    wait_for '^Quote    Columns'
}
file_command fresh.txt ''
printf 'old puzzle\r\n' >"$T/puz640.txt"
chmod 640 "$T/puz640.txt"
printf 'old linked puzzle\r\n' >"$T/real/puzzle.txt"
ln -s real/puzzle.txt "$T/puzlink.txt"
file_command puz640.txt o
wait_same "$T/FRESH.TXT" "$T/puz640.txt"
[ "$(mode_of "$T/puz640.txt")" = 640 ] || fail "puz640.txt came back mode $(mode_of "$T/puz640.txt")"
file_command puzlink.txt o
wait_same "$T/FRESH.TXT" "$T/real/puzzle.txt"
[ -L "$T/puzlink.txt" ] || fail "puzlink.txt is no longer a symbolic link"
# Append writes through the link as well.
file_command puzlink.txt a
[ "$(stat -c %s "$T/real/puzzle.txt")" -gt "$(stat -c %s "$T/FRESH.TXT")" ] ||
    fail "append did not reach the link's target"
[ -L "$T/puzlink.txt" ] || fail "append replaced the link"
[ "$(hidden_in "$T")" = 0 ] || fail "work files were left: $(ls -A "$T")"
send x
wait_for '^EXIT=0'

# ---- A file-size limit: the save fails, the old file and the terminal stay ---
head -c 3000 "$SKELVN_SOURCE_DIR/data/QUOTES.DAT" >"$T/big.txt"
cp "$T/big.txt" "$T/big.orig"
send_line "clear; ( ulimit -f 2; exec $SKELVN_BIN ); echo EXIT2=\$?"
wait_for 'Press any key to continue'
send Space
wait_for '^Quote    Columns    Editor'
send e
wait_for '<F2> Save'
edit_with_f4 big.txt 'BIG\.TXT' "$(printf 'x%.0s' {1..100})"
send F2
wait_for 'Error while writing output to .*BIG\.TXT'
cmp -s "$T/big.orig" "$T/big.txt" || fail "the failed save changed big.txt"
[ "$(hidden_in "$T")" = 0 ] || fail "the failed save left a work file: $(ls -A "$T")"
leave_unsaved_and_exit 2
wait_gone '^Quote    Columns'

# ---- A small file system that is full ---------------------------------------
mkdir "$T/full"
if mount -t tmpfs -o size=64k tmpfs "$T/full" 2>/dev/null; then
    trap 'umount "$T/full" 2>/dev/null; e2e_cleanup' EXIT
    printf 'small text\r\n' >"$T/full/small.txt"
    cp "$T/full/small.txt" "$T/small.orig"
    head -c 1M /dev/zero >"$T/full/filler" 2>/dev/null
    send_line "clear; cd '$T/full' && $SKELVN_BIN; echo EXIT3=\$?"
    wait_for 'Press any key to continue'
    send Space
    wait_for '^Quote    Columns    Editor'
    send e
    wait_for '<F2> Save'
    edit_with_f4 small.txt 'SMALL\.TXT' "$(printf 'y%.0s' {1..200})"
    send F2
    wait_for 'Error while writing output to .*SMALL\.TXT'
    cmp -s "$T/small.orig" "$T/full/small.txt" || fail "the failed save changed small.txt"
    cmp -s "$T/small.orig" "$T/full/small.bak" || fail "the full disk got no backup"
    [ "$(hidden_in "$T/full")" = 0 ] || fail "the full disk holds a work file: $(ls -A "$T/full")"
    leave_unsaved_and_exit 3
    send_line "cd '$T'"
    umount "$T/full"
else
    echo "host files: no tmpfs mount here, the full file system is left out"
fi

# ---- Aliases stay put: erase the first of five long names, pick the fourth ---
mkdir "$T/long"
for n in 1 2 3 4 5; do printf 'Quote from file %s\r\n\r\n' $n >"$T/long/longname$n.txt"; done
send_line "clear; cd '$T/long' && $SKELVN_BIN; echo EXIT6=\$?"
wait_for 'Press any key to continue'
send Space
wait_for '^Quote    Columns    Editor'
send q
wait_for 'Quote file : '
send Escape
wait_for 'LONGNA~5\.TXT'
send Down
send M-e
wait_for 'Erase LONGNA~1\.TXT\?'
send y
wait_gone 'Are you sure'
send Down Down Down
wait_for 'LONGNA~4\.TXT +21 bytes'
send Enter
wait_for '^ 1 Quote from file 4'
wait_for '^Which quote: '
[ -e "$T/long/longname1.txt" ] && fail "longname1.txt was not erased"
[ "$(ls "$T/long" | wc -l)" = 4 ] || fail "other files went: $(ls "$T/long")"
send Enter
wait_for '^Quote    Columns    Editor'
send x
wait_for '^EXIT6=0'
send_line "cd '$T'"

# ---- A working directory that is gone ----------------------------------------
mkdir "$T/gone"
send_line "clear; cd '$T/gone' && echo IN-GONE"
wait_for '^IN-GONE' # the shell is in it before it goes
rmdir "$T/gone"
send_line "$SKELVN_BIN; echo EXIT4=\$?"
wait_for '^EXIT4=1'
wait_for '^skelvn: the working directory cannot be found'
send_line "$BATCH x.dat; echo EXIT5=\$?"
wait_for '^EXIT5=1'
wait_for '^skelvn-batch: the working directory cannot be found'
# A working directory whose path is longer than the system takes (25 levels
# of 200 characters), reached step by step.
deep=$(printf 'd%.0s' {1..200})
send_line "clear; cd '$T'; for i in \$(seq 1 25); do mkdir $deep && cd $deep; done; $SKELVN_BIN; echo EXIT7=\$?"
wait_for '^EXIT7=1' 20
wait_for '^skelvn: the working directory.s path is longer than the system allows'
send_line "cd '$T'"

# ---- skelvn-batch -o onto its own quote file ---------------------------------
cp "$T/QUOTES.DAT" "$T/mine.dat"
code=0
"$BATCH" "$T/mine.dat" -q 3 -w 20 --seed 1 -o "$T/mine.dat" 2>"$T/err" || code=$?
[ "$code" = 2 ] || fail "-o onto the input gave exit $code"
grep -q 'is the quote file itself' "$T/err" || fail "-o onto the input: $(cat "$T/err")"
cmp -s "$T/QUOTES.DAT" "$T/mine.dat" || fail "-o onto the input changed it"
ln -s mine.dat "$T/mylink.dat"
"$BATCH" "$T/mine.dat" -q 3 -w 20 --seed 1 -o "$T/mylink.dat" 2>/dev/null && fail "-o through a link onto the input"
cmp -s "$T/QUOTES.DAT" "$T/mine.dat" || fail "-o through a link changed the input"
echo "host files: passed"
