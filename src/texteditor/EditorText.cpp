// The text buffer of the editor: inserting and deleting bytes with the room
// check, and the line, column and word arithmetic every command uses. Every
// edit moves the positions after it (cursor, block ends, place markers, the
// first line shown), so that they keep pointing at the same text.
#include "texteditor/EditorInternal.h"
#include <cstring>

// Keeps the text as one run of bytes and finds lines by searching for LF around a position, as
// there is no table of lines. EdInsertRaw and EdDeleteRaw move the bytes and correct the stored
// positions; they do not check their arguments against the buffer, so room must be settled first,
// through EdInsert, EdRoomFor or a test against Room. A break is CR LF or a lone LF, and a line's
// end is the position of the first byte of its break. Each column is counted from the line's
// start, since tabs vary in width.
static void AdjustForInsert(uint16_t& p, int pos, int n) {
    if (p > pos) p = static_cast<uint16_t>(p + n);
}

// Deleting 5 bytes at 10 turns position 20 into 15, while 12, inside the removed part, falls back
// to 10.
static void AdjustForDelete(uint16_t& p, int pos, int n) {
    if (p >= pos + n)
        p = static_cast<uint16_t>(p - n);
    else if (p > pos)
        p = static_cast<uint16_t>(pos);
}

// The caller makes sure that n more bytes fit. The bytes must not come from the part of the text
// after pos, which is shifted before they are copied.
void EdInsertRaw(TextEditor& ed, int pos, const uint8_t* bytes, int n) {
    if (n <= 0) return;
    std::memmove(ed.Text + pos + n, ed.Text + pos, ed.Length - pos);
    std::memcpy(ed.Text + pos, bytes, n);
    ed.Length = static_cast<uint16_t>(ed.Length + n);
    // A position equal to pos stays in front of the new bytes, so a caller that wants the cursor
    // behind them adds n itself.
    AdjustForInsert(ed.Cursor, pos, n);
    AdjustForInsert(ed.BlockStart, pos, n);
    AdjustForInsert(ed.BlockEnd, pos, n);
    AdjustForInsert(ed.TopLine, pos, n);
    for (auto& m : ed.Markers)
        AdjustForInsert(m, pos, n);
    ed.Modified = true;
}

// pos + n must not pass Length. A count of 0, as when joining on the last line, changes nothing
// and does not set Modified.
void EdDeleteRaw(TextEditor& ed, int pos, int n) {
    if (n <= 0) return;
    std::memmove(ed.Text + pos, ed.Text + pos + n, ed.Length - pos - n);
    ed.Length = static_cast<uint16_t>(ed.Length - n);
    AdjustForDelete(ed.Cursor, pos, n);
    AdjustForDelete(ed.BlockStart, pos, n);
    AdjustForDelete(ed.BlockEnd, pos, n);
    AdjustForDelete(ed.TopLine, pos, n);
    for (auto& m : ed.Markers)
        AdjustForDelete(m, pos, n);
    ed.Modified = true;
}

// When it returns false the user has already seen and dismissed the error, so callers just stop.
bool EdRoomFor(TextEditor& ed, int n) {
    if (ed.Length + n <= ed.Room) return true;
    EdError(ed, "ERROR: Out of space");
    return false;
}

void EdWarnLowRoom(TextEditor& ed) {
    int left = ed.Room - ed.Length;
    if (left < EditorLowRoom) EdPostNotice("WARNING: " + std::to_string(left) + " byte(s) left");
}

bool EdInsert(TextEditor& ed, int pos, const uint8_t* bytes, int n) {
    if (!EdRoomFor(ed, n)) return false;
    EdInsertRaw(ed, pos, bytes, n);
    EdWarnLowRoom(ed);
    return true;
}

// Follows the first break in the text, so new breaks match it; a text without one gets CR LF. out
// must have room for two bytes.
int EdLineBreak(const TextEditor& ed, uint8_t* out) {
    const void* lf = std::memchr(ed.Text, LF, ed.Length);
    if (lf) {
        const auto* at = static_cast<const uint8_t*>(lf);
        if (at == ed.Text || at[-1] != CR) {
            out[0] = LF;
            return 1;
        }
    }
    out[0] = CR;
    out[1] = LF;
    return 2;
}

// Splits the line at pos until the rest fits: without tabs, a line two and a half times the limit
// gets two breaks. It stops without an error when no break fits in the buffer.
void EdCutLongLine(TextEditor& ed, int pos) {
    uint8_t lineBreak[2];
    const int breakLength = EdLineBreak(ed, lineBreak);
    int p = EdLineStart(ed, pos);
    for (;;) {
        // The first character that would stand past the longest line.
        int q = EdPosAtColumn(ed, p, EditorLineLength);
        if (q >= EdLineEnd(ed, p) || ed.Length + breakLength > ed.Room) return;
        EdInsertRaw(ed, q, lineBreak, breakLength);
        EdPostNotice("Line too long - CR inserted");
        p = q + breakLength;
    }
}

