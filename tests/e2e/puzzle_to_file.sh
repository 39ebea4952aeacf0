#!/usr/bin/env bash
# The whole road of a puzzle in the real program: Quote, Columns (narrowed to
# three rows), Make, File. The written file is checked byte for byte against
# the grid and clue rows the program showed when it asked to accept them.
E2E_NAME=puzzlefile
. "$(dirname "$0")/lib.bash"
export LC_ALL=C.UTF-8 # substrings of screen rows count characters, not bytes

# Every word has fewer than three letters, so the first scramble is clean and
# the accept question comes at once.
printf '* Test Title\r\n%% Anon\r\nIt is as it is. If so, do go on to be me, or we go up.\r\n\r\n' \
    >"$E2E_TMP/QUOTES.DAT"

start_at_menu "$E2E_TMP"

read_first_quote
columns_18_and_make
mapfile -t SHOWN < <(screen_text)

# The grid stands on rows 3 and on (each of its rows holds a black square,
# shown as "·"), the clue rows right below it, all from column X1.
R=0
while [[ "${SHOWN[2 + R]:-}" == *·* ]]; do R=$((R + 1)); done
((R >= 2)) || fail "no grid on the screen"
first=80 last=0
for ((i = 0; i < R; i++)); do
    line=${SHOWN[2 + i]}
    lead=${line%%[! ]*}
    trimmed=${line%"${line##*[! ]}"}
    ((${#lead} + 1 < first)) && first=$((${#lead} + 1))
    ((${#trimmed} > last)) && last=${#trimmed}
done
C=$((last - first + 1))
X1=$(((80 - C) / 2))
((X1 < 1)) && X1=1
((first == X1)) || fail "grid at column $first, expected $X1 for $C columns"

cells() { # row text of screen line $1 (0-based), C cells from X1, blank-padded
    local s=${SHOWN[$1]:X1-1:C}
    while ((${#s} < C)); do s+=" "; done
    printf '%s' "$s"
}

send y
wait_for '^Quote    Columns'
send f
wait_for 'Puzzle file : SKELVN\.TXT'
send -l puz.txt
send Enter
wait_for 'Write KEY with puzzle\?  \[Y\]'
send y

# The grid's rows as the file writes them: a black square as $1, a letter
# square as $2, or as its letter where $2 is empty.
grid_rows() {
    local i j row square
    for ((i = 0; i < R; i++)); do
        row=$(cells $((2 + i)))
        for ((j = 0; j < C; j++)); do
            square=${row:j:1}
            if [[ "$square" == "·" ]]; then printf '│%s' "$1"; else printf '│%s' "${2:-$square}"; fi
        done
        printf '│\r\n'
    done
}

# The expected text, in UTF-8; its CP437 form is what the file must hold.
{
    printf ' Test Title\r\n\r\n'
    for ((i = 0; i < R; i++)); do
        row=$(cells $((2 + R + i)))
        for ((j = 0; j < C; j++)); do printf '│%s' "${row:j:1}"; done
        printf '│\r\n'
    done
    printf '\r\n\r\n'
    grid_rows '█' ' '
    printf '\r\n\r\n'
    grid_rows ' ' ''
    printf '\r\n\r\n Anon\r\n'
    printf '\r\n\r\n (c) Puzzle by Skelvane user\r\n\r\n'
} | iconv -f UTF-8 -t CP437 >"$E2E_TMP/expected" || fail "expected text has no CP437 form"

size=$(stat -c %s "$E2E_TMP/expected")
for ((i = 0; i < 200; i++)); do
    [[ -f "$E2E_TMP/PUZ.TXT" && $(stat -c %s "$E2E_TMP/PUZ.TXT") -ge $size ]] && break
    sleep 0.05
done
[[ -f "$E2E_TMP/PUZ.TXT" ]] || fail "PUZ.TXT was not written"
cmp "$E2E_TMP/expected" "$E2E_TMP/PUZ.TXT" || {
    echo "---- expected ----" >&2
    iconv -f CP437 -t UTF-8 "$E2E_TMP/expected" | cat -A >&2
    echo "---- written ----" >&2
    iconv -f CP437 -t UTF-8 "$E2E_TMP/PUZ.TXT" | cat -A >&2
    fail "PUZ.TXT differs from the puzzle on the screen"
}
echo "puzzle to file: passed"
