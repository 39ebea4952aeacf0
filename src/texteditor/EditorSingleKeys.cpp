// The editor's single keys and its Ctrl-Q commands: cursor moves, scrolling,
// typing in insert and overwrite mode, Enter with automatic indentation, the
// delete keys and the mode switches. Up and down moves keep the column they
// started from (WantedColumn) across short lines; every other key forgets it.
#include "platform/screen/Video.h"
#include "texteditor/EditorInternal.h"

// ---- Moves -------------------------------------------------------------------

// Moves from a line start up to n lines down (negative: up); counts the moves.
static int WalkLines(const TextEditor& ed, int lineStart, int n, int& moved) {
    moved = 0;
    int p = lineStart;
    while (moved < (n < 0 ? -n : n)) {
        int q = n > 0 ? EdNextLine(ed, p) : EdPrevLine(ed, p);
        // Stops at either end of the text, so moved can be smaller than asked; callers use it to
        // tell a blocked move from a real one.
        if (q < 0) break;
        p = q;
        moved++;
    }
    return p;
}

// Puts the cursor on the line starting at lineStart, in the kept column.
static void GoToLine(TextEditor& ed, int lineStart) {
    // The column must be taken before the cursor moves. From column 40 across a line of 10
    // columns, the cursor stands at 10 but WantedColumn stays 40, so the next long line brings it
    // back to 40. A value of -1 means no column is kept.
    if (ed.WantedColumn < 0) ed.WantedColumn = EdColumnOf(ed, ed.Cursor);
    ed.Cursor = static_cast<uint16_t>(EdPosAtColumn(ed, lineStart, ed.WantedColumn));
}

static void MoveLines(TextEditor& ed, int n) {
    int moved;
    int p = WalkLines(ed, EdLineStart(ed, ed.Cursor), n, moved);
    // On the first or last line nothing moves, and the cursor keeps its place in the line.
    if (moved > 0) GoToLine(ed, p);
}

// The row of the cursor's line in the window (from 0), or -1 when outside.
static int CursorWindowRow(const TextEditor& ed) {
    int cursorLine = EdLineStart(ed, ed.Cursor);
    int p = ed.TopLine;
    for (int r = 0; r < EdTextRows(ed) && p >= 0; r++) {
        if (p == cursorLine) return r;
        p = EdNextLine(ed, p);
    }
    return -1;
}

static void Page(TextEditor& ed, int direction) {
    int rows = EdTextRows(ed);
    // One line less than the window, so a line of the old page stays in view: 24 rows page by 23.
    // A window of one row still has to move by one.
    int n = rows > 1 ? rows - 1 : 1;
    int moved;
    int p = WalkLines(ed, EdLineStart(ed, ed.Cursor), direction * n, moved);
    if (moved == 0) {
        // Already on the first or last line: go to its start or end.
        ed.Cursor = static_cast<uint16_t>(direction < 0 ? EdLineStart(ed, ed.Cursor)
                                                        : EdLineEnd(ed, ed.Cursor));
        return;
    }
    int topMoved;
    // The view moves by as many lines as the cursor really did, not by a full page, so the cursor
    // keeps its row in the window where the text allows it.
    int top = WalkLines(ed, ed.TopLine, direction * moved, topMoved);
    int lastTop = EdLastTopLine(ed);
    // Near the end the view stops with the last line on the bottom row, and the cursor goes on
    // alone.
    ed.TopLine = static_cast<uint16_t>(top > lastTop ? lastTop : top);
    GoToLine(ed, p);
}

