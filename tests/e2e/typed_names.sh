#!/usr/bin/env bash
# Real host names typed in the prompts of the real program: a long name, one
# with blanks, an accented one in a folder, an absolute host path, "~/" and
# a dot folder under it each find their quote file, and the next Quote
# prompt offers the file's DOS name; a long name that names nothing is cut
# to 8.3 and not found, as ever. The editor's F4 opens a file by its long
# name, and F2 saves it under that host name; a settings file item stores
# the DOS name of a file typed by its long name.
E2E_NAME=typed_names
. "$(dirname "$0")/lib.bash"
export LC_ALL=C.UTF-8

quote_file() { printf '; a quote file\n%s\n\n' "$2" >"$E2E_TMP/$1"; }
mkdir -p "$E2E_TMP/Documents" "$E2E_TMP/home/.local/share/skelvane"
quote_file newsletter-quotes.txt 'From the newsletter.'
quote_file 'My Quotes.dat' 'Mine with blanks.'
quote_file 'Documents/café.txt' 'Café au lait.'
quote_file 'home/.local/share/skelvane/QUOTES.DAT' 'From the dot folder.'
quote_file 'home/Poems and Quotes.txt' 'From the home folder.'

start_shell "$E2E_TMP"
send_line "HOME='$E2E_TMP/home' $SKELVN_BIN; echo EXIT=\$?"
wait_for 'Press any key to continue'
send Space
wait_for '^Quote    Columns'

# Quote with a typed name; the listing must show the quote's text.
read_typed() {
    send q
    wait_for 'Quote file : '
    send End
    send -N 70 BSpace
    send -l "$1"
    send Enter
    wait_for "^ 1 $2"
    wait_for "^Which quote: "
    send Enter
    wait_for '^Quote    Columns'
}
read_typed newsletter-quotes.txt 'From the newsletter\.'
send q
wait_for 'Quote file : C:.*\\NEWSLE~1\.TXT'
send Enter
wait_for '^Which quote: '
send Enter
wait_for '^Quote    Columns'
read_typed 'My Quotes.dat' 'Mine with blanks\.'
read_typed 'MY QUOTES.DAT' 'Mine with blanks\.'
read_typed 'Documents/café.txt' 'Café au lait\.'
read_typed "$E2E_TMP/newsletter-quotes.txt" 'From the newsletter\.'
read_typed '~/Poems and Quotes.txt' 'From the home folder\.'
read_typed '~/.local/share/skelvane/QUOTES.DAT' 'From the dot folder\.'

# A long name of nothing: cut to 8.3, "not found".
send q
wait_for 'Quote file : '
send End
send -N 70 BSpace
send -l 'missing-long-name.txt'
send Enter
wait_for 'File MISSING-\.TXT not found'
send Space
wait_for '^Quote    Columns'

# The editor: F4 by the long name opens that file; F2 saves into it.
edit_by_name 'My Quotes.dat'
wait_for '^Mine with blanks\.'
expect_row 1 'MYQUOT~1\.DAT'
send -l 'Kept '
send F2
for ((i = 0; i < 100; i++)); do
    grep -q '^Kept ; a quote file' "$E2E_TMP/My Quotes.dat" 2>/dev/null && break
    sleep 0.05
done
grep -q '^Kept ; a quote file' "$E2E_TMP/My Quotes.dat" || fail "F2 did not save into My Quotes.dat"
ls "$E2E_TMP" | grep -qi '^MYQUOTES' && fail "F2 made a file under the cut name"
leave_editor

# A settings file item keeps the DOS name of the file typed by its real
# name, and the Editor command opens that file.
send s
wait_for 'Save Setup'
send f
wait_for 'Editor +C:MYQUOT~1\.DAT' # F4's file, given back by the editor
send e
wait_for 'Editor file : '
send End
send -N 70 BSpace
send -l 'newsletter-quotes.txt'
send Enter
wait_for 'Editor +C:NEWSLE~1\.TXT'
send Escape
send Escape
wait_gone 'Save Setup'
send e
wait_for '^From the newsletter\.'
expect_row 1 'NEWSLE~1\.TXT'
leave_editor
send x
wait_for '^EXIT=0'
echo "PASS"
