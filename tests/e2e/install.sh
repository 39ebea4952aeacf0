#!/usr/bin/env bash
# The install step: cmake --install of the build into a temporary prefix puts
# both programs, the user's guide, the sample files, the manual pages and the
# bash completion in place; the
# installed skelvn-batch, called by its bare name on the PATH, makes every
# sample quote, and the installed skelvn, started elsewhere, finds its guide
# beside itself (Alt-F1). Then the installed skelvn saves a setup (Block X),
# and a second cmake --install over it keeps that setup: the new program
# file holds the saved record and notice (here, the same build, it is the
# saved file byte for byte) and starts with Block X.
E2E_NAME=install
. "$(dirname "$0")/lib.bash"

prefix="$E2E_TMP/prefix"
cmake --install "${SKELVN_BUILD_DIR:?}" --prefix "$prefix" >"$E2E_TMP/install.log" 2>&1 ||
    fail "cmake --install failed: $(tail -5 "$E2E_TMP/install.log")"
for f in bin/skelvn bin/skelvn-batch bin/SKELVN.DOC share/skelvane/QUOTES.DAT share/skelvane/SK.PRN \
    share/man/man1/skelvn.1 share/man/man1/skelvn-batch.1 share/bash-completion/completions/skelvn-batch; do
    [ -e "$prefix/$f" ] || fail "the install lacks $f"
done
[ -x "$prefix/bin/skelvn" ] && [ -x "$prefix/bin/skelvn-batch" ] || fail "the programs are not executable"
cmp -s "$prefix/bin/SKELVN.DOC" "$SKELVN_SOURCE_DIR/data/SKELVN.DOC" || fail "the guide differs"

mkdir -p "$E2E_TMP/work"
(
    cd "$E2E_TMP/work" &&
        PATH="$prefix/bin:/usr/bin:/bin" skelvn-batch "$prefix/share/skelvane/QUOTES.DAT" -q all \
            --seed 3 -o puzzles.txt 2>"$E2E_TMP/err"
) || fail "the installed skelvn-batch failed: $(cat "$E2E_TMP/err")"
feeds=$(tr -cd '\f' <"$E2E_TMP/work/puzzles.txt" | wc -c)
[ "$feeds" = 19 ] || fail "expected 20 puzzles from the installed sample file, got $((feeds + 1))"

start_shell "$E2E_TMP/work"
send_line "export PATH=\"$prefix/bin:/usr/bin:/bin\"; cd \"$E2E_TMP/work\""
send_line "skelvn; echo EXIT=\$?"
wait_for 'Press any key to continue'
send Space
wait_for '^Quote    Columns    Editor'
send M-F1
wait_for "SKELVANE PUZZLE MAKER - USER'S GUIDE"
expect_row 1 'SKELVN\.DOC'
send F10
wait_for 'Exit from Editor\?'
send y
wait_gone "USER'S GUIDE"
send x
wait_for '^EXIT=0'

start_copy "$prefix/bin/skelvn"
set_block_to_x
save_setup "Changes written to .*SKELVN"
quit_program
cp "$prefix/bin/skelvn" "$E2E_TMP/saved"
cmp -s "$E2E_TMP/saved" "$SKELVN_BUILD_DIR/skelvn" && fail "Save Setup did not change the installed skelvn"
cmake --install "$SKELVN_BUILD_DIR" --prefix "$prefix" >"$E2E_TMP/install.log" 2>&1 ||
    fail "the second cmake --install failed: $(tail -5 "$E2E_TMP/install.log")"
grep -q 'Kept the settings of the installed skelvn' "$E2E_TMP/install.log" ||
    fail "the reinstall did not keep the settings: $(cat "$E2E_TMP/install.log")"
cmp "$E2E_TMP/saved" "$prefix/bin/skelvn" || fail "the reinstalled skelvn lost the saved setup"
ls "$prefix/bin" | grep -q old-settings && fail "the install left the old program file behind"
[ -x "$prefix/bin/skelvn" ] || fail "the reinstalled skelvn is not executable"
start_copy "$prefix/bin/skelvn"
send s
wait_for 'Block +\[ X \]'
quit_program
echo "install: passed"
