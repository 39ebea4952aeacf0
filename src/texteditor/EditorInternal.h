// Routines shared by the files of the text-editor component; not for use
// outside src/texteditor. Positions are byte offsets into ed.Text; a line
// ends at LF, and a CR just before that LF belongs to the line end.
#pragma once
#include "platform/screen/Keys.h"
#include "texteditor/TextEditor.h"
#include <string>

constexpr uint8_t CR = 13;
constexpr uint8_t LF = 10;
constexpr uint8_t TabByte = 9;
constexpr uint8_t CtrlZ = 0x1A;

// ---- The text (EditorText.cpp) ----
// Inserts n bytes at pos (no room check); positions after pos move on. Sets
// Modified.
void EdInsertRaw(TextEditor& ed, int pos, const uint8_t* bytes, int n);
// Deletes n bytes at pos; positions inside the range go to pos, later ones back.
void EdDeleteRaw(TextEditor& ed, int pos, int n);
// True when n more bytes fit; otherwise shows "ERROR: Out of space".
bool EdRoomFor(TextEditor& ed, int n);
// Inserts with the room check, then warns when room runs low. False when
// nothing was inserted.
bool EdInsert(TextEditor& ed, int pos, const uint8_t* bytes, int n);
// Shows the low-room warning when fewer than EditorLowRoom bytes are left.
void EdWarnLowRoom(TextEditor& ed);
// After an edit made the line holding pos longer: breaks it with the text's
// line end wherever it passes EditorLineLength and says "Line too long - CR
// inserted". Stops, leaving the line long, when there is no room for a break.
void EdCutLongLine(TextEditor& ed, int pos);
// The line end a new line gets: LF alone in a text whose first line ends
// with LF alone (a file made by the host's tools), else CR LF. Writes it to
// out and gives its length (1 or 2).
int EdLineBreak(const TextEditor& ed, uint8_t* out);

int EdLineStart(const TextEditor& ed, int pos);
// Where the line's end (its CR LF, LF, or the end of the text) begins.
int EdLineEnd(const TextEditor& ed, int pos);
// Length of the line break at a line end position (2, 1 or 0).
int EdBreakLength(const TextEditor& ed, int lineEnd);
// Start of the next line, or -1 when pos is on the last line.
int EdNextLine(const TextEditor& ed, int pos);
// Start of the line before the line holding pos, or -1 on the first line.
int EdPrevLine(const TextEditor& ed, int pos);
// Display column (from 0) of pos on its line.
int EdColumnOf(const TextEditor& ed, int pos);
// The position on the line starting at lineStart shown at display column col
// (a tab covering col gives the tab; past the end gives the line end).
int EdPosAtColumn(const TextEditor& ed, int lineStart, int col);
// The display column after byte c shown at column col: a tab reaches the next
// multiple of 8, anything else takes one column.
inline int EdNextColumn(int col, uint8_t c) {
    return c == TabByte ? (col / 8 + 1) * 8 : col + 1;
}
// Display width of bytes, starting at column col (0 for a whole line).
int EdWidthFrom(int col, const uint8_t* bytes, int n);
// Line number (from 1) of pos.
int EdLineNumber(const TextEditor& ed, int pos);
bool EdIsWordChar(uint8_t c);
// Keeps the cursor and view inside the text and off the middle of a CR LF.
void EdNormalize(TextEditor& ed);
// The furthest the view may start: the line that puts the text's last line
// on the window's bottom row (the first line when the text is shorter).
int EdLastTopLine(const TextEditor& ed);
bool EdBlockUsable(const TextEditor& ed);

// ---- Keys (EditorKeys.cpp) ----
// Keys handed in by EditorRun (start keys, keys read ahead) come before the
// keyboard.
void EdQueueStartKeys(const std::string& keys);
void EdClearPendingKeys();
DosKey EdNextKey();
// Puts keys back in front of what is pending, in the given order.
void EdUnreadKeys(const DosKey* keys, int n);
// A key is waiting (pending or typed); does not wait.
bool EdKeyWaiting();
// Reads one key sequence. Returns the exit code when it matches an entry of
// the exit-key table; otherwise -2, with the keys read in keys[0..count) (at
// least one, the second and later as typed).
int EdReadSequence(TextEditor& ed, DosKey* keys, int& count, int maxKeys);
// The control key a letter stands for as the second key of a sequence.
DosKey EdControlOf(DosKey key);
bool EdIsKey(DosKey key, uint8_t ch); // plain key of that character

// ---- Screen (EditorScreen.cpp) ----
int EdTextRows(const TextEditor& ed);
int EdTextCols(const TextEditor& ed);
// Scrolls the view so that the cursor shows, then draws everything.
void EdDraw(TextEditor& ed);
// Draws the window and the status line as they stand, cursor on the text.
void EdDrawText(TextEditor& ed);
void EdDrawStatus(TextEditor& ed);
// A notice shown on the status line by the next draw instead of the status.
void EdPostNotice(const std::string& text);
// Writes a notice on the status line now (no wait).
void EdShowNotice(TextEditor& ed, const std::string& text);
// An error: text + ". Press <ESC>" on the status line; waits for Esc.
void EdError(TextEditor& ed, const std::string& text);
// A question: text + " (Y/N)? "; waits for Y or N in either case.
bool EdAskYesNo(TextEditor& ed, const std::string& text);
// A one-line prompt on the status line. 1: accepted, 0: Esc, -1: Ctrl-U.
int EdPrompt(TextEditor& ed, const std::string& prompt, std::string& value);
// "Replace (Y/N): " with Y and N in the text colour. 'Y', 'N', 27 for Esc,
// 21 for Ctrl-U.
int EdAskReplace(TextEditor& ed);
void EdInterrupted(TextEditor& ed); // "*** INTERRUPTED" as an error

// ---- Commands ----
void EdPlainKey(TextEditor& ed, DosKey key); // EditorSingleKeys.cpp
void EdCtrlQ(TextEditor& ed, DosKey second); // EditorSingleKeys.cpp
void EdCtrlK(TextEditor& ed, DosKey second); // EditorBlocks.cpp
void EdTypeChar(TextEditor& ed, uint8_t ch); // EditorSingleKeys.cpp
void EdFind(TextEditor& ed, bool replace);   // EditorFind.cpp
void EdRepeatFind(TextEditor& ed);           // EditorFind.cpp
// Reads a file for Ctrl-K R: the bytes kept follow the Ctrl-Z rule of loading.
// Gives EditorLoad's codes: EditorLoadOk, EditorLoadCannotOpen,
// EditorLoadTooLarge (more than room bytes kept), EditorLoadReadError
// (EditorLoadSave.cpp).
// A UTF-8 file is read converted, as a load reads it.
int EdReadFileBytes(const std::string& fullName, uint8_t* buf, int room, int& length);

// ---- UTF-8 files (EditorCoding.cpp) ----
// Reads a UTF-8 file's bytes (no byte-order mark, no end mark) into the text
// shown, filling the coding's units, counts and control-byte forms.
void EdDecodeUtf8(EditorCoding& coding, const std::string& raw, std::string& shown);
// Text bytes in UTF-8 by the coding's control-byte forms.
std::string EdEncodeShown(const EditorCoding& coding, const uint8_t* bytes, int n);
// The text in UTF-8, the file's own bytes kept outside the changed stretch;
// replaced counts the characters without a form inside it.
std::string EdEncodeText(const EditorCoding& coding, const uint8_t* text, int length,
                         int& replaced);
