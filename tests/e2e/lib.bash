# Shared helpers of the end-to-end tests: a detached tmux server of its own,
# an 80x25 window running a command, keys sent with send-keys, and waiting
# for expected text in capture-pane (never a fixed sleep).
# Source it; set E2E_NAME first. Needs SKELVN_BIN (the program under test).

set -u
E2E_SOCK="skelvn-e2e-${E2E_NAME:-test}-$$"
# A scratch directory whose name is valid as 8.3: it needs no short alias, so
# other tests adding and removing entries beside it cannot shift its DOS name.
E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/XXXXXXXX")
# The private state folder of the programs (the recovery files' log) stays here.
export XDG_STATE_HOME="$E2E_TMP/.state"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
# Every process the test starts carries this tag in its environment, so that
# one still running at the end (an orphan whose terminal is gone) is found.
E2E_TAG="$E2E_SOCK-$RANDOM$RANDOM"
export SKELVN_E2E_TAG=$E2E_TAG

# The pids of this user's processes that carry the test's tag (the test's
# own shell does not: it was started before the tag was set).
e2e_tagged() {
    local p entry
    for p in /proc/[0-9]*; do
        [ -O "$p" ] || continue
        while IFS= read -r -d '' entry; do
            if [ "$entry" = "SKELVN_E2E_TAG=$E2E_TAG" ]; then
                echo "${p#/proc/}"
                break
            fi
        done 2>/dev/null <"$p/environ"
    done
}

# Ends the tmux server, the print server and the scratch directory; then
# every process the test started must end within 30 seconds (a sanitized
# program's leak check at exit takes a moment, and many seconds on a machine
# loaded by a parallel test run): one that outlives the test is killed and
# fails it. E2E_GRACE (tenths of a second) changes the wait; E2E_KEEP_LEFT=1
# leaves such a process running, to look at it.
e2e_cleanup() {
    tmux -L "$E2E_SOCK" kill-server >/dev/null 2>&1 || true
    [ -n "${E2E_CUPS:-}" ] && bash "$SKELVN_SOURCE_DIR/tests/support/cups-scheduler.sh" stop "$E2E_CUPS"
    rm -rf "$E2E_TMP"
    local left="" try p
    for try in $(seq 1 ${E2E_GRACE:-300}); do
        left=$(e2e_tagged)
        [ -z "$left" ] && return
        sleep 0.1
    done
    echo "FAIL: processes the test started outlived it:" >&2
    for p in $left; do
        echo "  $p $(tr '\0' ' ' <"/proc/$p/cmdline" 2>/dev/null)" >&2
    done
    # shellcheck disable=SC2086
    [ -n "${E2E_KEEP_LEFT:-}" ] || kill -KILL $left 2>/dev/null
    exit 1
}
trap e2e_cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    echo "---- screen ----" >&2
    tmux -L "$E2E_SOCK" capture-pane -p -t e2e >&2 2>/dev/null || true
    exit 1
}

# tmux_new ARGS...: new-session on this test's server. A server told to end a
# moment ago (kill-server, or its last session killed) may still be going
# away, and a client that reaches it then fails ("server exited
# unexpectedly"): the session is asked for again, a few times.
tmux_new() {
    local try
    for try in 1 2 3 4 5 6 7 8; do
        tmux -L "$E2E_SOCK" -f /dev/null new-session "$@" 2>/dev/null && return 0
        tmux -L "$E2E_SOCK" has-session -t e2e 2>/dev/null && return 0
        sleep 0.25
    done
    return 1
}

# Starts a shell in an 80x25 window (working directory $1), ready for commands.
start_shell() {
    local dir=$1
    tmux_new -d -s e2e -x 80 -y 25 -c "$dir" \
        "env -u TMUX TERM=tmux-256color LANG=C.UTF-8 PS1='$ ' bash --norc --noprofile" ||
        fail "tmux did not start"
    tmux -L "$E2E_SOCK" set-option -t e2e -g status off >/dev/null
    wait_for '\$' 10
}

# Starts the program (with arguments) in a fresh 80x25 window in directory $1.
start_program() {
    local dir=$1
    shift
    start_shell "$dir"
    send_line "$SKELVN_BIN $*; echo EXIT=\$?"
}

# Starts the program as start_program does and passes its title screen, up
# to the main menu.
start_at_menu() {
    start_program "$@"
    wait_for 'Press any key to continue'
    send Space
    wait_for '^Quote    Columns'
}

# From the main menu: the editor, F4, and the file name $1 typed in.
edit_by_name() {
    send e
    wait_for '<F4> New File'
    send F4
    wait_for 'Enter file name to edit:'
    send -l "$1"
    send Enter
}

# From the editor: F10 and Enter to its exit question, back to the main menu.
leave_editor() {
    send F10
    wait_for 'Exit from Editor\?'
    send Enter
    wait_for '^Quote    Columns'
}

screen_text() { tmux -L "$E2E_SOCK" capture-pane -p -t e2e; }
screen_colours() { tmux -L "$E2E_SOCK" capture-pane -p -e -t e2e; }

# Waits until the screen shows text matching the extended regular expression.
wait_for() {
    local pattern=$1 timeout=${2:-10} i
    for ((i = 0; i < timeout * 20; i++)); do
        screen_text | grep -E -q -- "$pattern" && return 0
        sleep 0.05
    done
    fail "timed out waiting for /$pattern/"
}

# Waits until the text no longer shows.
wait_gone() {
    local pattern=$1 timeout=${2:-10} i
    for ((i = 0; i < timeout * 20; i++)); do
        screen_text | grep -E -q -- "$pattern" || return 0
        sleep 0.05
    done
    fail "timed out waiting for /$pattern/ to go"
}

