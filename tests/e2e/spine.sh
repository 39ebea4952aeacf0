#!/usr/bin/env bash
# The real program in tmux: title screen, menu bar and help line, a refusal,
# the five information pages, eXit, and the shell's screen given back.
E2E_NAME=spine
. "$(dirname "$0")/lib.bash"

start_shell "$SKELVN_SOURCE_DIR/data"
send_line "echo before-the-program"
wait_for '^before-the-program'
send_line "$SKELVN_BIN; echo EXIT=\$?"

wait_for '«« SKELVANE »»'
wait_for 'Press any key to continue'
expect_row 1 '^ << SKELVANE PUZZLE MAKER >>'
expect_row 12 'Scrambled Quotation Puzzle Maker'
send Space
wait_for '^Quote    Columns    Editor    Make    Print    File    Settings    Info   eXit'
wait_for 'Use Arrow <←→> keys to select item from menu, <CR> to select\.  F1 ALT-F1'

# Colours: the highlighted bar item black on white, the hot letters bright
# white, the help line bright white on blue.
screen_colours | sed -n 1p | grep -q $'^\e\\[30m\e\\[47mQuote\e\\[37m\e\\[40m    \e\\[97mC' ||
    fail "menu bar colours: $(screen_colours | sed -n 1p | cat -v)"
screen_colours | sed -n 25p | grep -q $'^\e\\[97m\e\\[44m    Use Arrow' ||
    fail "help line colours: $(screen_colours | sed -n 25p | cat -v)"


# Make before Columns is refused; a key dismisses the notice.
send m
wait_for 'You must set COLUMNS before making puzzle\. Press a key to continue\.'
send Space
wait_gone 'You must set COLUMNS'

# Info: five pages, each turned by a key.
send i
wait_for '< Program Info >'
wait_for 'Program SKELVN\.EXE makes a type of word game'
send Space
wait_for 'with the comment character \(default is ";"\)'
send Space
wait_for 'the user char \(\*\) in the first column'
send Space
wait_for 'number \(59\) If you want'
send Space
wait_for 'Skelvane, the scrambled quotation puzzle maker'
send Space
wait_gone '< Program Info >'

# eXit ends the program with exit code 0 and gives the shell's screen back.
send x
wait_for '^EXIT=0'
screen_text | grep -q '^before-the-program' || fail "the shell's screen did not come back"
screen_text | grep -q 'SKELVANE' && fail "the program's screen is still shown"
echo "spine: passed"
