#!/usr/bin/env bash
# skelvn-batch on a collection of 100,000 quotes: the last quote is found and
# made, quotes are chosen by tag from the whole file, and standard input from
# a pipe is read as a file is, each in about the memory a collection of 1,000
# quotes takes (the peak resident size, as GNU time measures it, grows by less
# than 8 MB, where holding the quotes would take tens).
set -u
BATCH="${SKELVN_BUILD_DIR:?}/skelvn-batch"
# The sanitizer's quarantine keeps freed memory for a while: none is kept, so
# that the resident size is the program's own.
export ASAN_OPTIONS="detect_leaks=1:quarantine_size_mb=0:thread_local_quarantine_size_kb=0"
T=$(mktemp -d "${TMPDIR:-/tmp}/XXXXXXXX")
trap 'rm -rf "$T"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
[ -x /usr/bin/time ] || fail "GNU time is not installed (Debian: time)"

# collection COUNT FILE: COUNT quotes, every 25,000th tagged "rare".
collection() {
    awk -v n="$1" 'BEGIN {
        for (i = 1; i <= n; i++) {
            printf "* Quote %d\n", i
            if (i % 25000 == 0) printf "# tags: rare\n"
            printf "Number %d says that well begun is half done, and more.\n%% Writer %d\n", i, i
            if (i < n) printf "\n"   # the last quote has no empty line after it
        }
    }' >"$2"
}
collection 1000 "$T/small.txt"
collection 100000 "$T/big.txt"

# peak KB OUT ARGS...: runs the program; the peak resident size in KB.
peak() {
    local out=$1
    shift
    /usr/bin/time -f %M -o "$T/rss" "$BATCH" "$@" --seed 1 --quiet -o "$out" 2>"$T/err" ||
        fail "skelvn-batch $*: $(cat "$T/err")"
    cat "$T/rss"
}
base=$(peak "$T/small-last.txt" "$T/small.txt" -q 1000)
last=$(peak "$T/last.txt" "$T/big.txt" -q 100000)
tagged=$(peak "$T/tagged.txt" "$T/big.txt" --tag rare --count 3)
piped=$(/usr/bin/time -f %M -o "$T/rss" sh -c "cat '$T/big.txt' | '$BATCH' - -q 99999 --seed 1 --quiet -o '$T/piped.txt'" 2>"$T/err" && cat "$T/rss") ||
    fail "skelvn-batch - : $(cat "$T/err")"

grep -aq "Quote 100000" "$T/last.txt" || fail "the last of 100,000 quotes was not made"
grep -aq "Writer 100000" "$T/last.txt" || fail "the last quote lost its author"
[ "$(grep -ao "Quote [0-9]*" "$T/tagged.txt" | tr '\n' ' ')" = "Quote 25000 Quote 50000 Quote 75000 " ] ||
    fail "--tag rare --count 3 did not make quotes 25000, 50000 and 75000"
grep -aq "Quote 99999" "$T/piped.txt" || fail "quote 99,999 from a pipe was not made"

for run in last tagged piped; do
    grown=$((${!run} - base))
    [ "$grown" -lt 8192 ] || fail "$run: the peak resident size grew by $grown KB over 1,000 quotes' $base KB"
done
echo "batch collection: 100,000 quotes in $last KB at the most (1,000 quotes: $base KB)"
