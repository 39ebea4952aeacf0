// The two small dialogs of the file module: a yes/no confirmation that only a
// Y or N answers, and a message window low on the screen that the caller closes.
#pragma once
#include <cstdint>
#include <string>

// Asks the question at `row` with " Are you sure?  (y/n) " and reads keys until
// a plain y, Y, n or N (Esc included, every other key is ignored). True for Y.
// When its window cannot be opened the question is not asked: the result is
// false and ConfirmBoxFailed is set (cleared by every call).
bool ConfirmBox(int row, const std::string& question);
extern bool ConfirmBoxFailed;

// Opens a window titled "Message" from (4, 20), `lines` rows inside, at least 54
// wide, and writes two blanks and the text on row 21. The window stays open for
// the caller to close; false (nothing drawn) when it cannot be opened.
bool MessageWindow(int lines, const std::string& text, uint8_t textAttr, uint8_t frameAttr);
