#!/usr/bin/env bash
# Printing to print queues of a private CUPS scheduler: the screen program
# makes a puzzle and prints it with the key on LPT1, which has no device and
# so reaches the default destination; the job is the puzzle's PDF pages, the
# same bytes File writes to a .PDF name, and the pages skelvn-batch --format
# pdf draws for the same quote and width (its key page the same image, its
# puzzle page the same but for the order of the clue letters). Then, started
# with LPT1 naming a queue that is not there and LPT2 naming the real one, it
# is refused on LPT1, moved to LPT2 and prints there, and is refused again
# once the queue is stopped. skelvn-batch --print sends its PDF page to the
# same queue. Every job is a PDF whose text reads back as the puzzle.
E2E_NAME=printqueue
. "$(dirname "$0")/lib.bash"
export LC_ALL=C.UTF-8
BATCH="$SKELVN_BUILD_DIR/skelvn-batch"
for tool in pdftotext pdfinfo pdftoppm; do
    command -v $tool >/dev/null || { echo "missing $tool (Debian: poppler-utils)"; exit 77; }
done
for port in 0 1; do
    [ -e /dev/lp$port ] || [ -e /dev/usb/lp$port ] && { echo "this machine has a printer on port $port"; exit 77; }
done
start_print_server office
# The PDFs hold this time instead of the time they were made.
export SOURCE_DATE_EPOCH=1700000000

# Every word has fewer than three letters, so the first scramble is clean.
printf '* Test Title\r\n%% Anon\r\nIt is as it is. If so, do go on to be me, or we go up.\r\n\r\n' \
    >"$E2E_TMP/QUOTES.DAT"

# Quote, Columns (18 across) and Make in a program started with the
# environment $1; the clue rows on the screen are left in CLUES, the answer's
# letters in ANSWER.
RUN=0
make_puzzle() {
    RUN=$((RUN + 1))
    send_line "clear; $1 $SKELVN_BIN; echo EXIT$RUN=\$?"
    wait_for 'Press any key to continue'
    send Space
    wait_for '^Quote    Columns'
    read_first_quote
    columns_18_and_make
    local shown r=0
    mapfile -t shown < <(screen_text)
    while [[ "${shown[2 + r]:-}" == *·* ]]; do r=$((r + 1)); done
    ((r >= 2)) || fail "no grid on the screen"
    ANSWER="" CLUES=""
    for ((i = 0; i < r; i++)); do
        ANSWER+=$(printf '%s' "${shown[2 + i]}" | sed 's/[ ·]//g')
        CLUES+=$(printf '%s' "${shown[2 + r + i]}" | sed 's/ //g')
    done
    send y
    wait_for '^Quote    Columns'
}

stop_program() {
    send x
    wait_for "^EXIT$RUN=0"
}
start_shell "$E2E_TMP"

# LPT1 without a device: the default destination. The setup file question
# is answered yes, but a queue takes no line-printer codes.
printf '27 "E"\r\n' >"$E2E_TMP/SK.PRN"
make_puzzle ""
send p
wait_for 'Send a printer setup file \?  \[N\]'
send y
wait_for 'Printer SETUP file name : '
send Enter
wait_for 'Print KEY with puzzle\?'
send y
wait_for '^Quote    Columns'
text=$(wait_for_job 1)
letters=$(printf '%s' "$text" | sed 's/ //g' | tr -d '\n\f')
[[ "$letters" == *"Puzzle1:TestTitle"*"$CLUES"*Anon* ]] || fail "job 1 lacks the clue rows $CLUES: $text"
[[ "$letters" == *"Answertopuzzle1:TestTitle$ANSWER" ]] || fail "job 1 lacks the key $ANSWER: $text"
# The setup file's codes (ESC E) would stand before the title.
first=$(printf '%s' "$text" | grep -m1 -v '^ *$')
[[ "$first" =~ ^\ *Puzzle\ 1:\ Test\ Title ]] || fail "job 1 starts with '$first', not the title"
job1=$(ls "$E2E_CUPS"/spool/d* | sort | head -1)

# File to a .PDF name writes the same pages; the job is those bytes.
send f
wait_for 'Puzzle file : SKELVN\.TXT'
send -l puz.pdf
send Enter
wait_for 'Write KEY with puzzle\?  \[Y\]'
send y
wait_for 'PDF written to .*PUZ\.PDF'
send Space
wait_for '^Quote    Columns'
cmp "$job1" "$E2E_TMP/PUZ.PDF" || fail "the print job and PUZ.PDF differ"
stop_program

# skelvn-batch draws the same pages for the same quote and width. Its
# scramble is its own, so the clue rows hold the same letters in another
# order; everything else reads the same, and the key page is the same image.
"$BATCH" "$E2E_TMP/QUOTES.DAT" -w 18 --seed 4 --copyright "(c) Puzzle by Skelvane user" \
    --format pdf -o "$E2E_TMP/batch.pdf" 2>"$E2E_TMP/err" || fail "skelvn-batch failed: $(cat "$E2E_TMP/err")"