// Ctrl-W (direction -1) and Ctrl-Z (+1): the view moves one line, the cursor
// stays on its line unless that leaves the window.
static void ScrollLine(TextEditor& ed, int direction) {
    // The row has to be read before TopLine changes, because the tests below ask where the cursor
    // stood in the old view.
    int row = CursorWindowRow(ed);
    int moved;
    int top = WalkLines(ed, ed.TopLine, direction, moved);
    // At either limit neither the view nor the cursor changes. Scrolling down ends once the last
    // line is on the bottom row.
    if (moved == 0 || (direction > 0 && top > EdLastTopLine(ed))) return;
    ed.TopLine = static_cast<uint16_t>(top);
    // Scrolling up pushes the bottom row out of the window, so a cursor there goes up one line
    // with the text; the next test does the same for the top row when scrolling down. Without
    // this, ScrollToCursor would undo the scroll at the next drawing.
    if (direction < 0 && row == EdTextRows(ed) - 1) MoveLines(ed, -1);
    if (direction > 0 && row == 0) MoveLines(ed, 1);
}

static void WindowEdge(TextEditor& ed, bool bottom) {
    int moved;
    // With a text shorter than the window the walk ends early, so the bottom edge is then the last
    // line. The cursor goes to the kept column there, not to the line's start.
    int p = bottom ? WalkLines(ed, ed.TopLine, EdTextRows(ed) - 1, moved) : ed.TopLine;
    GoToLine(ed, p);
}

static void Left(TextEditor& ed) {
    if (ed.Cursor == 0) return;
    int p = ed.Cursor - 1;
    // CR LF counts as one step: from position 10, with CR at 8 and LF at 9, the cursor goes to 8
    // and not between the two. A lone LF is a single step anyway.
    if (p > 0 && ed.Text[p] == LF && ed.Text[p - 1] == CR) p--;
    ed.Cursor = static_cast<uint16_t>(p);
}

static void Right(TextEditor& ed) {
    if (ed.Cursor >= ed.Length) return;
    // At the end of a line the whole break is stepped over, one or two bytes, which mirrors Left.
    int end = EdLineEnd(ed, ed.Cursor);
    ed.Cursor =
        static_cast<uint16_t>(ed.Cursor == end ? end + EdBreakLength(ed, end) : ed.Cursor + 1);
}

static void WordLeft(TextEditor& ed) {
    int p = ed.Cursor;
    // Skips what lies between the words first and then the word itself, so the cursor lands on a
    // word's first character. Line breaks are not word characters, so the move crosses lines.
    while (p > 0 && !EdIsWordChar(ed.Text[p - 1]))
        p--;
    while (p > 0 && EdIsWordChar(ed.Text[p - 1]))
        p--;
    ed.Cursor = static_cast<uint16_t>(p);
}

static void WordRight(TextEditor& ed) {
    int p = ed.Cursor;
    // Leaves the current word and then the gap after it: in "foo  bar" the cursor goes from 0 to
    // 5, the start of the next word.
    while (p < ed.Length && EdIsWordChar(ed.Text[p]))
        p++;
    while (p < ed.Length && !EdIsWordChar(ed.Text[p]))
        p++;
    ed.Cursor = static_cast<uint16_t>(p);
}

// ---- Changes -------------------------------------------------------------------

static bool IsBlank(uint8_t c) {
    return c == ' ' || c == TabByte;
}

