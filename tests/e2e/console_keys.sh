#!/usr/bin/env bash
# End-to-end test of the terminal console: the console demo runs in a detached
# tmux session of 80x25 with its own server; real keys are sent with send-keys
# and the decoded DOS pairs, the glyphs and the colours are read back with
# capture-pane. Every check polls the pane until the expected text shows (or a
# timeout ends the test), so no step waits a fixed time. The demo runs with
# LANG unset, as under CI, and must switch to a UTF-8 locale by itself.
set -euo pipefail

build=${SKELVN_BUILD_DIR:?SKELVN_BUILD_DIR must name the build directory}
demo=$build/ConsoleDemo
[ -x "$demo" ] || { echo "FAIL: $demo was not built"; exit 1; }
command -v tmux >/dev/null || { echo "FAIL: tmux is not installed"; exit 1; }

work=$(mktemp -d)
export TMUX_TMPDIR=$work
unset TMUX
export LC_ALL=C.UTF-8 # tmux itself; the demo gets no locale at all
sock=skelvn-console-$$
tm() { tmux -L "$sock" -f /dev/null -u "$@"; }
cleanup() {
    tm kill-server 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

term=tmux-256color
infocmp "$term" >/dev/null 2>&1 || term=screen-256color

# The pane runs a shell that prints a line, runs the demo, then reports how it
# ended and the terminal modes it left, and keeps the pane open.
cat >"$work/pane.sh" <<'EOF'
printf '%s\n' "shell screen before the demo"
env -u LANG -u LC_ALL -u LC_CTYPE -u LANGUAGE TERM="$1" \
    ASAN_OPTIONS=detect_leaks=1 "$2" ${3:+"$3"}
echo "demo exit status $?"
modes=$(stty -a | tr ' ;' '\n\n' | grep -E '^-?(icanon|echo|isig|ixon)$' | tr '\n' ' ')
echo "modes: $modes"
exec cat
EOF

fail() {
    echo "FAIL: $*"
    echo "---- screen ----"
    tm capture-pane -p -t demo 2>/dev/null || true
    exit 1
}

capture() { tm capture-pane -p -t demo "$@"; }

# wait_for TEXT [capture-pane options]: until the pane shows TEXT.
wait_for() {
    local want=$1
    shift
    local end=$((SECONDS + 20))
    until capture "$@" | grep -qF -- "$want"; do
        ((SECONDS < end)) || fail "timed out waiting for: $(printf '%q' "$want")"
        sleep 0.05
    done
}

# wait_gone TEXT: until the pane no longer shows TEXT.
wait_gone() {
    local end=$((SECONDS + 20))
    while capture | grep -qF -- "$1"; do
        ((SECONDS < end)) || fail "timed out waiting for this to go: $1"
        sleep 0.05
    done
}

# new_demo COMMAND: a fresh 80x25 session "demo" running COMMAND. The server
# ends with its last session and may still be going away when the next one is
# asked for ("server exited unexpectedly"): then it is asked for again.
new_demo() {
    tm kill-session -t demo 2>/dev/null || true
    local try
    for try in 1 2 3 4 5 6 7 8; do
        tm new-session -d -s demo -x 80 -y 25 "$1" 2>/dev/null && return 0
        tm has-session -t demo 2>/dev/null && return 0
        sleep 0.25
    done
    fail "tmux did not start"
}

start() { # TERM [demo option]
    new_demo "sh $work/pane.sh $1 $demo ${2:-}"
    wait_for "Press keys: each shows its DOS pair."
    count=0
}

# key TMUX-KEY "CC SS": sends the key, waits for the demo to show its pair.
count=0
key() {
    count=$((count + 1))
    tm send-keys -t demo "$1"
    wait_for "Key $count: char ${2% *} scan ${2#* }"
}
literal() { # the same for text typed as it is (UTF-8)
    count=$((count + 1))
    tm send-keys -t demo -l "$1"
    wait_for "Key $count: char ${2% *} scan ${2#* }"
}

# wait_cursor "X,Y,VISIBLE": until tmux reports that cursor (0-based).
wait_cursor() {
    local end=$((SECONDS + 20))
    until [ "$(tm display-message -p -t demo '#{cursor_x},#{cursor_y},#{cursor_flag}')" = "$1" ]; do
        ((SECONDS < end)) || fail "timed out waiting for the cursor at $1"
        sleep 0.05
    done
}

shell_is_back() { # exit status expected
    wait_for "demo exit status $1"
    wait_for "shell screen before the demo"
    capture | grep -qF "Skelvane console demo" && fail "the demo's screen stayed after it ended"
    wait_for "modes: ixon isig icanon echo"
}

# ---- Keys, glyphs and colours on tmux-256color ----------------------------
start "$term"

for glyphs in "« » ░ ▒ ▓ █ │ ─ ┌ ┐" "♦ ◘ ◄ ► → ← ↑ ↓ ⌂ ☺" "é ü ß £" \
    "C0: └┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"; do
    wait_for "$glyphs"
done

# DOS blue 1 is ANSI 4, red 4 is ANSI 1, cyan 3 is ANSI 6, brown 6 is ANSI 3;
# 8-15 are the bright ones; backgrounds the same; bit 7 blinks.
esc=$'\e'
for sgr in "${esc}[34m11" "${esc}[32m22" "${esc}[36m33" "${esc}[31m44" "${esc}[35m55" \
    "${esc}[33m66" "${esc}[90m88" "${esc}[94m99" "${esc}[91mCC" "${esc}[93mEE" "${esc}[97mFF" \
    "${esc}[44m B1 " "${esc}[41m B4 " "${esc}[46m B3 " "${esc}[43m B6 " "${esc}[30m${esc}[47m B7 "; do
    wait_for "$sgr" -e
done
capture -e | grep -F "Blinking" | grep -qE "${esc}\[([0-9;]*;)?5(;[0-9;]*)?m" ||
    fail "the blinking text does not blink"

n=0
for f in 3B 3C 3D 3E 3F 40 41 42 43 44; do
    n=$((n + 1))
    key "F$n" "00 $f"
done
# The cursor stands after the key's line ("Key 10: char 00 scan 44").
wait_cursor "23,19,1"
key M-F1 "00 68"
key M-F2 "00 69"
key M-F3 "00 6A"
key M-F4 "00 6B"
key M-b "00 30"
key M-c "00 2E"
key M-d "00 20"
key M-e "00 12"
key M-f "00 21"
key M-t "00 14"
key Up "00 48"
key Down "00 50"
key Left "00 4B"
key Right "00 4D"
key Home "00 47"
key End "00 4F"
key PgUp "00 49"
key PgDn "00 51"
key C-PgUp "00 84"
key C-PgDn "00 76"
key C-Left "00 73"
key C-Right "00 74"
key C-Home "00 77"
key C-End "00 75"
key IC "00 52"
key DC "00 53"
key Escape "1B 01"
key Enter "0D 1C"
key BSpace "08 0E"
key Tab "09 0F"
key BTab "00 0F"
key C-k "0B 25"
key C-q "11 10"
key C-y "19 15"
key C-s "13 1F"
key C-c "03 2E"
key C-z "1A 2C"
key a "61 1E"
literal "é" "82 00"
literal "Ü" "9A 00"
wait_for "glyph Ü"
# The euro sign has no CP437 form and makes no key: the next key takes its number.
tm send-keys -t demo -l "€"
key x "78 2D"

# A terminal smaller than 80x25 shows a notice; large again, the screen is back
# at the top left.
tm resize-window -t demo -x 70 -y 20
wait_for "Please enlarge this window to 80 x 25, or press Ctrl-C to"
wait_cursor "$(tm display-message -p -t demo '#{cursor_x},#{cursor_y}'),0"
# A resize that leaves it too small draws the notice again (the terminal may
# have lost it: here its screen is wiped first).
tm send-keys -R -t demo
wait_gone "Please enlarge this window"
tm resize-window -t demo -x 60 -y 20
wait_for "Please enlarge this window to 80 x 25, or press Ctrl-C to"
tm resize-window -t demo -x 100 -y 30
wait_for "Press keys: each shows its DOS pair."
capture | head -n 1 | grep -q "^  Skelvane console demo" || fail "the screen is not at the top left"
key F5 "00 3F"
line="Key $count: char 00 scan 3F"
wait_cursor "${#line},19,1"
tm resize-window -t demo -x 80 -y 25
wait_for "Press keys: each shows its DOS pair."

# Esc twice ends the demo and the shell's screen comes back.
tm send-keys -t demo Escape Escape
shell_is_back 0

# ---- Application cursor mode, and an 8-colour terminal --------------------
start screen --app-keys
key Up "00 48"
key Home "00 47"
key End "00 4F"
key F1 "00 3B"
key KPEnter "0D 1C"
wait_for "« » ░ ▒"
# Bright colours as bold with 8 colours.
capture -e | grep -F "Colours:" | grep -qE "${esc}\[([0-9;]*;)?1(;[0-9;]*)?m${esc}\[34m99" ||
    fail "bright blue is not bold blue with 8 colours"
tm send-keys -t demo Escape Escape
shell_is_back 0

# ---- xterm: Alt as an Esc prefix is asked for, and given back ---------------
# xterm sends Alt-letters as 8-bit characters unless its metaSendsEscape mode
# is on: the program saves that mode, sets it, and restores it on the way out;
# it never turns on xterm's 8-bit meta mode. The bytes are read with pipe-pane.
if infocmp xterm-256color >/dev/null 2>&1; then
    new_demo "while [ ! -e $work/piped ]; do sleep 0.05; done; sh $work/pane.sh xterm-256color $demo"
    tm pipe-pane -o -t demo "touch $work/piped; cat >$work/output"
    wait_for "Press keys: each shows its DOS pair."
    count=0
    key M-e "00 12"
    tm send-keys -t demo Escape Escape
    shell_is_back 0
    out=$(cat -v "$work/output")
    grep -qF '^[[?1034h' <<<"$out" && fail "xterm's 8-bit meta mode was turned on"
    grep -qF '^[[?1036s^[[?1036h' <<<"$out" || fail "xterm was not asked for Alt as an Esc prefix"
    grep -qF '^[[?1036r' <<<"${out#*1036h}" || fail "xterm's Alt setting was not given back"
fi

# ---- Ending signals and faults restore the terminal -------------------------
demo_pid() {
    local shell
    shell=$(tm display-message -p -t demo '#{pane_pid}')
    pgrep -P "$shell" | head -n 1
}

start "$term"
kill -TERM "$(demo_pid)"
shell_is_back 143

start "$term"
kill -HUP "$(demo_pid)"
shell_is_back 129

start "$term" --faults
key F1 "00 3B"
tm send-keys -t demo F11
wait_for "terminate called after throwing"
shell_is_back 134

start "$term" --faults
tm send-keys -t demo F12
wait_for "demo exit status"
wait_for "shell screen before the demo"
capture | grep -qF "Skelvane console demo" && fail "the demo's screen stayed after the fault"
capture | grep -qF "demo exit status 0" && fail "the fault did not end the demo"
wait_for "modes: ixon isig icanon echo"

echo "console keys: all checks passed"
