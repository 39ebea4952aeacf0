// Pop-up windows: a stack of framed or frameless rectangles that clear their
// body, save what they cover and give it back when closed; frames with a title
// centred on the top row; saved copies of screen rectangles. A copy (and so a
// window) fails when it needs more bytes than the largest free memory block.
#pragma once
#include "platform/screen/Video.h"
#include <cstdint>
#include <string>

// The six frame characters: corners upper left, upper right, lower left,
// lower right, then the horizontal and the vertical line.
struct FrameChars {
    uint8_t UpperLeft, UpperRight, LowerLeft, LowerRight, Horizontal, Vertical;
};
extern FrameChars CurrentFrame; // the single-line box at start

// Sets the frame characters used by DrawFrame, OpenWindow and new menu frames.
void SetFrameChars(uint8_t upperLeft, uint8_t upperRight, uint8_t lowerLeft, uint8_t lowerRight,
                   uint8_t horizontal, uint8_t vertical);
// The single-line box (0xDA 0xBF 0xC0 0xD9 0xC4 0xB3).
void SetSingleFrame();

// Draws a frame on the outer cells of the rectangle in frameAttr, with the
// title (when not empty) centred on its top row in titleAttr. Parts outside the
// screen are left out.
void DrawFrame(int left, int top, int right, int bottom, uint8_t frameAttr, uint8_t titleAttr,
               const std::string& title);

// A saved copy of a screen rectangle (cells with attributes).
struct SavedRect {
    int Left, Top, Right, Bottom; // clipped to the screen
    VideoCell* Cells;             // nullptr when nothing is held
};
// Copies the rectangle (clipped to the screen). False, with nothing held, when
// the copy needs more bytes than DosLargestFreeBlock gives.
bool SaveRect(int left, int top, int right, int bottom, SavedRect& saved);
// Puts the copy back on the screen and frees it.
void RestoreRect(SavedRect& saved);
// Frees a copy without putting it back.
void FreeRect(SavedRect& saved);

// Opens a window on the rectangle (clipped to the screen): saves what it
// covers, clears the body in bodyAttr and, when framed, draws the frame with
// the current frame characters and the title. False when the memory is short:
// then nothing is drawn and no window is added to the stack.
bool OpenWindow(int left, int top, int right, int bottom, uint8_t bodyAttr, uint8_t frameAttr,
                uint8_t titleAttr, const std::string& title, bool framed = true);
// Closes the newest window, putting back what it covered; nothing when none is open.
void CloseTopWindow();
// How many windows are open.
int OpenWindowCount();
