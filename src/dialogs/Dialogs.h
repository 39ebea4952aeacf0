// The shared dialogs: one-line messages and questions in small framed pop-up
// windows centred across the screen at the caller's row, the row 1 and row 25
// routines, and a few key and name helpers. They keep no state between calls;
// each framed dialog opens one window and closes it before it returns.
// A window wider than the screen is kept on it: its left edge moves to column
// 1 and, when it would still pass column 80, its right edge stops at column 80
// and the text is cut to fit inside the frame.
#pragma once
#include <cstdint>
#include <string>

// The text in a framed box at rows row..row + 2; returns after a key.
void MessageBox(int row, const std::string& text);
// The question with " [" default "] " (when the default is Y or N); true for
// yes. Esc answers no and sets escaped.
bool AskYesNo(int row, const std::string& question, char defaultChar, bool& escaped);
// The prompt and an edit field of at most maxLength characters in a box at
// rows row..row + 3. True when accepted (not Esc; text is then unchanged).
bool InputLine(const std::string& prompt, int row, int maxLength, uint8_t bodyAttr,
               uint8_t frameAttr, uint8_t promptAttr, uint8_t fieldAttr, bool clearFirst,
               std::string& text);
// The question with " [" default "] "; Enter gives the default, a key from the
// blank to 127 (upper-cased) becomes the letter; false on Esc (letter kept).
bool AskLetter(int row, const std::string& question, char defaultLetter, char& letter);
// The text (cut to 75 characters) in a box, shown for ms milliseconds, or
// until a key when ms is 0.
void ShowNotice(int row, const std::string& text, uint8_t textAttr, uint8_t frameAttr, int ms);

void ClearArea(int left, int top, int right, int bottom, uint8_t attr);
void ClearStatusLine(uint8_t attr);                          // row 25
void ClearTopLine();                                         // row 1 in NormalColor
void WriteStatusLine(const std::string& text, uint8_t attr); // at (25, 1), not padded
// " Press any key to continue " centred on row 25 (the whole row) in
// PromptsColor, or in attr; no wait.
void PressAnyKeyLine();
void PressAnyKeyLine(uint8_t attr);
// Discards keys typed ahead, then waits for one key.
void WaitForKey();
// Reads a key: its character, or its scan code with extended set.
uint8_t ReadKeyExtended(bool& extended);
// Looks for a file as named, then in the program's directory, then along the
// PATH (opened for reading only). True with the full name when found.
bool FindOnPath(const std::string& fileName, std::string& fullName);
// Removes from text every character that is in chars.
void DeleteChars(const std::string& chars, std::string& text);
// "X:" for a path that starts with a drive, else the current drive and ":".
std::string DrivePrefix(const std::string& path);
