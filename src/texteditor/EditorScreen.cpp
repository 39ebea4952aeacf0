// The editor's window on the screen: the status line on the window's top row,
// the text in the rows below it (tabs shown as blanks, the marked block in
// its own colour, long lines scrolled sideways), and the prompts, questions
// and messages, which all use the status line so that the cursor's line
// stays in sight.
#include "platform/cp437/Cp437.h"
#include "platform/screen/Console.h"
#include "platform/screen/Video.h"
#include "texteditor/EditorInternal.h"
#include <cstdio>

// Paints the editor's window and runs its one-line dialogues. A redraw goes through EdDraw, which
// puts the positions in order, scrolls until the cursor is in view and then paints the status row
// and the text; the painting relies on TopLine and LeftColumn being settled by then. A posted
// notice waits in one shared string until the next drawing of the status row, which shows it once
// instead of the usual line. Prompts and questions paint over that same row and read keys in loops
// of their own.
int EditorVideoMode = 3;
EditorColourSet EditorColours = {0x0E, 0x07, 0x3F, 0x1E};

// Modes 0, 2 and 7 are the text modes without colour, so they get plain, bright and reversed
// attributes in place of hues.
EditorColourSet EditorColoursFor(int videoMode) {
    if (videoMode == 7 || videoMode == 0 || videoMode == 2) return {0x0F, 0x07, 0x70, 0x70};
    return {0x0E, 0x07, 0x3F, 0x1E};
}

void EditorWrite(int col, int row, const std::string& text) {
    VideoWrite(row, col, text.data(), static_cast<int>(text.size()), EditorColours.Text);
}

// The top row belongs to the status line, so a window from row 1 to row 25 has 24 text rows. A
// window of a single row still counts as one text row, which keeps the row loops and paging
// working.
int EdTextRows(const TextEditor& ed) {
    return ed.Bottom > ed.Top ? ed.Bottom - ed.Top : 1;
}
int EdTextCols(const TextEditor& ed) {
    return ed.Right - ed.Left + 1;
}
// In a window of one row the text shares the status row, and EdDraw paints the text last, so the
// text is what stays visible there.
static int FirstTextRow(const TextEditor& ed) {
    return ed.Bottom > ed.Top ? ed.Top + 1 : ed.Top;
}

// Holds one pending notice for all editors together; a newer one replaces an older one that was
// not shown yet.
static std::string Notice;

void EdPostNotice(const std::string& text) {
    Notice = text;
}

// Moves the view so that the cursor's line and column are inside the window,
// never starting below the line that puts the last line on the bottom row.
static void ScrollToCursor(TextEditor& ed) {
    int rows = EdTextRows(ed);
    // After a deletion the old top line may lie too near the end of the text, so it is pulled back
    // before the cursor is compared with it.
    int lastTop = EdLastTopLine(ed);
    if (ed.TopLine > lastTop) ed.TopLine = static_cast<uint16_t>(lastTop);
    int cursorLine = EdLineStart(ed, ed.Cursor);
    if (cursorLine < ed.TopLine) {
        ed.TopLine = static_cast<uint16_t>(cursorLine);
    } else {
        // Looks for the cursor's line by stepping down from the top line, at most rows - 1 steps,
        // so the cost depends on the window's height and not on the length of the text.
        int p = ed.TopLine;
        bool seen = p == cursorLine;
        for (int i = 1; i < rows && !seen && p >= 0; i++) {
            p = EdNextLine(ed, p);
            seen = p == cursorLine;
        }
        // The cursor is below the window: walking up rows - 1 lines from it puts its line on the
        // bottom row, or starts at the first line if that comes sooner.
        if (!seen) {
            p = cursorLine;
            for (int i = 1; i < rows; i++) {
                int prev = EdPrevLine(ed, p);
                if (prev < 0) break;
                p = prev;
            }
            ed.TopLine = static_cast<uint16_t>(p);
        }
    }
    int col = EdColumnOf(ed, ed.Cursor);
    int width = EdTextCols(ed);
    // Back to the left, the view shows as much of the line before the cursor
    // as fits: all of a short line, from its start.
    if (col < ed.LeftColumn) ed.LeftColumn = col - width + 1 > 0 ? col - width + 1 : 0;
    // To the right, the view moves just far enough: column 100 in an 80-column window gives
    // LeftColumn 21, which puts the cursor in the last column.
    if (col >= ed.LeftColumn + width) ed.LeftColumn = col - width + 1;
}

static void StatusBlank(const TextEditor& ed) {
    for (int c = ed.Left; c <= ed.Right; c++)
        VideoPut(ed.Top, c, ' ', EditorColours.Prompt);
}

