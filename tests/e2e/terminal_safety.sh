#!/usr/bin/env bash
# The real program in tmux leaves the terminal as it found it, however it
# ends: eXit, SIGTERM, SIGHUP, and a fatal fault (SIGSEGV, SIGABRT). After
# each end the shell's screen is back (the alternate screen is left), the
# cursor is visible, the keypad and mouse modes are off and the line modes
# (icanon echo isig ixon) are on again. A window smaller than 80x25 shows a
# notice and the screen comes back when it is large enough; Ctrl-C, Ctrl-S,
# Ctrl-Z and Ctrl-\ reach the program as keys, never as signals or flow control.
E2E_NAME=terminal
. "$(dirname "$0")/lib.bash"

base_sock=$E2E_SOCK
tm() { tmux -L "$E2E_SOCK" "$@"; }
pane() { tm display-message -p -t e2e "$1"; }

# The program's process: the grandchild of the pane's shell (through run.sh)
# whose executable is the program.
program_pid() {
    local pid child i
    for ((i = 0; i < 100; i++)); do
        for child in $(pgrep -P "$(pane '#{pane_pid}')"); do
            for pid in $(pgrep -P "$child"); do
                [ "$(readlink "/proc/$pid/exe")" = "$(readlink -f "$SKELVN_BIN")" ] && {
                    echo "$pid"
                    return
                }
            done
        done
        sleep 0.05
    done
    fail "the program's process was not found"
}

write_run_script

# Starts the program after a marker line; it ends by printing its exit status
# and the line modes of the terminal it left.
run_program() {
    local marker=$1
    E2E_SOCK="$base_sock-$marker" # a tmux server of its own for each case
    start_shell "$E2E_TMP"
    send_line "clear; echo $marker"
    wait_for "^$marker\$"
    send_line "sh $E2E_TMP/run.sh"
    wait_for 'Press any key to continue'
    [ "$(pane '#{alternate_on}')" = 1 ] || fail "the program does not use the alternate screen"
    send Space
    wait_for '^Quote    Columns    Editor    Make'
}

# Checks the shell's terminal after the program ended with the given status
# (a pattern: the status of a fatal signal depends on the sanitizer).
terminal_restored() {
    local marker=$1 status=$2
    wait_for "^EXIT=$status\$"
    wait_for 'MODES-END'
    # (A sanitizer's report after a fault may scroll the marker away.)
    screen_text | grep -q -e "^$marker\$" -e '^SUMMARY: ' || fail "the shell's screen did not come back"
    screen_text | grep -q 'Quote    Columns' && fail "the program's screen is still shown"
    [ "$(pane '#{alternate_on}')" = 0 ] || fail "the alternate screen is still on"
    [ "$(pane '#{cursor_flag}')" = 1 ] || fail "the cursor is still hidden"
    [ "$(pane '#{keypad_cursor_flag}#{keypad_flag}')" = 00 ] || fail "keypad mode is still on"
    [ "$(pane '#{mouse_any_flag}')" = 0 ] || fail "mouse reporting is still on"
    screen_text | grep -q '^echo icanon isig ixon MODES-END' ||
        fail "line modes not restored: $(screen_text | grep MODES-END)"
    # The shell still takes typed lines as it did before.
    send_line "echo typed-after-$marker"
    wait_for "^typed-after-$marker\$"
    tm kill-server
}

# Turns the Info pages from page $1 to the end (each page waits for its key;
# keys typed ahead are not kept).
close_info() {
    local pages=('with the comment character' 'the user char \(\*\)' 'number \(59\)'
        'Skelvane, the scrambled') n
    for ((n = $1; n <= 4; n++)); do
        send Space
        wait_for "${pages[n - 1]}"
    done
    send Space
    wait_gone '< Program Info >'
}

# ---- eXit ---------------------------------------------------------------------
run_program after-exit
send x
terminal_restored after-exit 0

# ---- Ending signals ---------------------------------------------------------------
run_program after-term
kill -TERM "$(program_pid)"
terminal_restored after-term 143

run_program after-hup
kill -HUP "$(program_pid)"
terminal_restored after-hup 129

# ---- Fatal faults: the terminal first, then the report and a failing status --------
run_program after-segv
kill -SEGV "$(program_pid)"
terminal_restored after-segv '(1|139)'

run_program after-abort
kill -ABRT "$(program_pid)"
terminal_restored after-abort '(1|134)'

# ---- A small window, then large enough again --------------------------------------
run_program after-resize
send i
wait_for '< Program Info >'
tm resize-window -t e2e -x 70 -y 20
wait_for 'Please enlarge this window to 80 x 25, or press Ctrl-C to quit\.'
screen_text | grep -q 'Program Info' && fail "the screen is drawn into a window too small for it"
tm resize-window -t e2e -x 79 -y 30
wait_for 'Please enlarge this window to 80 x 25, or press Ctrl-C to quit\.'
# A key typed while the window is too small answers nothing unseen.
send_read Space
tm resize-window -t e2e -x 80 -y 25
wait_for '< Program Info >'
expect_row 7 'Program SKELVN\.EXE makes a type of word game'
expect_row 1 '^ << SKELVANE PUZZLE MAKER >>'
# Larger than needed: the screen sits at the top left, and keys still work.
tm resize-window -t e2e -x 100 -y 30
wait_for '^ << SKELVANE PUZZLE MAKER >>'
send Space
wait_for 'with the comment character'
tm resize-window -t e2e -x 80 -y 25
close_info 2
send x
terminal_restored after-resize 0

# ---- Ctrl keys are keys ---------------------------------------------------------------
run_program after-ctrl
pid=$(program_pid)
for key in C-c C-s C-z 'C-\'; do
    send "$key"
    # Still running, not stopped, and its screen output not held back: the
    # next key opens the Info window and the window shows.
    kill -0 "$pid" 2>/dev/null || fail "$key ended the program"
    state=$(awk '{print $3}' "/proc/$pid/stat")
    [ "$state" != T ] || fail "$key stopped the program"
    send i
    wait_for 'Program SKELVN\.EXE makes'
    close_info 1
done
screen_text | grep -q '^EXIT=' && fail "the program ended on a Ctrl key"
send x
terminal_restored after-ctrl 0

echo "terminal safety: passed"
