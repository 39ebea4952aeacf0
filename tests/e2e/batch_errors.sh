#!/usr/bin/env bash
# skelvn-batch's failures as a user of command-line tools sees them: each
# case's exit code and its message on standard error (which starts with the
# program's name and names the file, quote or option at fault), nothing on
# standard output, and no output file touched or left half-written.
set -u
BATCH="${SKELVN_BUILD_DIR:?}/skelvn-batch"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
T=$(mktemp -d "${TMPDIR:-/tmp}/XXXXXXXX") # valid 8.3: no alias to shift
trap 'rm -rf "$T"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

printf '* Short\r\nWell done is better than well said.\r\n\r\n\r\nFine words butter no parsnips.\r\n\r\n' >"$T/q.dat"
printf '; only remarks\r\n' >"$T/none.dat"
printf 'A supercalifragilistic word.\r\n\r\n' >"$T/long.dat"
for i in $(seq 1 60); do printf 'word%s and more\r\n' "$i"; done >"$T/many.dat"
printf '\r\n' >>"$T/many.dat"
printf 'Fine\nPrice \xe2\x82\xac5, \xe2\x80\x9cquotes\xe2\x80\x9d\n\n' >"$T/smart.txt"
mkdir "$T/adir"
snowman=$(printf '\xe2\x98\x83')
long81=$(printf 'x%.0s' $(seq 1 81))

# expect CODE REGEX ARGS...: runs the program, checks code, message, stdout.
expect() {
    local code=$1 pattern=$2
    shift 2
    local out err got
    out=$("$BATCH" "$@" 2>"$T/err")
    got=$?
    err=$(cat "$T/err")
    [ "$got" = "$code" ] || fail "$* -> exit $got, expected $code ($err)"
    [[ "$err" =~ ^skelvn-batch:\  ]] || fail "$* -> message does not start with the name: $err"
    [[ "$err" =~ $pattern ]] || fail "$* -> message '$err' lacks /$pattern/"
    [ -z "$out" ] || fail "$* -> wrote to standard output"
}

# Bad usage: 2.
expect 2 'QUOTEFILE is required'
expect 2 'bogus' "$T/q.dat" --bogus
expect 2 'width.*9' "$T/q.dat" -w 9
expect 2 'width.*81' "$T/q.dat" -w 81
expect 2 'auto-width.*excludes|excludes.*auto-width|width' "$T/q.dat" -w 20 --auto-width
expect 2 'check' "$T/q.dat" --check loose
expect 2 '--key and --no-key exclude each other' "$T/q.dat" --key --no-key
expect 2 '--dict-names is about the word list of --dict: give --dict too' "$T/q.dat" --unique --dict-names
expect 2 '--keys: ' "$T/q.dat" --keys middle
expect 2 'format' "$T/q.dat" --format ps
expect 2 'encoding' "$T/q.dat" --encoding latin1
expect 2 '--quote: abc is neither a quote number nor all' "$T/q.dat" -q abc
expect 2 'dict.*unique|unique' "$T/q.dat" --dict /usr/share/dict/words
expect 2 'attempts' "$T/q.dat" --attempts 0
expect 2 '--copyright: the notice has 81 characters; at most 80 fit' "$T/q.dat" --copyright "$long81"
expect 2 '--copyright: the notice holds a control character \(character 4\)' "$T/q.dat" --copyright "$(printf '\xc3\xa9 a\nb')"
expect 2 '--seed: -5 is not a whole number' "$T/q.dat" --seed -5
expect 2 '--seed: 18446744073709551616 is more than 18446744073709551615' "$T/q.dat" --seed 18446744073709551616
expect 2 '--width: 0x14 is not a whole number' "$T/q.dat" -w 0x14
expect 2 '--time-cap: nan is not a number of seconds' "$T/q.dat" --unique --time-cap nan
expect 2 '--time-cap: 0x10 is not a number of seconds' "$T/q.dat" --unique --time-cap 0x10
expect 2 'QUOTEFILE: the file name is empty' ""
expect 2 '--output: the file name is empty' "$T/q.dat" -q 3 -w 20 -o ""
expect 2 '--dict: the file name is empty' "$T/q.dat" -q 3 -w 20 --unique --dict ""
expect 2 "--copyright: the character $snowman \(character 3\) has no CP437 form" "$T/q.dat" --copyright "a $snowman"

