#!/usr/bin/env bash
# Esc stops a long quote-file read also when another key was typed first:
# Enter while a 20 GB sparse file is read, then Esc, and the reading stops
# at once with the quotes read so far (none), instead of running on to the
# file's end.
E2E_NAME=quotereadstop
. "$(dirname "$0")/lib.bash"

truncate -s 20G "$E2E_TMP/HUGE.DAT" || fail "no sparse file"
start_at_menu "$E2E_TMP" HUGE.DAT
send q
wait_for 'Quote file : C:.*\\HUGE\.DAT'
send Enter
wait_for 'Reading file .*HUGE\.DAT \.\.\. Esc stops the reading'
send Enter # the reading's watch takes it and keeps it for what follows
send Escape
wait_for 'Reading of .*HUGE\.DAT stopped: the quotes read so far are kept' 4
send Space
wait_for '^Which quote: '
send Escape
wait_for '^Quote    Columns'
send x
wait_for '^EXIT=0'
echo "PASS"