// Cuts the text at the window's right edge and writes nothing when col is already past it, so
// callers need not measure.
static void StatusWrite(const TextEditor& ed, int col, const std::string& text, uint8_t attr) {
    int room = ed.Right - col + 1;
    if (room <= 0) return;
    int n = static_cast<int>(text.size()) < room ? static_cast<int>(text.size()) : room;
    VideoWrite(ed.Top, col, text.data(), n, attr);
}

// Paints at once and leaves a pending notice alone, unlike EdPostNotice, which waits for the next
// status drawing.
void EdShowNotice(TextEditor& ed, const std::string& text) {
    StatusBlank(ed);
    StatusWrite(ed, ed.Left, text, EditorColours.Prompt);
}

void EdDrawStatus(TextEditor& ed) {
    StatusBlank(ed);
    if (!Notice.empty()) {
        StatusWrite(ed, ed.Left, Notice, EditorColours.Prompt);
        Notice.clear();
        return;
    }
    char head[64];
    std::snprintf(head, sizeof head, " Line %-5d  Col %-3d  %-9s %-6s %c ",
                  EdLineNumber(ed, ed.Cursor), EdColumnOf(ed, ed.Cursor) + 1,
                  ed.Insert ? "Insert" : "Overwrite", ed.AutoIndent ? "Indent" : "",
                  ed.Modified ? '*' : ' ');
    std::string line = head;
    if (ed.Coding.Utf8) line += "UTF-8 "; // saved in UTF-8 again
    // A name that does not fit loses its beginning, since the end tells files apart. With 39
    // columns left, a name of 50 characters becomes three dots and its last 36. With 3 columns or
    // fewer it is not shortened here, and StatusWrite cuts it.
    int room = EdTextCols(ed) - static_cast<int>(line.size());
    std::string name = ed.FullName;
    if (room > 3 && static_cast<int>(name.size()) > room)
        name = "..." + name.substr(name.size() - (room - 3));
    StatusWrite(ed, ed.Left, line + name, EditorColours.Prompt);
}

void EdDrawText(TextEditor& ed) {
    int rows = EdTextRows(ed);
    int width = EdTextCols(ed);
    int first = FirstTextRow(ed);
    bool block = EdBlockUsable(ed);
    int cursorRow = first;
    int cursorLine = EdLineStart(ed, ed.Cursor);
    int p = ed.TopLine;
    for (int r = 0; r < rows; r++) {
        int row = first + r;
        for (int c = 0; c < width; c++)
            VideoPut(row, ed.Left + c, ' ', EditorColours.Text);
        // Past the last line p is -1, but the row has been blanked already, so old text does not
        // stay on the screen.
        if (p < 0) continue;
        if (p == cursorLine) cursorRow = row;
        int end = EdLineEnd(ed, p);
        int col = 0;
        int last = ed.LeftColumn + width;
        // The scan starts at the line's first byte even when the view is scrolled sideways,
        // because the width of a tab depends on the column where it begins.
        for (int q = p; q < end && col < last; q++) {
            uint8_t ch = ed.Text[q];
            int next = EdNextColumn(col, ch);
            uint8_t attr = block && q >= ed.BlockStart && q < ed.BlockEnd ? EditorColours.Block
                                                                          : EditorColours.Text;
            // A tab can be partly out of view: one that covers columns 16 to 23 puts four blanks
            // on the screen when LeftColumn is 20.
            for (int c = col; c < next && c < last; c++)
                if (c >= ed.LeftColumn)
                    VideoPut(row, ed.Left + c - ed.LeftColumn, ch == TabByte ? ' ' : ch, attr);
            col = next;
        }
        p = EdNextLine(ed, p);
    }
    VideoSetCursor(cursorRow, ed.Left + EdColumnOf(ed, ed.Cursor) - ed.LeftColumn);
    CursorKind = ed.Insert ? CursorNormal : CursorBlock;
}

void EdDraw(TextEditor& ed) {
    // Must come first: the scrolling steps from line start to line start, and would miss the
    // cursor's line if TopLine stood inside a line.
    EdNormalize(ed);
    ScrollToCursor(ed);
    EdDrawStatus(ed);
    EdDrawText(ed);
}

void EdError(TextEditor& ed, const std::string& text) {
    std::string message = text + ". Press <ESC>";
    StatusBlank(ed);
    StatusWrite(ed, ed.Left, message, EditorColours.Error);
    int col = ed.Left + static_cast<int>(message.size());
    VideoSetCursor(ed.Top, col <= ed.Right ? col : ed.Right);
    ConsoleBeep();
    while (EdNextKey().Char != 27) {}
    // Drops a notice posted before the error, so that the usual status line comes back.
    Notice.clear();
    EdDrawStatus(ed);
}