# Bad input: 1.
expect 1 "$T/nofile.dat: cannot open: file not found" "$T/nofile.dat"
expect 1 "$T/adir: is a folder, not a quote file; give a file in it" "$T/adir"
expect 1 "$T/none.dat: holds no quotes" "$T/none.dat"
expect 1 "$T/q.dat: quote 9 out of range: the file holds 3 quotes" "$T/q.dat" -q 9
expect 1 "$T/q.dat: quote 0 out of range" "$T/q.dat" -q 0
expect 1 "$T/q.dat: quote 2 is empty" "$T/q.dat" -q 2
expect 1 "$T/long.dat: quote 1: the word supercalifragilistic \(20 letters\) is too long for width 12, which holds words of at most 11 letters" "$T/long.dat" -w 12
expect 1 "$T/many.dat: quote 1 needs more than 22 rows at width 20" "$T/many.dat" -w 20
expect 1 "$T/smart.txt: line 2, column 7: the character .* has no CP437 form" "$T/smart.txt" --encoding utf8
expect 1 "/no/such/dir/out.txt: cannot write" "$T/q.dat" -q 3 -w 20 --seed 1 -o /no/such/dir/out.txt
expect 1 "$T/nodict: cannot open: file not found" "$T/q.dat" --unique --dict "$T/nodict"

# No clean scramble (at 60 the quote is one row, so its words always stand
# in the clues, which is told without scrambling): 3, and an existing output
# file is left as it was; with -q all the quote is left out, and when no
# quote is made nothing is written.
printf 'old\n' >"$T/out.txt"
expect 3 'quote 1: no scramble can be clean: the word WELL \(grid row 1\) stands in clue row 1' \
    "$T/q.dat" -w 60 --attempts 50 -o "$T/out.txt"
[ "$(cat "$T/out.txt")" = old ] || fail "the output file was changed after a failure"
expect 3 'quote 1: no scramble can be clean.*left out' "$T/q.dat" -q all -w 60 --attempts 50 -o "$T/new.txt"
[ ! -e "$T/new.txt" ] || fail "a failed run created its output file"
leftovers=$(find "$T" -name '.*.txt.*' | wc -l)
[ "$leftovers" = 0 ] || fail "temporary files left behind"

# Success: help and version on standard output, exit 0; a good run replaces
# the file and keeps its permissions.
"$BATCH" --help >"$T/help" 2>&1 || fail "--help exit $?"
grep -q -- '--auto-width' "$T/help" || fail "--help lacks the options"
! grep -E '\{|INT|FLOAT|Excludes|Needs' "$T/help" || fail "--help shows the parser's notation"
[ "$("$BATCH" --version)" = "skelvn-batch 1.0" ] || fail "--version"
chmod 640 "$T/out.txt"
"$BATCH" "$T/q.dat" -q 3 -w 20 --seed 1 -o "$T/out.txt" 2>"$T/err" || fail "good run: $(cat "$T/err")"
[ "$(stat -c %a "$T/out.txt")" = 640 ] || fail "permissions not kept"
[ -s "$T/out.txt" ] && [ "$(cat "$T/out.txt")" != old ] || fail "the puzzle was not written"

# Numbers are decimal whatever their leading zeros (not octal).
"$BATCH" "$T/q.dat" -q 3 -w 20 --seed 8 >"$T/plain" 2>/dev/null
"$BATCH" "$T/q.dat" -q 03 -w 020 --seed 008 >"$T/zeros" 2>/dev/null
cmp -s "$T/plain" "$T/zeros" || fail "-w 020 --seed 008 is not -w 20 --seed 8"

# A symbolic link given with -o: the file it names is replaced, the link kept.
printf 'old\n' >"$T/target.txt"
ln -s target.txt "$T/link.txt"
"$BATCH" "$T/q.dat" -q 3 -w 20 --seed 8 -o "$T/link.txt" 2>"$T/err" || fail "-o link: $(cat "$T/err")"
[ -L "$T/link.txt" ] || fail "-o replaced the symbolic link by a file"
cmp -s "$T/target.txt" "$T/plain" || fail "-o did not write the file the link names"

[ "$failures" = 0 ] || exit 1
echo "batch errors: all cases passed"
