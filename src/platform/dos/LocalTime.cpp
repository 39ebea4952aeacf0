// LocalDateTime on the C library's localtime_r.
#include "platform/dos/LocalTime.h"

// Shifts the C library's local time fields to DOS numbering, so tm_year 124 becomes 2024; a failed
// conversion gives year 1900, month 1, day 0.
DosDateTime LocalDateTime(std::time_t when) {
    std::tm local{};
    if (!localtime_r(&when, &local)) local = std::tm{};
    DosDateTime t;
    t.Year = local.tm_year + 1900;
    t.Month = local.tm_mon + 1;
    t.Day = local.tm_mday;
    t.Hour = local.tm_hour;
    t.Minute = local.tm_min;
    t.Second = local.tm_sec;
    t.Hundredth = 0;
    t.DayOfWeek = local.tm_wday;
    return t;
}
