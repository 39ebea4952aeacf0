#!/usr/bin/env bash
# A UTF-8 quote file in the editor of the real program: its accented letters
# and line drawing show as themselves, row 25 counts the characters CP437
# lacks, F2 on the unchanged text gives back the file's very bytes (no
# Ctrl-Z added, LF kept), a save after deleting a curly quote asks first and
# Enter keeps the file as it was; a typed letter is saved in UTF-8, and
# skelvn-batch reads the saved file as before.
E2E_NAME=editor_utf8_file
. "$(dirname "$0")/lib.bash"
export LC_ALL=C.UTF-8
BATCH="${SKELVN_BUILD_DIR:?}/skelvn-batch"

printf '%s\n' '“Déjà vu” ─┐ naïve' '% Zoë' '' 'The second café quote of the file, long enough for a clean scramble.' '' >"$E2E_TMP/utf8-quotes.txt"
cp "$E2E_TMP/utf8-quotes.txt" "$E2E_TMP/original"

start_at_menu "$E2E_TMP"
edit_by_name 'utf8-quotes.txt'
wait_for '^"Déjà vu" ─┐ naïve'
wait_for '^UTF-8 file: 2 characters have no CP437 form, shown as "\?" or plain forms'
expect_row 3 '^% Zoë'
expect_row 1 'Indent +UTF-8 C:.*\\UTF8-Q~1\.TXT'

send F2
for ((i = 0; i < 100; i++)); do
    ls "$E2E_TMP" | grep -qi '\.bak$' && break
    sleep 0.05
done
sleep 0.2
cmp "$E2E_TMP/original" "$E2E_TMP/utf8-quotes.txt" || fail "an unchanged UTF-8 text was saved with other bytes"

# Deleting the opening quote reaches a character CP437 lacks: the question,
# and Enter (its default, N) saves nothing.
send C-PageUp
send Delete
send F2
wait_for '1 character without a CP437 form will be saved as shown\. Save\? \(Y/N\) \[N\]'
send Enter
wait_gone 'will be saved as shown'
cmp "$E2E_TMP/original" "$E2E_TMP/utf8-quotes.txt" || fail "the answer N saved the file"

# Y saves: the typed é in UTF-8 in place of the quote, the rest in the
# file's own bytes (the closing quote included).
send -l 'é'
send F2
wait_for 'will be saved as shown'
send y
wait_gone 'will be saved as shown'
printf '%s\n' 'éDéjà vu” ─┐ naïve' '% Zoë' '' 'The second café quote of the file, long enough for a clean scramble.' '' >"$E2E_TMP/expected"
for ((i = 0; i < 100; i++)); do
    cmp -s "$E2E_TMP/expected" "$E2E_TMP/utf8-quotes.txt" && break
    sleep 0.05
done
cmp "$E2E_TMP/expected" "$E2E_TMP/utf8-quotes.txt" || fail "the saved file: $(od -c "$E2E_TMP/utf8-quotes.txt" | head)"
leave_editor
send x
wait_for '^EXIT=0'

out=$("$BATCH" "$E2E_TMP/utf8-quotes.txt" -q 2 -w 20 --seed 1 --format utf8) || fail "skelvn-batch refused the saved file"
grep -q 'É' <<<"$out" || fail "skelvn-batch lost the accented letter"
echo "PASS"