# Text of one screen row (1-based).
row() { screen_text | sed -n "${1}p"; }

send() { tmux -L "$E2E_SOCK" send-keys -t e2e "$@"; }

# The pid of the program under test that this test started ("" when none).
program_pid() {
    local p bin
    bin=$(readlink -f "$SKELVN_BIN")
    for p in $(e2e_tagged); do
        [ "$(readlink "/proc/$p/exe" 2>/dev/null)" = "$bin" ] && echo "$p" && return
    done
}
# send_read KEYS...: sends keys and waits until the program has read them
# from its terminal (its count of bytes read grows), so that a check that
# they did nothing follows a key that was surely taken.
send_read() {
    local pid before try now
    pid=$(program_pid)
    [ -n "$pid" ] || fail "the program is not running"
    before=$(sed -n 's/^rchar: //p' "/proc/$pid/io")
    send "$@"
    for try in $(seq 1 200); do
        now=$(sed -n 's/^rchar: //p' "/proc/$pid/io" 2>/dev/null)
        [ -n "$now" ] && [ "$now" -gt "$before" ] && return 0
        sleep 0.05
    done
    fail "the program did not read the keys $*"
}
send_line() { tmux -L "$E2E_SOCK" send-keys -t e2e -l "$1" && send Enter; }

expect_row() {
    local n=$1 pattern=$2
    row "$n" | grep -E -q -- "$pattern" || fail "row $n does not match /$pattern/: '$(row "$n")'"
}

# ---- Copies of the program, as the Save Setup tests run them ---------------
# Each run of a copy ends with its own exit mark, EXIT<n>=<code>.
RUN=0

# Starts the program file $1 in its own directory from the shell started with
# start_shell (with the shell prefix $2, such as limits) and passes the title
# screen.
start_copy() {
    RUN=$((RUN + 1))
    send_line "clear; cd '$(dirname "$1")' && ( ${2:-} exec '$1' ); echo EXIT$RUN=\$?"
    wait_for 'Press any key to continue'
    send Space
    wait_for '^Quote +Columns +Editor'
}

# Opens the Settings submenu (Block still the delivered one) and sets Block to X.
set_block_to_x() {
    send s
    wait_for 'Block +\[ █ \]'
    send b
    wait_for 'Press block character:'
    send x
    wait_for 'Block +\[ X \]'
}

# Save Setup from the open Settings submenu; waits for the message $1 and
# passes it.
save_setup() {
    send p
    wait_for "$1"
    send Space
    wait_gone "$1"
}

# Closes the Settings submenu and leaves the program.
quit_program() {
    send Escape
    wait_gone 'Save Setup'
    send x
    wait_for "^EXIT$RUN=0"
}

# ---- A private print server, as the print tests use it ---------------------
# Starts a CUPS scheduler of the test's own with the queue $1, the default
# destination, and exports CUPS_SERVER for the programs started after it; the
# scheduler is stopped when the test ends. Each job's data is a d* file in
# $E2E_CUPS/spool.
start_print_server() {
    E2E_CUPS="$E2E_TMP/cups"
    local port code=0
    port=$(bash "$SKELVN_SOURCE_DIR/tests/support/cups-scheduler.sh" start "$E2E_CUPS" "$1") ||
        code=$?
    ((code == 77)) && exit 77
    ((code == 0)) || fail "the print scheduler did not start"
    export CUPS_SERVER=127.0.0.1:$port
    unset SKELVN_LPT1 SKELVN_LPT2 SKELVN_LPT3
}

# Runs a CUPS administration command on the test's scheduler.
print_admin() { PATH=/usr/sbin:$PATH "$@" >/dev/null || fail "$* failed"; }

# Waits until the scheduler holds $1 jobs; prints the text of the last one
# (pdftotext -layout), with the blanks and line ends taken out when $2 is
# "letters".
wait_for_job() {
    local want=$1 i jobs=()
    for ((i = 0; i < 200; i++)); do
        mapfile -t jobs < <(ls "$E2E_CUPS"/spool/d* 2>/dev/null | sort)
        ((${#jobs[@]} >= want)) && break
        sleep 0.05
    done
    ((${#jobs[@]} == want)) || fail "${#jobs[@]} print jobs, expected $want"
    if [ "${2:-}" = letters ]; then
        pdftotext -layout "${jobs[want - 1]}" - | sed 's/[ │]//g' | tr -d '\n\f'
    else
        pdftotext -layout "${jobs[want - 1]}" -
    fi
}

# From the main menu: Quote with the offered file name and the first quote.
read_first_quote() {
    send q
    wait_for 'Quote file : .*QUOTES\.DAT'
    send Enter
    wait_for '^Which quote: '
    send Enter
    wait_for '^Quote    Columns'
}

# From the main menu: Columns narrowed from 60 to 18 columns, then Make, up
# to its question (waiting at most $1 seconds for it, 10 by default).
columns_18_and_make() {
    send c
    wait_for 'to change size, <CR> to accept'
    for _ in $(seq 1 42); do send Left; done
    wait_for 'to accept\. Press ESC for manual entry +18$'
    send Enter
    wait_for '^Quote    Columns'
    send m
    wait_for 'Accept this puzzle\?  \[Y\]' "${1:-10}"
}

# Writes $E2E_TMP/run.sh: runs the program, then prints its exit status
# (EXIT=N) and the line modes of the terminal it left, up to MODES-END.
write_run_script() {
    cat >"$E2E_TMP/run.sh" <<END
"$SKELVN_BIN"
echo EXIT=\$?
stty -a | tr ' ;' '\n\n' | grep -E '^-?(icanon|echo|isig|ixon)\$' | sort | tr '\n' ' '
echo MODES-END
END
}
