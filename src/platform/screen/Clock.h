// Time: milliseconds for pauses and timing, and the date and time of day.
#pragma once
#include <cstdint>

struct DosDateTime {
    int Year, Month, Day;                // 1980.., 1..12, 1..31
    int Hour, Minute, Second, Hundredth; // 0..23, 0..59, 0..59, 0..99
    int DayOfWeek;                       // 0 Sunday .. 6
};

uint64_t ClockMillis();
// Shows the screen, then waits the given milliseconds (instant when headless).
void ClockPause(int ms);
// The local date and time of day (a fixed one when a test set it).
DosDateTime ClockNow();
// Tests fix the date and time with this; ClockRelease goes back to the host's.
void ClockFix(const DosDateTime& when);
void ClockRelease();
