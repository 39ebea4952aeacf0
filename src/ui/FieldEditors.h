// One-line field editors for a text and a number. The field follows the prompt
// on the same row; the editing keys are the usual ones (printable characters
// insert, Ins toggles overwrite, Left, Right, Home, End, Backspace, Del,
// Ctrl-Y clears). Enter accepts, Esc leaves the text as it was given.
#pragma once
#include <cstdint>
#include <string>

// Switches of the editors, program-wide; callers that change one restore it.
extern bool EditClearFirst; // a printable first key clears the field (on at start)
extern bool EditTrimBlanks; // the accepted text loses blanks at both ends (on)
extern int EditFieldWidth;  // visible width when narrower than the maximum
                            // length (the field then scrolls); 0: full length

// Edits text in a field of at most maxLength characters after the prompt at
// (row, col). True when accepted with Enter (text holds the result), false on
// Esc (text unchanged).
bool EditString(const std::string& prompt, int row, int col, int maxLength, uint8_t promptAttr,
                uint8_t fieldAttr, std::string& text);

// Edits a number in a field of width characters. An entry that is not a
// number or lies outside low..high is refused: "Invalid number. Press any
// key..." over the prompt and a key (a beep instead when prompt and field span
// 32 columns or fewer), then editing goes on. True with value set on Enter;
// false on Esc (value unchanged).
bool EditNumber(const std::string& prompt, int row, int col, int width, uint8_t promptAttr,
                uint8_t fieldAttr, long low, long high, long& value);
