#!/usr/bin/env bash
# The printable web page in a real browser: two puzzles from a UTF-8 quote
# file are made as HTML (widths chosen for unique answers), headless Chromium
# prints the page to PDF (with its own header and footer left to the page,
# which has no margin for them), and pdftotext reads it back. Each puzzle
# takes a page and its key the next, both numbered; the key page holds the
# quote's letters in order (accents included), the puzzle page its author and
# none of the quote's words laid out. With --keys end the keys follow all the
# puzzles, on Letter paper when asked. A tall puzzle, too, fits its page.
set -u
BATCH="${SKELVN_BUILD_DIR:?}/skelvn-batch"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
T=$(mktemp -d "${TMPDIR:-/tmp}/XXXXXXXX") # valid 8.3: no alias to shift
trap 'rm -rf "$T"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
command -v chromium >/dev/null || fail "chromium is not installed (Debian: chromium)"
command -v pdftotext >/dev/null || fail "pdftotext is not installed (Debian: poppler-utils)"

printf '* Caf\xc3\xa9 talk\nCr\xc3\xa8me br\xc3\xbbl\xc3\xa9e? Oui, s'"'"'il vous pla\xc3\xaet, mon cher ami.\n%% Anon\n\n' >"$T/quotes.txt"
printf 'Go confidently in the direction of your dreams.\n%% Henry David Thoreau\n\n' >>"$T/quotes.txt"
"$BATCH" "$T/quotes.txt" --encoding utf8 -q all --auto-width --unique --seed 7 --format html \
    --copyright "(c) Skelvane tests" -o "$T/page.html" 2>"$T/err" ||
    fail "skelvn-batch: $(cat "$T/err")"

sandbox=()
[ "$(id -u)" = 0 ] && sandbox=(--no-sandbox)
# print_pages HTML WHAT: prints the page to PDF and reads it back as text, one
# element of PAGES a page (pdftotext ends each with a form feed); pages counts
# those that are not blank. WHAT names the page in the failure message.
print_pages() {
    rm -f "$T/page.pdf"
    timeout 120 chromium --headless --disable-gpu --no-first-run --disable-background-networking \
        --disable-component-update --disable-sync --user-data-dir="$T/profile" "${sandbox[@]}" \
        --print-to-pdf="$T/page.pdf" "file://$1" \
        >"$T/chromium.log" 2>&1
    [ -s "$T/page.pdf" ] || fail "no PDF printed$2: $(tail -5 "$T/chromium.log")"
    pdftotext -layout -enc UTF-8 "$T/page.pdf" "$T/page.txt" || fail "pdftotext failed"
    mapfile -d $'\f' -t PAGES <"$T/page.txt"
    pages=0
    for p in "${PAGES[@]}"; do [[ "$p" =~ [^[:space:]] ]] && pages=$((pages + 1)); done
    ! grep -q 'file:' "$T/page.txt" || fail "the browser printed its header or footer$2"
}

print_pages "$T/page.html" ""
[ "$pages" = 4 ] || fail "expected 4 pages (two puzzles, two keys), got $pages"

letters() { # the page without its heading line, whitespace removed
    printf '%s' "$1" | grep -v 'Answer' | tr -d '[:space:]'
}
check_key() {
    local page=$1 heading=$2 expected=$3
    [[ "$page" == *"$heading"* ]] || fail "key page lacks its heading '$heading'"
    local got
    got=$(letters "$page")
    [ "$got" = "$expected" ] || fail "key page letters '$got', expected '$expected'"
}
check_key "${PAGES[1]}" "Answer to puzzle 1: Café talk" "CrèmebrûléeOuis'ilvousplaîtmoncherami"
check_key "${PAGES[3]}" "Answer to puzzle 2" "Goconfidentlyinthedirectionofyourdreams"

[[ "${PAGES[0]}" == *"Puzzle 1: Café talk"* ]] || fail "first puzzle page lacks its title"
[[ "${PAGES[0]}" == *"Drop each column's letters"* ]] || fail "first puzzle page lacks the instructions"
[[ "${PAGES[2]}" == *"Puzzle 2"* ]] || fail "second puzzle page lacks its number"
[[ "${PAGES[0]}" == *"Anon"* ]] || fail "first puzzle page lacks the author"
[[ "${PAGES[0]}" == *"(c) Skelvane tests"* ]] || fail "first puzzle page lacks the notice"
[[ "${PAGES[2]}" == *"Henry David Thoreau"* ]] || fail "second puzzle page lacks the author"
[[ "$(printf '%s' "${PAGES[2]}" | tr -d '[:space:]')" != *confidently* ]] ||
    fail "the second puzzle page shows the answer"
# The keys at the end, on Letter paper, without instructions.
"$BATCH" "$T/quotes.txt" --encoding utf8 -q all -w 24 --seed 7 --format html --keys end \
    --paper letter --instructions "" -o "$T/end.html" 2>"$T/err" || fail "skelvn-batch: $(cat "$T/err")"
print_pages "$T/end.html" " with the keys at the end"
[ "$pages" = 4 ] || fail "expected 4 pages with the keys at the end, got $pages"
for i in 0 1 2 3; do
    heading=$(printf '%s' "${PAGES[$i]}" | grep -m1 -o 'Puzzle [12]\|Answer to puzzle [12]')
    expected=("Puzzle 1" "Puzzle 2" "Answer to puzzle 1" "Answer to puzzle 2")
    [ "$heading" = "${expected[$i]}" ] || fail "page $((i + 1)) is '$heading', expected '${expected[$i]}'"
done
[[ "${PAGES[0]}" != *"Drop each"* ]] || fail "the instructions were printed though none were asked for"
pdfinfo "$T/page.pdf" | grep -q 'Page size: *612 x 792' || fail "the page is not Letter: $(pdfinfo "$T/page.pdf" | grep 'Page size')"

# A puzzle of 21 rows at a narrow width still takes one page, its key the next
# (its one long line cut to 255 characters).
words=""
for i in $(seq 1 9); do words+="we go up to it as he is on my way so do an ox by me "; done
printf '* Tall\n%s.\n%% Anon\n\n' "$words" >"$T/tall.txt"
"$BATCH" "$T/tall.txt" -w 14 --seed 1 --cut --format html --copyright "(c) Skelvane tests" \
    -o "$T/tall.html" 2>"$T/err" || fail "skelvn-batch: $(cat "$T/err")"
print_pages "$T/tall.html" " of the tall puzzle"
[ "$pages" = 2 ] || fail "the tall puzzle took $pages pages, expected 2 (the puzzle, its key)"
[[ "${PAGES[0]}" == *"(c) Skelvane tests"* ]] || fail "the tall puzzle's page lacks its notice"
[[ "${PAGES[1]}" == *"Answer to puzzle 1: Tall"* ]] || fail "the tall puzzle's key is not on the second page"

echo "batch html: the page prints as expected"
