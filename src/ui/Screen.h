// Screen writes and console state: text at a place, attributes of a run of
// cells, the work area that console output is confined to, the cursor, the
// current text attribute, the Ctrl-Break switch and pauses. Everything here
// draws into the video buffer; nothing is ever written outside rows 1..25 and
// columns 1..80 (texts are cut at column 80).
#pragma once
#include "platform/screen/Video.h"
#include <cstdint>
#include <string>

// Writes the text at (row, col) in the attribute, cut at column 80; the
// cursor does not move.
void WriteAt(const std::string& text, int row, int col, uint8_t attr);
// Changes the attribute of count cells from (row, col), keeping their text.
void ChangeAttr(int row, int col, int count, uint8_t attr);
// Fills a rectangle with blanks in the attribute.
void FillRect(int left, int top, int right, int bottom, uint8_t attr);
// Scrolls a rectangle up one row; its bottom row becomes blanks in attr.
void ScrollRectUp(int left, int top, int right, int bottom, uint8_t attr);

// The current text attribute: console output of the work area uses it.
extern uint8_t TextAttr;

// ---- The work area ----------------------------------------------------------
// A rectangle to which console output is confined. Writing moves the cursor
// (CursorRow/CursorCol, absolute); at the right edge output wraps to the next
// row, and below the bottom row the area scrolls up one row.
extern int WorkLeft, WorkTop, WorkRight, WorkBottom; // whole screen at start
void SetWorkArea(int left, int top, int right, int bottom);
// Clears the area in TextAttr and puts the cursor at its top left.
void WorkClear();
// Cursor to the top left of the area / to (col, row) counted from 1 inside it.
void WorkHome();
void WorkGoto(int col, int row);
// The cursor's place counted from 1 inside the area.
int WorkCursorCol();
int WorkCursorRow();
// Writes text at the cursor in TextAttr (CR and LF are taken as line ends).
void WorkWrite(const std::string& text);
// Ends the line: cursor to the left edge of the next row, scrolling at the bottom.
void WorkEndLine();
void WorkWriteLine(const std::string& text);
// Blanks from the cursor to the right edge of the area.
void WorkClearEndOfLine();
// Reads a line typed at the cursor, echoed in TextAttr (Backspace deletes, Enter
// ends it; at most maxLength characters). The cursor goes to the next line.
std::string WorkReadLine(int maxLength);

// ---- The cursor -------------------------------------------------------------
struct CursorState {
    int Row, Col;
    CursorShape Shape;
};
CursorState SaveCursor();
void RestoreCursor(const CursorState& saved);
void GotoRowCol(int row, int col);
void SetCursorShape(CursorShape shape);
inline void HideCursor() {
    SetCursorShape(CursorHidden);
}
inline void NormalCursor() {
    SetCursorShape(CursorNormal);
}
inline void BlockCursor() {
    SetCursorShape(CursorBlock);
}

// ---- Ctrl-Break and time ----------------------------------------------------
// Whether Ctrl-Break would interrupt. Keys are raw on this host, so the switch
// only records the setting for code that saves and restores it.
extern bool CtrlBreakChecking;
// Sets the switch and gives back the previous setting.
bool SetCtrlBreak(bool on);
// Shows the screen and waits the milliseconds.
void Pause(int ms);
