// Milliseconds and pauses come from the console back end (virtual when
// headless); the date and time of day from the host unless a test fixed them.
#include "platform/screen/Clock.h"
#include "platform/screen/Console.h"
#include <chrono>
#include <ctime>

static bool Fixed = false;
static DosDateTime FixedTime;

uint64_t ClockMillis() {
    return Console()->Millis();
}

void ClockPause(int ms) {
    ConsolePresent();
    if (ms > 0) Console()->Sleep(ms);
}

DosDateTime ClockNow() {
    if (Fixed) return FixedTime;
    auto now = std::chrono::system_clock::now();
    std::time_t secs = std::chrono::system_clock::to_time_t(now);
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    DosDateTime t = LocalDateTime(secs);
    t.Hundredth = static_cast<int>((ms % 1000) / 10);
    return t;
}

void ClockFix(const DosDateTime& when) {
    Fixed = true;
    FixedTime = when;
}

void ClockRelease() {
    Fixed = false;
}