void EdInterrupted(TextEditor& ed) {
    EdError(ed, "*** INTERRUPTED");
}

// Waits until Y or N is typed, in either case; Esc does not end the question.
bool EdAskYesNo(TextEditor& ed, const std::string& text) {
    std::string question = text + " (Y/N)? ";
    StatusBlank(ed);
    StatusWrite(ed, ed.Left, question, EditorColours.Prompt);
    int col = ed.Left + static_cast<int>(question.size());
    VideoSetCursor(ed.Top, col <= ed.Right ? col : ed.Right);
    for (;;) {
        uint8_t c = Cp437Upper(EdNextKey().Char);
        if (c == 'Y' || c == 'N') {
            EdDrawStatus(ed);
            return c == 'Y';
        }
    }
}

// Returns 'Y' or 'N' in upper case, or the code of Esc (27) or Ctrl-U (21) unchanged. The question
// stays on the status row, as nothing is redrawn here.
int EdAskReplace(TextEditor& ed) {
    StatusBlank(ed);
    int col = ed.Left;
    struct {
        const char* Text;
        uint8_t Attr;
    } parts[] = {{"Replace (", EditorColours.Prompt},
                 {"Y", EditorColours.Text},
                 {"/", EditorColours.Prompt},
                 {"N", EditorColours.Text},
                 {"): ", EditorColours.Prompt}};
    for (auto& part : parts) {
        std::string s = part.Text;
        StatusWrite(ed, col, s, part.Attr);
        col += static_cast<int>(s.size());
    }
    for (;;) {
        uint8_t c = EdNextKey().Char;
        uint8_t up = Cp437Upper(c);
        if (up == 'Y' || up == 'N') return up;
        if (c == 27 || c == 21) return c;
    }
}

// Edits a copy of value on the status row and returns 1 for Enter, 0 for Esc and -1 for Ctrl-U.
// Only Enter stores the copy, so value is untouched after the other two.
int EdPrompt(TextEditor& ed, const std::string& prompt, std::string& value) {
    std::string label = prompt + ": ";
    int fieldCol = ed.Left + static_cast<int>(label.size());
    int fieldWidth = ed.Right - fieldCol + 1;
    if (fieldWidth < 2) fieldWidth = 2;
    // One less than the field's width, so the cursor still has a column after the last character.
    // A field of 68 columns takes 67 characters, and the minimum width of 2 leaves room for one.
    size_t maxLength = fieldWidth - 1 < 255 ? fieldWidth - 1 : 255;
    std::string s = value.size() > maxLength ? value.substr(0, maxLength) : value;
    size_t pos = s.size();
    bool first = true;
    for (;;) {
        StatusBlank(ed);
        StatusWrite(ed, ed.Left, label, EditorColours.Prompt);
        for (int c = 0; c < fieldWidth && fieldCol + c <= ed.Right; c++)
            VideoPut(ed.Top, fieldCol + c, c < static_cast<int>(s.size()) ? s[c] : ' ',
                     EditorColours.Text);
        VideoSetCursor(ed.Top, fieldCol + static_cast<int>(pos));
        CursorKind = CursorNormal;
        DosKey key = EdNextKey();
        // Remembers whether this is the first key. A character typed first replaces the offered
        // value, while a cursor or delete key first keeps it for editing.
        bool wasFirst = first;
        first = false;
        uint8_t c = key.Char;
        if (c == 13) {
            value = s;
            EdDrawStatus(ed);
            return 1;
        }
        if (c == 27 || c == 21) {
            EdDrawStatus(ed);
            return c == 27 ? 0 : -1;
        }
        if (c == 0) {
            if (key.Scan == ScanLeft && pos > 0) pos--;
            if (key.Scan == ScanRight && pos < s.size()) pos++;
            if (key.Scan == ScanHome) pos = 0;
            if (key.Scan == ScanEnd) pos = s.size();
            if (key.Scan == ScanDel && pos < s.size()) s.erase(pos, 1);
            continue;
        }
        if ((c == 8 || c == 127) && pos > 0) {
            s.erase(--pos, 1);
        } else if (c == 7 && pos < s.size()) {
            s.erase(pos, 1);
        } else if (c == 19 && pos > 0) {
            pos--;
        } else if (c == 4 && pos < s.size()) {
            pos++;
        } else if (c == 25) {
            s.clear();
            pos = 0;
        } else if (c >= 32 || c == 16) {
            if (c == 16) c = EdNextKey().Char; // Ctrl-P: the next key as it is
            // An extended key after Ctrl-P has no character code, so there is nothing to insert.
            if (c == 0) continue;
            if (wasFirst) {
                s.clear();
                pos = 0;
            }
            if (s.size() < maxLength) s.insert(pos++, 1, static_cast<char>(c));
        }
    }
}
