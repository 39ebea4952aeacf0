#!/usr/bin/env bash
# A terminal smaller than 80x25 at start (80x24, the default of many): tmux
# does not honour the request to grow, so the notice shows with its hint;
# Ctrl-C then ends the program with exit code 0 and the terminal restored,
# and only while the notice shows (once the window is large enough, Ctrl-C is
# a key again). A narrow window gets the notice in wrapped words. And the
# cursor: a steady block (DECSCUSR 2) for overwrite, the terminal's default
# style (0) for insert and again at exit. A dumb or unknown TERM is told as
# such, not as a size.
E2E_NAME=smallterminal
. "$(dirname "$0")/lib.bash"

tm() { tmux -L "$E2E_SOCK" "$@"; }
NOTICE='Please enlarge this window to 80 x 25, or press Ctrl-C to quit\.'

write_run_script

# Starts a shell in a window of $1 columns by $2 rows and the program in it,
# its output bytes copied to $E2E_TMP/bytes.
start_small() {
    tm kill-server >/dev/null 2>&1
    rm -f "$E2E_TMP/bytes"
    tmux_new -d -s e2e -x "$1" -y "$2" -c "$E2E_TMP" \
        "env -u TMUX TERM=tmux-256color LANG=C.UTF-8 PS1='$ ' bash --norc --noprofile" ||
        fail "tmux did not start"
    tm set-option -t e2e -g status off >/dev/null
    wait_for '\$' 10
    send_line "clear"
    tm pipe-pane -t e2e -o "cat >>'$E2E_TMP/bytes'"
    send_line "sh $E2E_TMP/run.sh"
}

# ---- 80x24: the notice, and Ctrl-C quits ----------------------------------------------
start_small 80 24
wait_for "^$NOTICE\$"
screen_text | grep -q 'SKELVANE' && fail "the program's screen is drawn into 24 rows"
grep -q $'\e\\[8;25;80t' "$E2E_TMP/bytes" || fail "the terminal was not asked to become 80x25"
send C-c
wait_for '^EXIT=0$'
wait_for 'MODES-END'
screen_text | grep -q '^echo icanon isig ixon MODES-END' ||
    fail "line modes not restored: $(screen_text | grep MODES-END)"
screen_text | grep -q 'enlarge' && fail "the notice is still shown after quitting"

# ---- 80x24, then large enough: the program, and Ctrl-C is a key ----------------------
start_small 80 24
wait_for "^$NOTICE\$"
send_read Space # answers nothing unseen
tm resize-window -t e2e -x 80 -y 25
wait_for 'Press any key to continue'
send C-c # passes the title screen like any key
wait_for '^Quote    Columns    Editor'
screen_text | grep -q '^EXIT=' && fail "Ctrl-C ended the program while the screen was shown"

# The last cursor style the program asked for, and a wait for one.
last_style() { grep -ao $'\e\\[[0-6] q' "$E2E_TMP/bytes" | tail -1; }
wait_style() {
    for _ in $(seq 1 100); do
        [ "$(last_style)" = "$1" ] && return 0
        sleep 0.05
    done
    return 1
}
# Insert, then overwrite in the quote file field: default style, then a steady block.
send q
wait_for 'Quote file : '
wait_style $'\e[0 q' || fail "the field in insert mode did not have the default cursor"
send IC
wait_style $'\e[2 q' || fail "overwrite mode did not ask for a steady block cursor"
# Esc leaves the field for the directory picker, Esc again leaves that.
for _ in $(seq 1 20); do
    screen_text | grep -q '^Quote    Columns    Editor' && break
    send Escape
    sleep 0.2
done
send x
wait_for '^EXIT=0$'
wait_for 'MODES-END'
last=$(last_style)
[ "$last" = $'\e[0 q' ] || fail "the cursor style was not given back at exit (last: ${last:1})"

# ---- A narrow window: the notice wrapped by words -------------------------------------
start_small 40 10
wait_for '^Please enlarge this window to 80 x 25,$'
expect_row 2 '^or press Ctrl-C to quit\.$'
send C-c
wait_for '^EXIT=0$'

# ---- A terminal type that cannot show the screen: a message of its own --------------
start_small 80 25
wait_for 'Press any key to continue'
send Space
wait_for '^Quote    Columns    Editor'
send x
wait_for '^EXIT=0$'
send_line "clear; TERM=dumb '$SKELVN_BIN'; echo DUMB=\$?"
wait_for '^DUMB='
expect_row 1 '^skelvn: the terminal type TERM=dumb cannot place the cursor; run skelvn in a'
wait_for '^DUMB=1$'
send_line "clear; TERM=no-such-term '$SKELVN_BIN'; echo UNKNOWN=\$?"
wait_for '^UNKNOWN='
expect_row 1 '^skelvn: the terminal type TERM=no-such-term is unknown here; set TERM to one'
wait_for '^UNKNOWN=1$'
screen_text | grep -q 'at least 80x25' && fail "a terminal type problem was told as a size"
echo "PASS"
