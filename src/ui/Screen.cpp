// Screen writes, the work area, the cursor, the text attribute, the Ctrl-Break
// switch and pauses. The work area's cursor is the real cursor (CursorRow,
// CursorCol), so code that asks where the cursor stands sees screen rows.
#include "ui/Screen.h"
#include "platform/screen/Clock.h"
#include "platform/screen/Keys.h"

// Turns console-style output into cell writes confined to a rectangle, next to direct writes that
// take absolute positions and their own attribute. WorkWrite, WorkEndLine, WorkClearEndOfLine and
// WorkReadLine first pull the cursor into the area, then draw in TextAttr. Line ends and full rows
// meet in WorkEndLine, which steps down or scrolls through ScrollRectUp. The position is shared
// state: it lives in CursorRow and CursorCol alone, so a cursor move by other code changes where
// the next text lands.
uint8_t TextAttr = 0x07;
int WorkLeft = 1, WorkTop = 1, WorkRight = ScreenCols, WorkBottom = ScreenRows;
bool CtrlBreakChecking = true;

static int Clamp(int v, int low, int high) {
    return v < low ? low : (v > high ? high : v);
}

void WriteAt(const std::string& text, int row, int col, uint8_t attr) {
    VideoWrite(row, col, text.data(), static_cast<int>(text.size()), attr);
}

void ChangeAttr(int row, int col, int count, uint8_t attr) {
    VideoSetAttr(row, col, count, attr);
}

void FillRect(int left, int top, int right, int bottom, uint8_t attr) {
    for (int r = top; r <= bottom; r++)
        for (int c = left; c <= right; c++)
            VideoPut(r, c, ' ', attr);
}

// The corners are clamped first, so the row and column loops stay on the screen. A rectangle one
// row high has nothing to copy and is just blanked.
void ScrollRectUp(int left, int top, int right, int bottom, uint8_t attr) {
    left = Clamp(left, 1, ScreenCols);
    right = Clamp(right, 1, ScreenCols);
    top = Clamp(top, 1, ScreenRows);
    bottom = Clamp(bottom, 1, ScreenRows);
    // Rows are copied from the top down, so each row is read before it is overwritten; the other
    // direction would smear the bottom row upwards.
    for (int r = top; r < bottom; r++)
        for (int c = left; c <= right; c++) {
            VideoCell cell = VideoGet(r + 1, c);
            VideoPut(r, c, cell.Ch, cell.Attr);
        }
    for (int c = left; c <= right; c++)
        VideoPut(bottom, c, ' ', attr);
}

// ---- The work area ----------------------------------------------------------

void SetWorkArea(int left, int top, int right, int bottom) {
    WorkLeft = Clamp(left, 1, ScreenCols);
    // Clamped against the new WorkLeft, so the area keeps at least one column: left 70 with right
    // 60 gives 70..70. WorkLeft must therefore be set first, and WorkTop before WorkBottom
    // likewise.
    WorkRight = Clamp(right, WorkLeft, ScreenCols);
    WorkTop = Clamp(top, 1, ScreenRows);
    WorkBottom = Clamp(bottom, WorkTop, ScreenRows);
    WorkHome();
}

void WorkHome() {
    VideoSetCursor(WorkTop, WorkLeft);
}

void WorkClear() {
    FillRect(WorkLeft, WorkTop, WorkRight, WorkBottom, TextAttr);
    WorkHome();
}

void WorkGoto(int col, int row) {
    int r = WorkTop + row - 1, c = WorkLeft + col - 1;
    // A place outside the area is ignored and the cursor stays put, unlike GotoRowCol, which
    // clamps.
    if (r < WorkTop || r > WorkBottom || c < WorkLeft || c > WorkRight) return;
    VideoSetCursor(r, c);
}

int WorkCursorCol() {
    // Not clamped: the result falls outside 1..width while the cursor stands outside the area.
    return CursorCol - WorkLeft + 1;
}
int WorkCursorRow() {
    return CursorRow - WorkTop + 1;
}

// Keeps the cursor inside the area (a caller may have moved it elsewhere).
static void CursorIntoArea() {
    VideoSetCursor(Clamp(CursorRow, WorkTop, WorkBottom), Clamp(CursorCol, WorkLeft, WorkRight));
}

void WorkEndLine() {
    CursorIntoArea();
    if (CursorRow >= WorkBottom) {
        ScrollRectUp(WorkLeft, WorkTop, WorkRight, WorkBottom, TextAttr);
        VideoSetCursor(WorkBottom, WorkLeft);
    } else {
        VideoSetCursor(CursorRow + 1, WorkLeft);
    }
}

void WorkWrite(const std::string& text) {
    CursorIntoArea();
    for (unsigned char ch : text) {
        if (ch == '\r') {
            VideoSetCursor(CursorRow, WorkLeft);
            continue;
        }
        if (ch == '\n') {
            WorkEndLine();
            continue;
        }
        VideoPut(CursorRow, CursorCol, ch, TextAttr);
        // The wrap comes at once after the last column is filled, not before the next character.
        // With WorkLeft 1 and WorkRight 80, 80 characters from column 1 already leave the cursor
        // on the next row, and a following line end moves one row further.
        if (CursorCol >= WorkRight)
            WorkEndLine();
        else
            VideoSetCursor(CursorRow, CursorCol + 1);
    }
}

void WorkWriteLine(const std::string& text) {
    WorkWrite(text);
    WorkEndLine();
}

void WorkClearEndOfLine() {
    CursorIntoArea();
    for (int c = CursorCol; c <= WorkRight; c++)
        VideoPut(CursorRow, c, ' ', TextAttr);
}

std::string WorkReadLine(int maxLength) {
    std::string line;
    CursorIntoArea();
    for (;;) {
        DosKey key = KeyRead();
        if (key.Char == 13) break;
        if (key.Char == 8) {
            if (line.empty()) continue;
            line.pop_back();
            if (CursorCol > WorkLeft) VideoSetCursor(CursorRow, CursorCol - 1);
            VideoPut(CursorRow, CursorCol, ' ', TextAttr);
            continue;
        }
        // Enter and Backspace are handled above, so they still work when the line is full.
        if (key.Char < 32 || static_cast<int>(line.size()) >= maxLength) continue;
        line += static_cast<char>(key.Char);
        // Echoing through WorkWrite gives typed text the same wrapping and scrolling as other
        // output.
        WorkWrite(std::string(1, static_cast<char>(key.Char)));
    }
    WorkEndLine();
    return line;
}

// ---- The cursor -------------------------------------------------------------

CursorState SaveCursor() {
    return CursorState{CursorRow, CursorCol, CursorKind};
}

void RestoreCursor(const CursorState& saved) {
    VideoSetCursor(saved.Row, saved.Col);
    CursorKind = saved.Shape;
}

void GotoRowCol(int row, int col) {
    VideoSetCursor(Clamp(row, 1, ScreenRows), Clamp(col, 1, ScreenCols));
}

void SetCursorShape(CursorShape shape) {
    CursorKind = shape;
}

// ---- Ctrl-Break and time ----------------------------------------------------

bool SetCtrlBreak(bool on) {
    // The old setting is read before it is overwritten, so a caller can pass the result back later
    // to restore it.
    bool was = CtrlBreakChecking;
    CtrlBreakChecking = on;
    return was;
}

void Pause(int ms) {
    ClockPause(ms);
}
