// Frames, saved rectangles and the window stack. A window is a saved copy of
// what it covers plus its rectangle; closing puts the copy back, so the cells
// and attributes under it are exactly as they were.
#include "ui/Windows.h"
#include "platform/dos/Dos.h"
#include "ui/Screen.h"

// Draws boxes in the current frame characters and keeps a fixed stack of pop-up windows. Opening
// saves the covered cells first, pushes the record and only then paints; closing writes the saved
// cells back and pops. Windows may overlap, so they have to close newest first. Each saved copy is
// a heap array released by restoring or freeing it, and the stack and frame characters are shared
// by all callers.
FrameChars CurrentFrame = {0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xB3};

constexpr int MaxWindows = 20;

struct WindowRecord {
    int Left, Top, Right, Bottom;
    SavedRect Under;
};

// Slot 0 stays unused, so WindowCount is also the index of the top window.
static WindowRecord WindowStack[MaxWindows + 1]; // 1-based
static int WindowCount = 0;

static int Clamp(int v, int low, int high) {
    return v < low ? low : (v > high ? high : v);
}

void SetFrameChars(uint8_t upperLeft, uint8_t upperRight, uint8_t lowerLeft, uint8_t lowerRight,
                   uint8_t horizontal, uint8_t vertical) {
    CurrentFrame = {upperLeft, upperRight, lowerLeft, lowerRight, horizontal, vertical};
}

void SetSingleFrame() {
    SetFrameChars(0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xB3);
}

void DrawFrame(int left, int top, int right, int bottom, uint8_t frameAttr, uint8_t titleAttr,
               const std::string& title) {
    const FrameChars& f = CurrentFrame;
    for (int c = left + 1; c < right; c++) {
        VideoPut(top, c, f.Horizontal, frameAttr);
        VideoPut(bottom, c, f.Horizontal, frameAttr);
    }
    for (int r = top + 1; r < bottom; r++) {
        VideoPut(r, left, f.Vertical, frameAttr);
        VideoPut(r, right, f.Vertical, frameAttr);
    }
    VideoPut(top, left, f.UpperLeft, frameAttr);
    VideoPut(top, right, f.UpperRight, frameAttr);
    VideoPut(bottom, left, f.LowerLeft, frameAttr);
    VideoPut(bottom, right, f.LowerRight, frameAttr);
    if (title.empty()) return;
    int inner = right - left - 1;
    std::string t = static_cast<int>(title.size()) > inner ? title.substr(0, inner) : title;
    // Frame columns 24 to 56 leave 31 inner cells; a 7-character title starts at 25 + (31 - 7) / 2
    // = 37.
    int col = left + 1 + (inner - static_cast<int>(t.size())) / 2;
    for (size_t i = 0; i < t.size(); i++) {
        int c = col + static_cast<int>(i);
        if (c >= 1 && c <= ScreenCols) VideoPut(top, c, static_cast<uint8_t>(t[i]), titleAttr);
    }
}

bool SaveRect(int left, int top, int right, int bottom, SavedRect& saved) {
    // Overwrites the pointer without freeing it, so a copy still held here must be restored or
    // freed beforehand.
    saved = SavedRect{0, 0, -1, -1, nullptr};
    // Edges move to the nearest screen cell: on 80 columns, 90 to 95 becomes 80 to 80, not an
    // empty rectangle.
    left = Clamp(left, 1, ScreenCols);
    right = Clamp(right, 1, ScreenCols);
    top = Clamp(top, 1, ScreenRows);
    bottom = Clamp(bottom, 1, ScreenRows);
    if (right < left || bottom < top) return true; // nothing to hold
    long cells = static_cast<long>(right - left + 1) * (bottom - top + 1);
    if (cells * static_cast<long>(sizeof(VideoCell)) > DosLargestFreeBlock()) return false;
    saved = SavedRect{left, top, right, bottom, new VideoCell[cells]};
    VideoCell* p = saved.Cells;
    // Cells are stored row by row; RestoreRect must walk them in the same order.
    for (int r = top; r <= bottom; r++)
        for (int c = left; c <= right; c++)
            *p++ = VideoGet(r, c);
    return true;
}

void RestoreRect(SavedRect& saved) {
    if (saved.Cells) {
        const VideoCell* p = saved.Cells;
        for (int r = saved.Top; r <= saved.Bottom; r++)
            for (int c = saved.Left; c <= saved.Right; c++, p++)
                VideoPut(r, c, p->Ch, p->Attr);
    }
    FreeRect(saved);
}

void FreeRect(SavedRect& saved) {
    delete[] saved.Cells;
    // Clearing the pointer makes a second restore or free do nothing.
    saved.Cells = nullptr;
}

bool OpenWindow(int left, int top, int right, int bottom, uint8_t bodyAttr, uint8_t frameAttr,
                uint8_t titleAttr, const std::string& title, bool framed) {
    if (WindowCount >= MaxWindows) return false;
    if (left > right || top > bottom) return false;
    WindowRecord w;
    w.Left = left;
    w.Top = top;
    w.Right = right;
    w.Bottom = bottom;
    if (!SaveRect(left, top, right, bottom, w.Under)) return false;
    // Copying the record copies only the pointer, so from here the stack entry owns the saved
    // cells.
    WindowStack[++WindowCount] = w;
    if (framed) {
        FillRect(left + 1, top + 1, right - 1, bottom - 1, bodyAttr);
        DrawFrame(left, top, right, bottom, frameAttr, titleAttr, title);
    } else {
        FillRect(left, top, right, bottom, bodyAttr);
    }
    return true;
}

void CloseTopWindow() {
    if (WindowCount == 0) return;
    // The count still indexes the window being closed, so it drops only afterwards.
    RestoreRect(WindowStack[WindowCount].Under);
    WindowCount--;
}

int OpenWindowCount() {
    return WindowCount;
}
