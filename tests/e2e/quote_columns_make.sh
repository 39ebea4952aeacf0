#!/usr/bin/env bash
# The sample quote file through Quote, Columns and Make in the real program:
# the full name offered, the quotes listed, quote 2 chosen, the grid narrowed
# by three columns, then scrambled and accepted. The clue letters on the
# screen must be, column by column, the upper-cased letters of the grid.
E2E_NAME=quotecolumnsmake
. "$(dirname "$0")/lib.bash"
export LC_ALL=C.UTF-8 # substrings of screen rows count characters, not bytes

cp "$SKELVN_SOURCE_DIR/data/QUOTES.DAT" "$E2E_TMP/QUOTES.DAT"
start_at_menu "$E2E_TMP"

send q
wait_for 'Quote file : C:.*\\QUOTES\.DAT'
send Enter
wait_for '(^Which quote: |Press any key to continue)'
expect_row 2 '^ 1 Well done is better than well said\.·'
expect_row 3 '^ 2 Go confidently in the direction of your dreams\. Live the life you have'
expect_row 4 '^   imagined\.·'
# The listing pauses each time the work area is full.
for _ in $(seq 1 10); do
    screen_text | grep -q '^Which quote: ' && break
    if row 25 | grep -q 'Press any key to continue'; then
        page=$(screen_text)
        send Space
        for _ in $(seq 1 100); do
            [[ "$(screen_text)" != "$page" ]] && break
            sleep 0.05
        done
    fi
done
wait_for '^Which quote: '
send -l 2
send Enter
wait_for '^Quote    Columns'

send c
wait_for 'to accept\. Press ESC for manual entry +60$'
expect_row 2 '^ Henry David Thoreau, Walden'
send Left Left Left
wait_for 'to accept\. Press ESC for manual entry +57$'
send Enter
wait_for '^Quote    Columns'

send m
# Scrambling runs until the clues are clean or a key is waiting; x stops it
# at once, and the question that follows passes over it.
wait_for 'Scrambling until clues are free of words|Accept this puzzle\?'
send x
wait_for '(Clues have NO puzzle words|Clues contain puzzle word [A-Z]+!)\. Accept|Accept this puzzle\?  \[Y\]'
mapfile -t SHOWN < <(screen_text)

# Grid rows from screen row 3 on (each holds a black square "·"), clue rows
# after them, from the same column.
R=0
while [[ "${SHOWN[2 + R]:-}" == *·* ]]; do R=$((R + 1)); done
((R >= 2)) || fail "no grid on the screen"
line=${SHOWN[2]}
lead=${line%%[! ]*}
X=${#lead}
C=0
for ((i = 0; i < R; i++)); do
    l=${SHOWN[2 + i]}
    t=${l%"${l##*[! ]}"}
    ((${#t} - X > C)) && C=$((${#t} - X))
done
joined=""
for ((i = 0; i < R; i++)); do joined+="${SHOWN[2 + i]:X:C}"; done
[[ "${joined//·/ }" == *confidently*direction* ]] || fail "the grid does not read as quote 2"
for ((j = 0; j < C; j++)); do
    grid="" clue=""
    for ((i = 0; i < R; i++)); do
        g=${SHOWN[2 + i]:X+j:1}
        [[ "$g" != "·" && "$g" != " " ]] && grid+=${g^^}
        c=${SHOWN[2 + R + i]:X+j:1}
        [[ "$c" != " " ]] && clue+=$c
    done
    sorted_grid=$(echo "$grid" | grep -o . | sort | tr -d '\n')
    sorted_clue=$(echo "$clue" | grep -o . | sort | tr -d '\n')
    [[ "$sorted_grid" == "$sorted_clue" ]] ||
        fail "column $((j + 1)): grid letters '$grid', clue letters '$clue'"
done

send y
wait_for '^Quote    Columns'
expect_row 25 'Use Arrow'
send x
wait_for 'EXIT=0'
echo "quote, columns, make: passed"
