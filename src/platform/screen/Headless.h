// The headless console back end, for tests and for runs without a terminal.
// Keys come from a script; a virtual clock makes pauses instant; the video
// buffer is read back directly.
//
// Script syntax: plain characters are their own keys (UTF-8 text is turned
// into CP437); named keys stand in angle brackets: <Enter> <Esc> <Tab> <BS>
// <Space> <F1>..<F12> <Shift-F1> <Ctrl-F1> <Alt-F1> (..F10) <Up> <Down> <Left>
// <Right> <Home> <End> <PgUp> <PgDn> <Ins> <Del> <Ctrl-PgUp> <Ctrl-PgDn>
// <Ctrl-Left> <Ctrl-Right> <Ctrl-Home> <Ctrl-End> <Alt-A>..<Alt-Z> <Alt-0>..
// <Alt-9> <Ctrl-A>..<Ctrl-Z> <Char 130> (a raw CP437 byte) <Scan 59> (an
// extended key by scan code) <Wait 5> (the next 5 polls see no key) and <<
// for a literal "<".
#pragma once
#include "platform/screen/Console.h"
#include <cstdint>
#include <string>

// Thrown by a key read that finds the script used up, and by a poll once a
// used-up script has been polled HeadlessPollLimit times in a row, so that no
// test can hang on a loop that waits for a key.
struct KeyScriptEnded {};

ConsoleBackEnd* HeadlessBackEnd();

// Attaches the headless back end, clears the screen to attribute 0x07, the
// key queue and the script, sets the virtual clock to 0, puts the script in.
void HeadlessStart(const std::string& script = "");
// Appends keys to the script.
void HeadlessKeys(const std::string& script);
// How many keys of the script are not read yet (waits not counted).
int HeadlessKeysLeft();
// Polls allowed on a used-up script before it counts as a hang (default 100000).
void HeadlessSetPollLimit(long polls);
// Virtual milliseconds passed (pauses add to it), and beeps so far.
uint64_t HeadlessMillis();
int HeadlessBeeps();
// How many times the buffer was shown.
long HeadlessShows();

// Parses a script into keys and waits; false on a bad name (what names it).
struct ScriptStep {
    DosKey Key;
    int WaitPolls; // > 0: a wait of that many polls instead of a key
};
bool ParseKeyScript(const std::string& script, ScriptStep* steps, int maxSteps, int& count,
                    std::string& error);

// Screen inspection.
std::string ScreenRowBytes(int row);                   // 80 CP437 bytes
std::string ScreenRowUtf8(int row);                    // the same as UTF-8 glyphs
std::string ScreenBytes(int row, int col, int length); // a piece of a row
uint8_t ScreenAttr(int row, int col);
uint8_t ScreenChar(int row, int col);
// The whole screen as 25 UTF-8 lines, for failure messages.
std::string ScreenDump();
