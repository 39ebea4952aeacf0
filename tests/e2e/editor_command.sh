#!/usr/bin/env bash
# The Editor command in the real program: the quote file (a copy) opens in
# the editor, a typed line is saved with F2 (the old file kept as the
# backup), F10 leaves, and the menu screen is back.
E2E_NAME=editor_command
. "$(dirname "$0")/lib.bash"

cp "$SKELVN_SOURCE_DIR/data/QUOTES.DAT" "$E2E_TMP/QUOTES.DAT"
cp "$E2E_TMP/QUOTES.DAT" "$E2E_TMP/original"

start_at_menu "$E2E_TMP"
wait_for '^Quote    Columns    Editor'

send e
wait_for '^<F1> Help   <F2> Save   <F3> Pick File  <F4> New File  <AltD> Drive  <F10> Exit'
wait_for 'QUOTES\.DAT'
wait_for 'sample quotations for Skelvane'
expect_row 1 'QUOTES\.DAT'

send -l '; typed in the editor'
send Enter
wait_for '^; typed in the editor'
send F2
wait_gone '<F1> Help   <F2> Save'
for ((i = 0; i < 100; i++)); do
    [[ -f "$E2E_TMP/QUOTES.BAK" ]] && break
    sleep 0.05
done
cmp -s "$E2E_TMP/QUOTES.BAK" "$E2E_TMP/original" || fail "QUOTES.BAK is not the old file"
{
    printf '; typed in the editor\r\n'
    cat "$E2E_TMP/original"
    printf '\x1a'
} >"$E2E_TMP/expected"
cmp "$E2E_TMP/expected" "$E2E_TMP/QUOTES.DAT" || fail "QUOTES.DAT does not hold the typed line"

# Saved, so F10 asks only whether to leave; Enter takes its default, yes.
send F10
wait_for 'Exit from Editor\?    \[Y\]'
screen_text | grep -q 'File modified' && fail "a saved text was offered for saving"
send Enter
wait_for '^Quote    Columns    Editor    Make    Print    File    Settings    Info   eXit'
wait_for 'F1 ALT-F1 *$'
wait_gone 'typed in the editor'
screen_text | grep -q 'sample quotations' && fail "the editor's text is still shown"

send x
wait_for '^EXIT=0'
echo "editor command: passed"
