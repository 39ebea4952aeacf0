// Time: milliseconds for pauses and timing, and the date and time of day.
#pragma once
#include "platform/dos/LocalTime.h"
#include <cstdint>

uint64_t ClockMillis();
// Shows the screen, then waits the given milliseconds (instant when headless).
void ClockPause(int ms);
// The local date and time of day (a fixed one when a test set it).
DosDateTime ClockNow();
// Tests fix the date and time with this; ClockRelease goes back to the host's.
void ClockFix(const DosDateTime& when);
void ClockRelease();