for field in Pages "Page size" Title; do
    a=$(pdfinfo "$job1" | grep "^$field:") b=$(pdfinfo "$E2E_TMP/batch.pdf" | grep "^$field:")
    [[ -n "$a" && "$a" == "$b" ]] || fail "the job's $a is not skelvn-batch's $b"
done
pdftoppm -gray -r 60 -f 2 -l 2 "$job1" "$E2E_TMP/job-key"
pdftoppm -gray -r 60 -f 2 -l 2 "$E2E_TMP/batch.pdf" "$E2E_TMP/batch-key"
cmp "$E2E_TMP"/job-key*.pgm "$E2E_TMP"/batch-key*.pgm || fail "the key pages differ from skelvn-batch's"
words() { pdftotext -layout -f 1 -l 1 "$1" - | grep '[a-z]' | sed 's/  */ /g'; }
clues() { pdftotext -layout -f 1 -l 1 "$1" - | grep -v '[a-z]' | grep -o '[A-Z]' | sort | tr -d '\n'; }
[[ "$(words "$job1")" == "$(words "$E2E_TMP/batch.pdf")" ]] ||
    fail "the puzzle pages' texts differ: $(words "$job1") / $(words "$E2E_TMP/batch.pdf")"
[[ -n "$(clues "$job1")" && "$(clues "$job1")" == "$(clues "$E2E_TMP/batch.pdf")" ]] ||
    fail "the clue letters differ: $(clues "$job1") / $(clues "$E2E_TMP/batch.pdf")"
# The grid is ruled as skelvn-batch rules it: below the clue boxes (which end
# above 145 pixels down at 60 dpi for this quote's three clue rows) both
# puzzle pages are the same image, the empty grid's lines, its black squares,
# the author and the notice.
pdftoppm -gray -r 60 -f 1 -l 1 -x 0 -y 145 -W 497 -H 557 "$job1" "$E2E_TMP/job-grid"
pdftoppm -gray -r 60 -f 1 -l 1 -x 0 -y 145 -W 497 -H 557 "$E2E_TMP/batch.pdf" "$E2E_TMP/batch-grid"
cmp "$E2E_TMP"/job-grid*.pgm "$E2E_TMP"/batch-grid*.pgm || fail "the empty grids differ from skelvn-batch's"

# LPT1 names a queue that is not there; LPT2 names the real one.
make_puzzle "SKELVN_LPT1=nosuch SKELVN_LPT2=office"
send p
wait_for 'Printer is not ready!  Press any key'
send Space
wait_for 'Change Printer Port \?  \[N\]'
send y
wait_for 'Printer is LPT1 Enter New port :'
send 2
send Enter
wait_for '^Quote    Columns'
send p
wait_for 'Send a printer setup file \?  \[N\]'
send n
wait_for 'Print KEY with puzzle\?'
send n
wait_for '^Quote    Columns'
letters=$(wait_for_job 2 letters)
[[ "$letters" == Puzzle1:TestTitle* ]] || fail "job 2 is not the puzzle's page: $letters"
[[ "$letters" == *"$CLUES"* ]] || fail "job 2 lacks the clue rows $CLUES: $letters"
[[ "$letters" != *"$ANSWER"* ]] || fail "job 2 holds the key, which was not asked for"

# The queue stopped: LPT2 is not ready, and nothing more is printed.
# The last job's end made the port ask the queue afresh.
print_admin cupsdisable office
send p
wait_for 'Printer is not ready!  Press any key'
send Space
wait_for 'Change Printer Port \?  \[N\]'
send n
wait_for '^Quote    Columns'
stop_program
print_admin cupsenable office
wait_for_job 2 >/dev/null

# skelvn-batch --print: its PDF page to the default destination.
"$BATCH" "$E2E_TMP/QUOTES.DAT" -w 18 --seed 4 --print 2>"$E2E_TMP/err" ||
    fail "skelvn-batch --print failed: $(cat "$E2E_TMP/err")"
text=$(wait_for_job 3)
[[ "$text" == *"Puzzle 1: Test Title"* && "$text" == *"Answer to puzzle 1: Test Title"* ]] ||
    fail "job 3 is not the batch page: $text"
[[ "$(printf '%s' "$text" | sed 's/ //g' | tr -d '\n\f')" == *ItisasitisIfsodogoontobemeorwegoup* ]] ||
    fail "job 3's key does not read as the quote: $text"
grep -q ' as job 3$' "$E2E_TMP/err" || fail "skelvn-batch did not name its job 3: $(cat "$E2E_TMP/err")"
"$BATCH" "$E2E_TMP/QUOTES.DAT" -w 18 --print=nosuch 2>"$E2E_TMP/err" && fail "printing to nosuch succeeded"
grep -q 'no print queue nosuch' "$E2E_TMP/err" || fail "no reason for nosuch: $(cat "$E2E_TMP/err")"

# A PDF is not written to the terminal.
send_line "clear; $BATCH $E2E_TMP/QUOTES.DAT -w 18 --format pdf; echo PDFEXIT=\$?"
wait_for '^PDFEXIT=2'
expect_row 1 'skelvn-batch: a PDF is not shown on a terminal'
echo "print queues: OK"
