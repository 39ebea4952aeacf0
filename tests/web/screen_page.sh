#!/usr/bin/env bash
# The screen program writes a playable web page, as a user makes one: in tmux,
# Quote, Columns (18 across), Make, then File to PUZZLE.HTML with the key; the
# page (PUZZLE.HTM, the name cut to 8.3) is copied to the directory $1 for the
# browser test that runs this script.
E2E_NAME=screenpage
. "${SKELVN_SOURCE_DIR:?}/tests/e2e/lib.bash"
out=${1:?usage: screen_page.sh DIRECTORY}
export LC_ALL=C.UTF-8

# Every word has fewer than three letters, so the first scramble is clean.
printf '* Test Title\r\n%% Anon\r\nIt is as it is. If so, do go on to be me, or we go up.\r\n\r\n' \
    >"$E2E_TMP/QUOTES.DAT"
start_at_menu "$E2E_TMP"
read_first_quote
columns_18_and_make
send y
wait_for '^Quote    Columns'
send f
wait_for 'Puzzle file : SKELVN\.TXT'
send -l puzzle.html
send Enter
wait_for 'Write KEY with puzzle\?  \[Y\]'
send y
wait_for 'Web page written to .*PUZZLE\.HTM'
send Space
wait_for '^Quote    Columns'
send x
wait_for '^EXIT=0'
cp "$E2E_TMP/PUZZLE.HTM" "$out/" || fail "PUZZLE.HTM was not written"
