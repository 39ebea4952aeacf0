// The video buffer: 80x25 cells of a CP437 character and an attribute byte
// (foreground low nibble, background bits 4-6, bit 7 blink), plus the cursor.
// All drawing writes here; a console back end shows it. Rows and columns are
// 1-based (row 1..25, column 1..80) everywhere above this file.
#pragma once
#include <cstdint>

constexpr int ScreenRows = 25;
constexpr int ScreenCols = 80;

struct VideoCell {
    uint8_t Ch;
    uint8_t Attr;
};

enum CursorShape : uint8_t { CursorNormal, CursorBlock, CursorHidden };

extern VideoCell VideoBuffer[ScreenRows][ScreenCols];
extern int CursorRow; // 1..25
extern int CursorCol; // 1..80
extern CursorShape CursorKind;

// Clears every cell to a blank in the given attribute.
void VideoClear(uint8_t attr);
// One cell; out-of-range positions are ignored (reads give a blank 0x07).
void VideoPut(int row, int col, uint8_t ch, uint8_t attr);
VideoCell VideoGet(int row, int col);
// Writes bytes from (row, col) onward, clipped at column 80.
void VideoWrite(int row, int col, const char* text, int length, uint8_t attr);
// Changes the attribute of a run of cells, keeping their characters.
void VideoSetAttr(int row, int col, int count, uint8_t attr);
void VideoSetCursor(int row, int col);
