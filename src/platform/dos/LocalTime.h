// The date and time of day in the fields DOS gives them, and the one reading
// of a host time into them (the clock's now, a file's time of last change).
#pragma once
#include <ctime>

struct DosDateTime {
    int Year, Month, Day;                // 1980.., 1..12, 1..31
    int Hour, Minute, Second, Hundredth; // 0..23, 0..59, 0..59, 0..99
    int DayOfWeek;                       // 0 Sunday .. 6
};

// A host time in the local time zone; Hundredth is 0. All fields read as
// from a zeroed time when the host cannot convert it.
DosDateTime LocalDateTime(std::time_t when);
