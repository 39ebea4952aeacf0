#!/usr/bin/env bash
# skelvn-batch without --format: on a terminal it writes UTF-8, whose box
# lines and blocks the terminal shows; to a pipe or a file it writes the
# CP437 text with CR LF, byte for byte what --format text writes.
E2E_NAME=batchterminal
. "$(dirname "$0")/lib.bash"
BATCH="${SKELVN_BUILD_DIR:?}/skelvn-batch"
QUOTES="$SKELVN_SOURCE_DIR/data/QUOTES.DAT"
ARGS="-q 1 -w 20 --seed 7"

"$BATCH" "$QUOTES" $ARGS --format text -o "$E2E_TMP/text.out" || fail "no text output"
"$BATCH" "$QUOTES" $ARGS --format utf8 -o "$E2E_TMP/utf8.out" || fail "no utf8 output"
"$BATCH" "$QUOTES" $ARGS >"$E2E_TMP/file.out" || fail "no output to a file"
cmp -s "$E2E_TMP/file.out" "$E2E_TMP/text.out" || fail "output to a file is not the CP437 text"
"$BATCH" "$QUOTES" $ARGS | cat >"$E2E_TMP/pipe.out"
cmp -s "$E2E_TMP/pipe.out" "$E2E_TMP/text.out" || fail "output to a pipe is not the CP437 text"
grep -q $'\r$' "$E2E_TMP/pipe.out" || fail "the text lost its CR LF line ends"

start_shell "$E2E_TMP"
send_line "clear; '$BATCH' '$QUOTES' $ARGS; echo DONE=\$?"
wait_for '^DONE=0'
screen_text >"$E2E_TMP/shown"
grep -q '│W│e│l│l│ │d│o│n│e│' "$E2E_TMP/shown" ||
    fail "the terminal does not show the key's letters between box lines"
grep -q '█' "$E2E_TMP/shown" || fail "the terminal does not show the black squares"
# What the terminal shows is the utf8 format, line for line.
while IFS= read -r line; do
    [ -z "$line" ] && continue
    grep -qxF -- "$line" "$E2E_TMP/shown" || fail "the terminal lacks the utf8 line '$line'"
done <"$E2E_TMP/utf8.out"
echo "PASS"
