#!/usr/bin/env bash
# The Quote command with the directory picker: Esc at the file name opens the
# listing, Enter walks into a subdirectory, Enter on the quote file reads it
# and its quotes are listed.
E2E_NAME=pick
. "$(dirname "$0")/lib.bash"

mkdir -p "$E2E_TMP/QUOTES"
printf '* Title one\r\n%% Author one\r\nFIRST QUOTE TEXT HERE.\r\n\r\n* Title two\r\nSECOND QUOTE LINE.\r\n\r\n' \
    >"$E2E_TMP/QUOTES/MY.QUO"
echo other >"$E2E_TMP/ZZZ.TXT"

start_shell "$E2E_TMP"
send_line "TERM=xterm-256color '$(realpath "$SKELVN_BIN")'"
wait_for 'Press any key to continue'
send x
wait_for 'Quote    Columns'
send Enter
wait_for 'Quote file : '
send Escape
# The listing of the start directory: parent, the subdirectory, the file.
wait_for '<QUOTES>'
wait_for 'ZZZ\.TXT'
send Down Enter
wait_for 'MY\.QUO'
# Inside QUOTES: the panel below names the entry (drawn after the list).
wait_for '\\QUOTES\\<\.\.>'
send Down
wait_for '\\QUOTES\\MY\.QUO'
send Enter
wait_for 'Which quote:'
wait_for ' 1 FIRST QUOTE TEXT HERE\.'
wait_for ' 2 SECOND QUOTE LINE\.'
screen_text | grep -qF 'ZZZ.TXT' && fail "the listing was not closed"
echo "ok"
