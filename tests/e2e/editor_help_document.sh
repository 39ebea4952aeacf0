#!/usr/bin/env bash
# Alt-F1 in the real program, started in a directory without the help
# document: the document is found (beside the program or on the PATH) and
# opened in the editor; F10 leaves it unchanged and the menu is back.
E2E_NAME=editor_help_document
. "$(dirname "$0")/lib.bash"

mkdir -p "$E2E_TMP/elsewhere"
start_shell "$E2E_TMP/elsewhere"
send_line "export PATH=\"$SKELVN_SOURCE_DIR/data:\$PATH\""
send_line "$SKELVN_BIN; echo EXIT=\$?"
wait_for 'Press any key to continue'
send Space
wait_for '^Quote    Columns    Editor'

send M-F1
wait_for '^<F1> Help   <F2> Save   <F3> Pick File  <F4> New File  <AltD> Drive  <F10> Exit'
expect_row 1 'SKELVN\.DOC'
wait_for "SKELVANE PUZZLE MAKER - USER'S GUIDE"
screen_text | grep -q 'Cannot find DOCFILE' && fail "the help document was not found"

send F10
wait_for 'Exit from Editor\?    \[Y\]'
send y
wait_for '^Quote    Columns    Editor    Make    Print    File    Settings    Info   eXit'
wait_gone "USER'S GUIDE"
[[ -z "$(ls -A "$E2E_TMP/elsewhere")" ]] || fail "files were left in the working directory"

send x
wait_for '^EXIT=0'
echo "editor help document: passed"
