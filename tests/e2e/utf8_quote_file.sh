#!/usr/bin/env bash
# A quote file as a modern editor saves it (UTF-8, LF, accents, curly quotes,
# dashes, an ellipsis and a euro sign CP437 lacks) in both programs. The
# screen program says once on row 25 that one character reads as "?", lists
# the quotes with their accented letters and the plain forms, says the file
# was read as UTF-8 while it asks which quote, and Make puts
# the converted capitals in the clue rows. skelvn-batch refuses the file,
# naming the euro sign's line and column, and makes the puzzle once the
# sign is gone. The CP437 fixture lists exactly as the DOS program wrote it.
E2E_NAME=utf8quotefile
. "$(dirname "$0")/lib.bash"
export LC_ALL=C.UTF-8 # substrings of screen rows count characters, not bytes
BATCH="${SKELVN_BUILD_DIR:?}/skelvn-batch"

cp "$SKELVN_SOURCE_DIR/tests/fixtures/UTF8QUOT.TXT" "$E2E_TMP/UTF8QUOT.TXT"
cp "$SKELVN_SOURCE_DIR/tests/fixtures/CP437QUO.DAT" "$E2E_TMP/CP437QUO.DAT"
start_at_menu "$E2E_TMP" UTF8QUOT.TXT

send q
wait_for 'Quote file : C:.*\\UTF8QUOT\.TXT'
send Enter
wait_for '1 character has no CP437 form and reads as "\?"'
expect_row 25 '^1 character has no CP437 form and reads as "\?" *$'
send Space
wait_for '^Which quote: '
expect_row 25 '^Which quote: .*The file was read as UTF-8 *$'
expect_row 2 "^ 1 Le café - c'est la vie\.\.\. \"Müßiggang\" costs 5 \?\.·\$"
expect_row 3 '^ 2 Straße, naïve façade - déjà vu\.·$'
send -l 1
send Enter
wait_for '^Quote    Columns'

send c
wait_for 'to accept\. Press ESC for manual entry +60$'
expect_row 2 '^ Zoë Ångström'
send Enter
wait_for '^Quote    Columns'

send m
for _ in $(seq 1 50); do
    screen_text | grep -q 'Accept this puzzle?' && break
    sleep 0.1
done
screen_text | grep -q 'Accept this puzzle?' || send x
wait_for 'Accept'
clues=$(screen_text | sed -n '3,23p')
for letter in É Ü ß; do
    grep -q "$letter" <<<"$clues" || fail "the clue rows lack $letter"
done
grep -q '[├┬⌐]' <<<"$clues" && fail "UTF-8 bytes shown as CP437 characters"
send y
wait_for '^Quote    Columns'

# The CP437 file of the DOS program lists as before.
send q
wait_for 'Quote file : '
for _ in $(seq 1 30); do send BSpace; done
send -l 'CP437QUO.DAT'
send Enter
wait_for '^Which quote: '
expect_row 2 "^ 1 Le café - c'est la vie\.\.\. «Müßiggang» coûte 5 £\.·\$"
expect_row 3 '^ 2 Straße, naïve façade ─ déjà vu ░▒▓   end\.·$'
row 25 | grep -q 'CP437 form' && fail "a CP437 file reported replaced characters"
row 25 | grep -q 'UTF-8' && fail "a CP437 file was said to be read as UTF-8"
send Escape
wait_for '^Quote    Columns'
send x
wait_for '^EXIT=0'

# skelvn-batch on the same file.
out=$("$BATCH" "$E2E_TMP/UTF8QUOT.TXT" -q 1 -w 40 --seed 3 2>"$E2E_TMP/err")
code=$?
[ "$code" = 1 ] || fail "skelvn-batch exit $code on the euro sign, expected 1"
[ -z "$out" ] || fail "skelvn-batch wrote output for a refused file"
grep -q "UTF8QUOT.TXT: line 3, column 45: the character € has no CP437 form" "$E2E_TMP/err" ||
    fail "skelvn-batch message: $(cat "$E2E_TMP/err")"
sed 's/€/EUR/' "$E2E_TMP/UTF8QUOT.TXT" >"$E2E_TMP/NOEURO.TXT"
"$BATCH" "$E2E_TMP/NOEURO.TXT" -q 1 -w 16 --seed 3 --format utf8 >"$E2E_TMP/out" ||
    fail "skelvn-batch refused the file without the euro sign"
for letter in É Ü ß; do
    grep -q "$letter" "$E2E_TMP/out" || fail "the batch puzzle lacks $letter"
done
grep -q ' Zoë Ångström' "$E2E_TMP/out" || fail "the author line lost its letters"
echo "PASS"
