// The editor's own commands: what each exit code of the text-editor component
// does (EditorCommand), the two key lines of row 25, the help window, the case
// changes, the date and time, going to a byte offset and changing the drive.
//
// The one thing to know: a command that needs the component to act (delete or
// insert a line, find, move right, type the date) does so by putting keys in
// StartKeys, which the next EditorRun takes as typed.
#pragma once
#include "ui/Menus.h"
#include <cstdint>
#include <string>

// Which key line was shown last (1 or 2), and the offset last entered with Alt-B.
extern int KeyLineState;
extern uint16_t ByteNumber;
// The drive bar of Alt-D, alive from the editor's start to its end.
extern MenuHandle DriveMenu;

// The two key lines, 80 characters each.
extern const char* const EditorKeyLine1;
extern const char* const EditorKeyLine2;

// Carries out the command of an exit code; true when the editor is to be left.
bool EditorCommand(int code);

// Writes the key line of KeyLineState at row 25 in attribute 0x0F.
void ShowKeyLine();
// Row 25 blanked, then the text padded (or cut) to 80 characters, in 0x0F.
void ShowEditorNotice(const std::string& text);
// The help window with the sixteen lines of keys; waits for a key.
void ShowEditorHelp();

// The case maps of the editor: the program's code page 437 maps (accented
// letters without a capital lose the accent when upper-cased).
uint8_t EditorUpperCase(uint8_t ch);
uint8_t EditorLowerCase(uint8_t ch);
// Every byte of the marked block mapped; the text is marked modified.
void ChangeBlockCase(bool upper);
// The case of the character at the cursor switched, and the cursor moved right.
void SwitchCharCase();
// "7/5/1991 - 09:03:07" from the clock.
std::string DateTimeText();
// Alt-T: the date and time typed in at the cursor, with a line break.
void TypeDateTime();
// Alt-B: asks for an offset and moves the cursor there when it is inside the text.
void GoToByteNumber();

// Alt-D: the drive bar.
void BuildDriveMenu();
void ChooseDrive();