int EdLineStart(const TextEditor& ed, int pos) {
    if (pos <= 0) return 0;
    // Only bytes before pos are searched, so an LF at pos itself still belongs to the line it
    // ends.
    const void* lf = memrchr(ed.Text, LF, static_cast<size_t>(pos));
    return lf ? static_cast<int>(static_cast<const uint8_t*>(lf) - ed.Text) + 1 : 0;
}

int EdLineEnd(const TextEditor& ed, int pos) {
    const void* lf = std::memchr(ed.Text + pos, LF, ed.Length - pos);
    if (!lf) return ed.Length;
    int q = static_cast<int>(static_cast<const uint8_t*>(lf) - ed.Text);
    // A CR counts only if it is not before pos, so the result is never smaller than pos.
    if (q > pos && ed.Text[q - 1] == CR) q--;
    return q;
}

// lineEnd has to come from EdLineEnd: any byte there other than LF is taken for the CR of a pair.
int EdBreakLength(const TextEditor& ed, int lineEnd) {
    if (lineEnd >= ed.Length) return 0;
    if (ed.Text[lineEnd] == LF) return 1;
    return 2; // CR LF
}

int EdNextLine(const TextEditor& ed, int pos) {
    int end = EdLineEnd(ed, pos);
    // Only a line without a break is the last one. A text that ends in a break has an empty line
    // after it, which starts at Length.
    if (end >= ed.Length) return -1;
    return end + EdBreakLength(ed, end);
}

int EdPrevLine(const TextEditor& ed, int pos) {
    int start = EdLineStart(ed, pos);
    if (start == 0) return -1;
    // start - 1 is the LF that ends the line above, so the search from there finds that line's
    // start.
    return EdLineStart(ed, start - 1);
}

int EdWidthFrom(int col, const uint8_t* bytes, int n) {
    for (int i = 0; i < n; i++)
        col = EdNextColumn(col, bytes[i]);
    return col;
}

int EdColumnOf(const TextEditor& ed, int pos) {
    int start = EdLineStart(ed, pos);
    return EdWidthFrom(0, ed.Text + start, pos - start);
}

int EdPosAtColumn(const TextEditor& ed, int lineStart, int col) {
    int end = EdLineEnd(ed, lineStart);
    int c = 0;
    int p = lineStart;
    while (p < end) {
        int next = EdNextColumn(c, ed.Text[p]);
        // Stops in front of a tab that would reach past col, so the cursor never lands beyond the
        // wanted column.
        if (next > col) break;
        c = next;
        p++;
    }
    return p;
}

// Counts the LF bytes before pos from the start of the text, so the cost grows with the position.
int EdLineNumber(const TextEditor& ed, int pos) {
    int line = 1;
    const uint8_t* p = ed.Text;
    const uint8_t* end = ed.Text + pos;
    while (p < end) {
        const void* lf = std::memchr(p, LF, end - p);
        if (!lf) break;
        line++;
        p = static_cast<const uint8_t*>(lf) + 1;
    }
    return line;
}

bool EdIsWordChar(uint8_t c) {
    // The upper range covers the accented letters of code page 437.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           (c >= 0x80 && c <= 0xA5);
}

void EdNormalize(TextEditor& ed) {
    if (ed.Cursor > ed.Length) ed.Cursor = ed.Length;
    // A cursor between CR and LF goes back in front of the CR, so that typing cannot split the
    // pair.
    if (ed.Cursor > 0 && ed.Cursor < ed.Length && ed.Text[ed.Cursor - 1] == CR &&
        ed.Text[ed.Cursor] == LF)
        ed.Cursor--;
    if (ed.TopLine > ed.Length) ed.TopLine = ed.Length;
    ed.TopLine = static_cast<uint16_t>(EdLineStart(ed, ed.TopLine));
    for (int i = 0; i < EditorMarkerCount; i++)
        if (ed.Markers[i] > ed.Length) ed.Markers[i] = ed.Length;
}

int EdLastTopLine(const TextEditor& ed) {
    int p = EdLineStart(ed, ed.Length);
    for (int i = 1; i < EdTextRows(ed); i++) {
        int prev = EdPrevLine(ed, p);
        if (prev < 0) break;
        p = prev;
    }
    return p;
}

bool EdBlockUsable(const TextEditor& ed) {
    return !ed.BlockHidden && ed.BlockStart < ed.BlockEnd && ed.BlockEnd <= ed.Length;
}