// Measures the line as it would be with the new character and adds a line break when it would grow
// past EditorLineLength. Everything is worked out before the first change, so that a lack of room
// leaves the text as it was.
void EdTypeChar(TextEditor& ed, uint8_t ch) {
    int start = EdLineStart(ed, ed.Cursor);
    int end = EdLineEnd(ed, ed.Cursor);
    // At the end of a line overwrite mode inserts too, so a line break is never typed over.
    bool overwrite = !ed.Insert && ed.Cursor < end;
    int before = EdWidthFrom(0, ed.Text + start, ed.Cursor - start);
    int withChar = EdWidthFrom(before, &ch, 1);
    int skip = overwrite ? 1 : 0;
    // The rest of the line is measured again from the new column, because tabs in it may grow or
    // shrink when the text before them shifts.
    int after = EdWidthFrom(withChar, ed.Text + ed.Cursor + skip, end - ed.Cursor - skip);
    int oldWidth = EdWidthFrom(0, ed.Text + start, end - start);
    uint8_t lineBreak[2];
    const int breakLength = EdLineBreak(ed, lineBreak);
    // A line that is already too long is split only if this key makes it wider, so it can still be
    // overwritten in place.
    bool tooLong = after > EditorLineLength && after > oldWidth;
    // If the new character itself would pass the limit, the break goes in front of it; otherwise
    // it goes after it and the rest of the line moves down.
    bool breakBefore = tooLong && withChar > EditorLineLength;
    // Asks for the break and the character together. With CR LF that is 3 bytes, or 2 when the
    // character replaces another and the break follows it.
    if (tooLong && !EdRoomFor(ed, breakLength + (overwrite && !breakBefore ? 0 : 1))) return;
    if (breakBefore) {
        EdInsertRaw(ed, ed.Cursor, lineBreak, breakLength);
        // An insertion at the cursor leaves the cursor in front of the new bytes, so it has to be
        // moved past the break by hand.
        ed.Cursor = static_cast<uint16_t>(ed.Cursor + breakLength);
        overwrite = !ed.Insert && ed.Cursor < EdLineEnd(ed, ed.Cursor);
    }
    if (overwrite) {
        ed.Text[ed.Cursor] = ch;
        ed.Modified = true;
    } else if (!EdInsert(ed, ed.Cursor, &ch, 1)) {
        return;
    }
    ed.Cursor++;
    if (tooLong && !breakBefore)
        EdInsertRaw(ed, ed.Cursor, lineBreak, breakLength); // the rest moves down
    // Posted last, so it replaces a low-room warning that EdInsert may have posted for the same
    // key.
    if (tooLong) EdPostNotice("Line too long - CR inserted");
}

static void Enter(TextEditor& ed) {
    // In overwrite mode Enter only goes to the start of the next line. On the last line there is
    // none, so a new line is added at the end of the text.
    if (!ed.Insert) {
        int next = EdNextLine(ed, ed.Cursor);
        if (next >= 0) {
            ed.Cursor = static_cast<uint16_t>(next);
            return;
        }
        ed.Cursor = static_cast<uint16_t>(EdLineEnd(ed, ed.Cursor));
    }
    // Room for the longest break, two bytes, and the copied indentation; the loop below also stops
    // at the array's size.
    uint8_t bytes[2 + EditorLineLength + 8];
    int n = EdLineBreak(ed, bytes);
    if (ed.AutoIndent) {
        int start = EdLineStart(ed, ed.Cursor);
        // Only blanks in front of the cursor are copied: with four leading spaces and the cursor
        // after the second, the new line gets two.
        for (int p = start;
             p < ed.Cursor && IsBlank(ed.Text[p]) && n < static_cast<int>(sizeof bytes); p++)
            bytes[n++] = ed.Text[p];
    }
    // Break and indentation go in as one insertion, so when room is short neither is added.
    if (EdInsert(ed, ed.Cursor, bytes, n)) ed.Cursor = static_cast<uint16_t>(ed.Cursor + n);
}

static void DeleteLeft(TextEditor& ed) {
    if (ed.Cursor == 0) return;
    int start = EdLineStart(ed, ed.Cursor);
    if (ed.Cursor == start) {
        // The end is searched from the start of the line above. Searching from start - 1, the LF
        // itself, would not see a CR in front of it, and the CR would be left behind.
        int prevEnd = EdLineEnd(ed, EdLineStart(ed, start - 1));
        EdDeleteRaw(ed, prevEnd, start - prevEnd);
        // The joined line may be longer than the limit, so it is split again where needed.
        EdCutLongLine(ed, prevEnd);
    } else {
        // The cursor is not set here, as EdDeleteRaw moves it back with the text.
        EdDeleteRaw(ed, ed.Cursor - 1, 1);
    }
}

static void DeleteHere(TextEditor& ed) {
    int end = EdLineEnd(ed, ed.Cursor);
    if (ed.Cursor < end) return EdDeleteRaw(ed, ed.Cursor, 1);
    EdDeleteRaw(ed, end, EdBreakLength(ed, end)); // joins the next line
    EdCutLongLine(ed, end);
}

