#!/usr/bin/env bash
# What the programs give a shell besides their screens: skelvn --help and
# --version print and exit without touching the terminal; the manual pages
# render without a warning and name every option skelvn-batch --help lists;
# the bash completion of skelvn-batch offers those options and their values,
# read from --help at completion time, and the print queues for --print.
E2E_NAME=commandline
. "$(dirname "$0")/lib.bash"
export LC_ALL=C.UTF-8
BATCH="$SKELVN_BUILD_DIR/skelvn-batch"
MAN="$SKELVN_SOURCE_DIR/man"
for tool in groff man; do
    command -v $tool >/dev/null || { echo "missing $tool (Debian: groff, man-db)"; exit 77; }
done

# --help and --version answer on standard output, with no terminal at all.
for option in --help --version; do
    out=$("$SKELVN_BIN" $option </dev/null 2>"$E2E_TMP/err") || fail "skelvn $option exited $?"
    [ -s "$E2E_TMP/err" ] && fail "skelvn $option wrote on standard error: $(cat "$E2E_TMP/err")"
    case $option in
    --help) [[ "$out" == "Usage: skelvn [QUOTEFILE]"*"--version"*"SKELVN_LPT1"* ]] ||
        fail "skelvn --help: $out" ;;
    --version) [[ "$out" =~ ^skelvn\ [0-9]+\.[0-9]+$ ]] || fail "skelvn --version: $out" ;;
    esac
done
[ "$("$SKELVN_BIN" --version)" == "$("$BATCH" --version | sed 's/skelvn-batch/skelvn/')" ] ||
    fail "the two programs give different versions"

# The manual pages: no warning from groff or man, and the sections a manual
# page of a program has.
for page in skelvn.1 skelvn-batch.1; do
    groff -ww -man -Tutf8 "$MAN/$page" >"$E2E_TMP/page" 2>"$E2E_TMP/err" || fail "groff failed on $page"
    [ -s "$E2E_TMP/err" ] && fail "groff warns on $page: $(cat "$E2E_TMP/err")"
    MANWIDTH=80 man --warnings -l "$MAN/$page" >"$E2E_TMP/page" 2>"$E2E_TMP/err" || fail "man -l failed on $page"
    [ -s "$E2E_TMP/err" ] && fail "man -l warns on $page: $(cat "$E2E_TMP/err")"
    for section in NAME SYNOPSIS DESCRIPTION OPTIONS FILES ENVIRONMENT "EXIT STATUS" EXAMPLES "SEE ALSO"; do
        grep -q "^$section\$" "$E2E_TMP/page" || fail "$page has no $section section"
    done
    for variable in SKELVN_LPT1 CUPS_SERVER PAPERSIZE SOURCE_DATE_EPOCH; do
        grep -q "$variable" "$E2E_TMP/page" || fail "$page does not name $variable"
    done
done
# Every option of skelvn-batch --help is in its manual page.
mapfile -t options < <("$BATCH" --help | grep -oE '^ +(-[a-z],)?--[a-z0-9-]+' | grep -oE -- '--[a-z0-9-]+')
((${#options[@]} > 20)) || fail "read only ${#options[@]} options from skelvn-batch --help"
MANWIDTH=200 man -l "$MAN/skelvn-batch.1" 2>/dev/null >"$E2E_TMP/page"
for option in "${options[@]}"; do
    grep -qE -- "(^|[^a-z-])$option([^a-z-]|\$)" "$E2E_TMP/page" ||
        fail "skelvn-batch(1) does not describe $option"
done

# The completion, as bash runs it: the words of the line so far, the reply.
complete_line() { # words..., the last one being completed
    bash -c '
        . "$1"; shift
        COMP_WORDS=("$@"); COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
        _skelvn_batch
        printf "%s\n" "${COMPREPLY[@]}" | sort' \
        completion "$SKELVN_SOURCE_DIR/completion/skelvn-batch" "$@"
}
expect_reply() { # expected reply (one line each, sorted), then the words
    local want=$1 got
    shift
    got=$(complete_line "$@")
    [ "$got" == "$want" ] || fail "completing '$*' gave '$got', expected '$want'"
}
mkdir -p "$E2E_TMP/work" && cd "$E2E_TMP/work" && touch QUOTES.DAT quotes.txt
expect_reply "$(printf '%s\n' "${options[@]}" -h -o -q -w | sort -u)" "$BATCH" -
expect_reply "--format" "$BATCH" --fo
expect_reply "$(printf '%s\n' eps exolve html ipuz jpz pdf svg text utf8 web)" "$BATCH" QUOTES.DAT --format ""
expect_reply "--format=pdf" "$BATCH" --format=p
# The same as bash splits it when = is a word break (as by default).
expect_reply "pdf" "$BATCH" --format = p
expect_reply "$(printf '%s\n' auto cp437 utf8)" "$BATCH" --encoding = ""
expect_reply "end" "$BATCH" --keys e
expect_reply "all" "$BATCH" -q a
expect_reply "" "$BATCH" -w 1
expect_reply "$(printf '%s\n' QUOTES.DAT quotes.txt)" "$BATCH" -o ""
expect_reply "quotes.txt" "$BATCH" --seed 3 q
# A program that changes is read again: its new options are offered.
fake="$E2E_TMP/fake/skelvn-batch"
mkdir -p "$E2E_TMP/fake"
printf '#!/bin/sh\necho "  --alpha   A"\n' >"$fake"
chmod +x "$fake"
touch -d 2020-01-01 "$fake"
got=$(bash -c '
    . "$1"
    COMP_WORDS=("$2" --); COMP_CWORD=1
    _skelvn_batch; first="${COMPREPLY[*]}"
    _skelvn_batch; again="${COMPREPLY[*]}"
    printf "#!/bin/sh\necho \"  --beta   B\"\n" >"$2"
    _skelvn_batch
    echo "$first $again ${COMPREPLY[*]}"' completion "$SKELVN_SOURCE_DIR/completion/skelvn-batch" "$fake")
[ "$got" == "--alpha --alpha --beta" ] || fail "a changed program's options: $got"

# --print= offers the print queues of the server (a private one here).
if command -v lpstat >/dev/null; then
    start_print_server office
    expect_reply "office" "$BATCH" --print = o
    expect_reply "--print=office" "$BATCH" --print=
fi
echo "command line: passed"
