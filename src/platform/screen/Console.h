// The console: the back end that shows the video buffer and delivers keys.
// Two back ends exist, the terminal (ncursesw) and the headless one for tests.
// The buffer is shown when the program is about to wait (a key read, a pause)
// and, in busy loops that poll the keyboard, at most about 30 times a second.
#pragma once
#include "platform/screen/Keys.h"
#include <cstdint>

class ConsoleBackEnd {
  public:
    virtual ~ConsoleBackEnd() = default;
    // Shows the video buffer and the cursor (only what changed).
    virtual void Show() = 0;
    // One key, waiting at most waitMs milliseconds (-1: for ever). False
    // when none came in that time.
    virtual bool NextKey(DosKey& key, int waitMs) = 0;
    // Milliseconds from an arbitrary start; and a pause.
    virtual uint64_t Millis() = 0;
    virtual void Sleep(int ms) = 0;
    virtual void Beep() {}
    // Gives the screen back to the shell (the terminal leaves its alternate
    // screen); nothing for a back end without a screen of its own.
    virtual void Leave() {}
};

// The back end in use (a headless one when none was attached).
ConsoleBackEnd* Console();
void ConsoleAttach(ConsoleBackEnd* backEnd);
// The back end used while none is attached (the headless one registers itself).
void ConsoleSetFallback(ConsoleBackEnd* backEnd);

// Shows the buffer now.
void ConsolePresent();
// Shows the buffer when the last showing is at least 33 ms old.
void ConsolePresentThrottled();
void ConsoleBeep();
// Ends the program's use of the screen and writes the line to standard
// output, so that it stands on the user's own screen after the program ends.
void ConsoleFatalMessage(const char* line);