// Removes a word and the blanks after it, so "foo  bar" becomes "bar". On another character it
// takes that one and the blanks after it, on a blank just the run of blanks. It stays within the
// line, except at its end, where it joins the next line.
static void DeleteWord(TextEditor& ed) {
    int p = ed.Cursor;
    int end = EdLineEnd(ed, p);
    if (p == end) {
        EdDeleteRaw(ed, p, EdBreakLength(ed, end));
        EdCutLongLine(ed, p);
        return;
    }
    int q = p;
    if (EdIsWordChar(ed.Text[q]))
        while (q < end && EdIsWordChar(ed.Text[q]))
            q++;
    else if (!IsBlank(ed.Text[q]))
        q++;
    while (q < end && IsBlank(ed.Text[q]))
        q++;
    EdDeleteRaw(ed, p, q - p);
}

static void DeleteLine(TextEditor& ed) {
    int start = EdLineStart(ed, ed.Cursor);
    int next = EdNextLine(ed, ed.Cursor);
    // The line goes together with its break. The last line has none, so its text is removed up to
    // the end and an empty line remains.
    EdDeleteRaw(ed, start, (next < 0 ? ed.Length : next) - start);
    ed.Cursor = static_cast<uint16_t>(start);
}

static void InsertLine(TextEditor& ed) {
    uint8_t lineBreak[2];
    // EdLineBreak fills lineBreak while the arguments are worked out, before EdInsert reads it.
    // The cursor stays in front of the break, so the new line opens below it.
    EdInsert(ed, ed.Cursor, lineBreak, EdLineBreak(ed, lineBreak));
}

// ---- Dispatch ------------------------------------------------------------------

static void ExtendedKey(TextEditor& ed, uint8_t scan, bool& keepColumn) {
    // Only moves up or down set keepColumn; after the other keys EdPlainKey forgets the wanted
    // column.
    switch (scan) {
    case ScanUp:
        MoveLines(ed, -1);
        keepColumn = true;
        break;
    case ScanDown:
        MoveLines(ed, 1);
        keepColumn = true;
        break;
    case ScanLeft: Left(ed); break;
    case ScanRight: Right(ed); break;
    case ScanHome: ed.Cursor = static_cast<uint16_t>(EdLineStart(ed, ed.Cursor)); break;
    case ScanEnd: ed.Cursor = static_cast<uint16_t>(EdLineEnd(ed, ed.Cursor)); break;
    case ScanPgUp:
        Page(ed, -1);
        keepColumn = true;
        break;
    case ScanPgDn:
        Page(ed, 1);
        keepColumn = true;
        break;
    case ScanCtrlPgUp: ed.Cursor = 0; break;
    case ScanCtrlPgDn: ed.Cursor = ed.Length; break;
    case ScanCtrlLeft: WordLeft(ed); break;
    case ScanCtrlRight: WordRight(ed); break;
    case ScanCtrlHome:
        WindowEdge(ed, false);
        keepColumn = true;
        break;
    case ScanCtrlEnd:
        WindowEdge(ed, true);
        keepColumn = true;
        break;
    case ScanIns: ed.Insert = !ed.Insert; break;
    case ScanDel: DeleteHere(ed); break;
    // Both function keys go through the Ctrl-K handler with a control code as second key, so block
    // marking is done in one place.
    case ScanF1 + 6: EdCtrlK(ed, PlainKey(2)); break;  // F7: block start
    case ScanF1 + 7: EdCtrlK(ed, PlainKey(11)); break; // F8: block end
    }
}

