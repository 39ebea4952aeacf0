#!/usr/bin/env bash
# ctest: run alone
# Make's scramble loop on the real terminal back end in tmux against the same
# loop headless: the terminal is shown at most about 30 times a second, so
# the loop in tmux must keep at least 80% of the headless rate. Both runs take
# turns, twice each, and the better run of each side counts.
E2E_NAME=makerate
# Rates of a build with the sanitizers or without optimisation say nothing of
# the program users run; the test command measures an optimised build too.
case "${SKELVN_SANITIZED:-OFF}/${SKELVN_BUILD_TYPE:-Release}" in
    OFF/Release | OFF/RelWithDebInfo) ;;
    *)
        echo "make rate: skipped in a ${SKELVN_BUILD_TYPE:-} build with sanitizers ${SKELVN_SANITIZED:-}"
        exit 77
        ;;
esac
. "$(dirname "$0")/lib.bash"
RATE_BIN="$SKELVN_BUILD_DIR/MakeRate"
[[ -x "$RATE_BIN" ]] || fail "no $RATE_BIN"
SECONDS_EACH=${MAKE_RATE_SECONDS:-2}

start_shell "$E2E_TMP"
best_headless=0 best_tmux=0
for round in 1 2; do
    "$RATE_BIN" --headless "$SECONDS_EACH" "$E2E_TMP/headless" || fail "headless run failed"
    h=$(cat "$E2E_TMP/headless")
    rm -f "$E2E_TMP/tmux"
    send_line "$RATE_BIN $SECONDS_EACH $E2E_TMP/tmux; echo RATE-DONE-$round"
    wait_for "^RATE-DONE-$round" $((SECONDS_EACH + 20))
    [[ -s "$E2E_TMP/tmux" ]] || fail "the run in tmux wrote no rate"
    t=$(cat "$E2E_TMP/tmux")
    ((h > best_headless)) && best_headless=$h
    ((t > best_tmux)) && best_tmux=$t
done
echo "scramble passes per second: headless $best_headless, tmux $best_tmux"
((best_tmux * 100 >= best_headless * 80)) ||
    fail "tmux rate $best_tmux is below 80% of the headless rate $best_headless"
echo "make rate: passed"
