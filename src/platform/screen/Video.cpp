// The video buffer and its cell operations.
#include "platform/screen/Video.h"

// Holds the screen as plain memory: the routines change cells here, and nothing reaches the
// terminal until ShowScreen sends the cells that differ from those it last sent. Positions come in
// 1-based and lose one when indexing; cells outside the screen are skipped.
VideoCell VideoBuffer[ScreenRows][ScreenCols];
int CursorRow = 1;
int CursorCol = 1;
CursorShape CursorKind = CursorNormal;

static bool InScreen(int row, int col) {
    return row >= 1 && row <= ScreenRows && col >= 1 && col <= ScreenCols;
}

void VideoClear(uint8_t attr) {
    for (auto& row : VideoBuffer)
        for (auto& cell : row)
            cell = {' ', attr};
}

void VideoPut(int row, int col, uint8_t ch, uint8_t attr) {
    if (InScreen(row, col)) VideoBuffer[row - 1][col - 1] = {ch, attr};
}

VideoCell VideoGet(int row, int col) {
    if (!InScreen(row, col)) return {' ', 0x07};
    return VideoBuffer[row - 1][col - 1];
}

// Clipped to the screen once, then one plain loop over the cells: Make
// writes every clue row on every pass.
void VideoWrite(int row, int col, const char* text, int length, uint8_t attr) {
    if (row < 1 || row > ScreenRows || length <= 0) return;
    // Both bounds index the text: at column -2 the first byte shown is 3, landing in column 1;
    // five bytes at column 78 end at index 2, column 80. Starting past column 80 makes last
    // negative, so nothing is written.
    int first = col < 1 ? 1 - col : 0;
    int last = col + length - 1 > ScreenCols ? ScreenCols - col : length - 1;
    VideoCell* __restrict cells = VideoBuffer[row - 1] + (col - 1);
    const char* __restrict bytes = text;
    for (int i = first; i <= last; i++) {
        cells[i].Ch = static_cast<uint8_t>(bytes[i]);
        cells[i].Attr = attr;
    }
}

void VideoSetAttr(int row, int col, int count, uint8_t attr) {
    for (int i = 0; i < count; i++)
        if (InScreen(row, col + i)) VideoBuffer[row - 1][col + i - 1].Attr = attr;
}

void VideoSetCursor(int row, int col) {
    // Stored unchecked; ShowScreen clamps the position when it places the cursor.
    CursorRow = row;
    CursorCol = col;
}