void EdPlainKey(TextEditor& ed, DosKey key) {
    bool keepColumn = false;
    uint8_t c = key.Char;
    if (c == 0) {
        ExtendedKey(ed, key.Scan, keepColumn);
    } else if (c >= 32 && c != 127) {
        EdTypeChar(ed, c);
    } else {
        switch (c) {
        case 1: WordLeft(ed); break; // Ctrl-A
        case 3:
            Page(ed, 1);
            keepColumn = true;
            break;                // Ctrl-C
        case 4: Right(ed); break; // Ctrl-D
        case 5:
            MoveLines(ed, -1);
            keepColumn = true;
            break;                     // Ctrl-E
        case 6: WordRight(ed); break;  // Ctrl-F
        case 7: DeleteHere(ed); break; // Ctrl-G
        case 8:
        case 127: DeleteLeft(ed); break;        // Backspace
        case 9: EdTypeChar(ed, TabByte); break; // Tab
        case 12: EdRepeatFind(ed); break;       // Ctrl-L
        case 13: Enter(ed); break;
        case 14: InsertLine(ed); break; // Ctrl-N
        case 16: {                      // Ctrl-P: next key as it is
            EdShowNotice(ed, "^P");
            DosKey next = EdNextKey();
            // The byte skips the command switch, so a code such as 13 goes in as text instead of
            // acting as Enter. An extended key has no character and is dropped.
            if (next.Char != 0) EdTypeChar(ed, next.Char);
            break;
        }
        case 18:
            Page(ed, -1);
            keepColumn = true;
            break;                              // Ctrl-R
        case 19: Left(ed); break;               // Ctrl-S
        case 20: DeleteWord(ed); break;         // Ctrl-T
        case 22: ed.Insert = !ed.Insert; break; // Ctrl-V
        case 23:
            ScrollLine(ed, -1);
            keepColumn = true;
            break; // Ctrl-W
        case 24:
            MoveLines(ed, 1);
            keepColumn = true;
            break;                      // Ctrl-X
        case 25: DeleteLine(ed); break; // Ctrl-Y
        case 26:
            ScrollLine(ed, 1);
            keepColumn = true;
            break;      // Ctrl-Z
        default: break; // LF, Esc, Ctrl-U with nothing to abort, and the rest
        }
    }
    if (!keepColumn) ed.WantedColumn = -1;
}

void EdCtrlQ(TextEditor& ed, DosKey second) {
    // The cases below are control codes, so the second key is converted before it is compared.
    DosKey key = EdControlOf(second);
    bool keepColumn = false;
    uint8_t c = key.Char;
    if (c >= '0' && c <= '9') {
        int m = c - '0';
        // A marker that was never set, or that lies past the end of the text, leaves the cursor
        // where it is.
        if (ed.MarkerSet[m] && ed.Markers[m] <= ed.Length) ed.Cursor = ed.Markers[m];
    } else {
        switch (c) {
        case 19: ed.Cursor = static_cast<uint16_t>(EdLineStart(ed, ed.Cursor)); break; // S
        case 4: ed.Cursor = static_cast<uint16_t>(EdLineEnd(ed, ed.Cursor)); break;    // D
        case 5:
            WindowEdge(ed, false);
            keepColumn = true;
            break; // E
        case 24:
            WindowEdge(ed, true);
            keepColumn = true;
            break;                            // X
        case 18: ed.Cursor = 0; break;        // R
        case 3: ed.Cursor = ed.Length; break; // C
        case 2:                               // B; with no block marked the cursor stays
            // BlockHidden is not looked at, so the jump works for a hidden block as well.
            if (ed.BlockStart < ed.BlockEnd && ed.BlockEnd <= ed.Length) ed.Cursor = ed.BlockStart;
            break;
        case 11: // K
            if (ed.BlockStart < ed.BlockEnd && ed.BlockEnd <= ed.Length) ed.Cursor = ed.BlockEnd;
            break;
        case 6: EdFind(ed, false); break;                                                 // F
        case 1: EdFind(ed, true); break;                                                  // A
        // Deletes up to the line break but not the break itself, so the next line is not joined.
        case 25: EdDeleteRaw(ed, ed.Cursor, EdLineEnd(ed, ed.Cursor) - ed.Cursor); break; // Y
        case 9: ed.AutoIndent = !ed.AutoIndent; break;                                    // I
        default: break;
        }
    }
    if (!keepColumn) ed.WantedColumn = -1;
}
