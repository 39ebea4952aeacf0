// The console back end in use, and when the buffer is shown.
#include "platform/Console.h"
#include "platform/Headless.h"

// Sends shows and beeps to the one attached back end, the headless one when none is set, and
// spaces out throttled shows by that back end's clock.
static ConsoleBackEnd* Current = nullptr;
static uint64_t LastShown = 0;

ConsoleBackEnd* Console() {
    if (!Current) Current = HeadlessBackEnd();
    return Current;
}

void ConsoleAttach(ConsoleBackEnd* backEnd) {
    Current = backEnd;
    LastShown = 0;
}

void ConsolePresent() {
    Console()->Show();
    LastShown = Console()->Millis();
}

void ConsolePresentThrottled() {
    uint64_t now = Console()->Millis();
    // A call 20 ms after the last show is dropped, not queued, so a final state needs
    // ConsolePresent.
    if (now - LastShown >= 33 || now < LastShown) {
        Console()->Show();
        LastShown = now;
    }
}

void ConsoleBeep() {
    Console()->Beep();
}
