// The one-line field editors. The field shows a window of EditFieldWidth
// cells onto a text of up to the maximum length; the window scrolls so the
// cursor stays inside it. The cursor shape shows the mode (normal for insert,
// block for overwrite) while editing and is given back afterwards.
#include "ui/FieldEditors.h"
#include "platform/screen/Console.h"
#include "platform/screen/Keys.h"
#include "ui/Keyboard.h"
#include "ui/Screen.h"
#include "ui/TextUtil.h"

// Runs a key loop on a private copy of the text and writes the caller's string only when Enter
// ends it. Each round fits the scroll offset to the cursor, redraws the whole field, then applies
// one key. EditNumber is a loop around EditString: it converts the entry and edits again until the
// number is in range or Esc is pressed.
bool EditClearFirst = true;
bool EditTrimBlanks = true;
int EditFieldWidth = 0;

static const char* const InvalidNumberText = "Invalid number. Press any key...";

struct FieldView {
    int Row, Col;  // first cell of the field
    int Width;     // visible cells
    int MaxLength; // longest text
    uint8_t Attr;
};

// Draws the visible part of the text from offset and places the cursor.
static void DrawField(const FieldView& v, const std::string& text, int offset, int pos) {
    std::string shown = offset < static_cast<int>(text.size()) ? text.substr(offset, v.Width) : "";
    WriteAt(PadRight(shown, v.Width), v.Row, v.Col, v.Attr);
    int cell = pos - offset;
    // Goes with FitOffset: at pos 30 with offset 20 the cell would be 10, outside a field of 10
    // cells, so the cursor rests on cell 9.
    if (cell > v.Width - 1) cell = v.Width - 1;
    GotoRowCol(v.Row, v.Col + cell);
}

// Moves the window so that the cursor's cell is visible.
static int FitOffset(const FieldView& v, int offset, int pos) {
    // With a full text the cursor stands one past the last character, where no cell exists, so it
    // counts as the last one. Width 10, MaxLength 30 and pos 30 give p 29 and offset 20; with
    // Width equal to MaxLength the offset stays 0.
    int p = pos >= v.MaxLength ? v.MaxLength - 1 : pos;
    if (p < offset) offset = p;
    if (p > offset + v.Width - 1) offset = p - v.Width + 1;
    if (offset < 0) offset = 0;
    return offset;
}

bool EditString(const std::string& prompt, int row, int col, int maxLength, uint8_t promptAttr,
                uint8_t fieldAttr, std::string& text) {
    if (maxLength < 1) maxLength = 1;
    if (maxLength > 255) maxLength = 255;
    FieldView v;
    v.Row = row;
    v.Col = col + static_cast<int>(prompt.size());
    v.MaxLength = maxLength;
    v.Width = (EditFieldWidth > 0 && EditFieldWidth < maxLength) ? EditFieldWidth : maxLength;
    v.Attr = fieldAttr;
    WriteAt(prompt, row, col, promptAttr);

    CursorShape shapeBefore = CursorKind;
    std::string work = text.substr(0, maxLength);
    int pos = static_cast<int>(work.size());
    bool insert = true;
    bool first = true;
    int offset = FitOffset(v, 0, pos);
    bool accepted = false;
    for (;;) {
        SetCursorShape(insert ? CursorNormal : CursorBlock);
        offset = FitOffset(v, offset, pos);
        DrawField(v, work, offset, pos);
        DosKey key = KeyRead();
        int len = static_cast<int>(work.size());
        bool printable = key.Char >= 32 && key.Char != 127;
        // Only the first key can replace the given text: a cursor key or Backspace pressed first
        // also ends that chance. len was taken before the clearing, so it is zeroed too, or the
        // tests below would use the old length.
        if (printable && first && EditClearFirst) {
            work.clear();
            pos = 0;
            len = 0;
        }
        first = false;
        if (key.Char == 13) {
            accepted = true;
            break;
        }
        if (key.Char == 27) break;
        if (printable) {
            char ch = static_cast<char>(key.Char);
            if (insert) {
                if (len < maxLength)
                    work.insert(work.begin() + pos++, ch);
                else
                    ConsoleBeep();
            } else if (pos < len) {
                work[pos++] = ch;
            } else if (len < maxLength) {
                work += ch;
                pos++;
            } else {
                ConsoleBeep();
            }
        } else if (key.Char == 8) { // Backspace
            if (pos > 0) work.erase(--pos, 1);
        } else if (key.Char == 25) { // Ctrl-Y
            work.clear();
            pos = 0;
        } else if (key.Char == 0) {
            switch (key.Scan) {
            case ScanLeft:
                if (pos > 0) pos--;
                break;
            case ScanRight:
                if (pos < len) pos++;
                break;
            case ScanHome: pos = 0; break;
            case ScanEnd: pos = len; break;
            case ScanIns: insert = !insert; break;
            case ScanDel:
                if (pos < len) work.erase(pos, 1);
                break;
            default: break;
            }
        }
    }
    if (accepted) text = EditTrimBlanks ? Trim(work) : work;
    // After Esc this puts the caller's unchanged text back over the abandoned edits; either way
    // the field is shown from its start.
    DrawField(v, text.substr(0, maxLength), 0, 0);
    SetCursorShape(shapeBefore);
    return accepted;
}

bool EditNumber(const std::string& prompt, int row, int col, int width, uint8_t promptAttr,
                uint8_t fieldAttr, long low, long high, long& value) {
    int widthBefore = EditFieldWidth;
    // A narrower width set by the caller would make the number scroll, so it is put aside here and
    // given back on both ways out.
    EditFieldWidth = 0;
    // Set once, outside the loop, so a refused entry comes back for correction instead of the old
    // value.
    std::string text = NumberText(value);
    bool accepted = false;
    for (;;) {
        if (!EditString(prompt, row, col, width, promptAttr, fieldAttr, text)) break;
        long n;
        if (TextToLong(text, n) && n >= low && n <= high) {
            value = n;
            accepted = true;
            break;
        }
        int span = static_cast<int>(prompt.size()) + width;
        // The message is 32 characters long and is written only over a wider stretch; the next
        // EditString call draws prompt and field over it again.
        if (span <= 32) {
            ConsoleBeep();
        } else {
            WriteAt(PadRight(InvalidNumberText, span), row, col, promptAttr);
            ReadKeyCode();
        }
    }
    EditFieldWidth = widthBefore;
    return accepted;
}
