// The stamped dates: days counted from 1970-01-01 (Howard Hinnant's civil
// calendar conversions, proleptic Gregorian), written with strftime_l in the
// locale the environment names (LC_ALL, LC_TIME, LANG, the first set). A locale whose
// characters are neither UTF-8 nor ASCII, or whose day or month names CP437
// cannot hold, gives the English names instead.
#include "batch/DateStamps.h"
#include "batch/Utf8Input.h"
#include <cctype>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <langinfo.h>
#include <locale.h>

namespace {

struct Civil {
    long Year;
    int Month, Day; // 1..12, 1..31
};

DayNumber DaysFromCivil(Civil c) {
    long y = c.Month <= 2 ? c.Year - 1 : c.Year;
    long era = (y >= 0 ? y : y - 399) / 400;
    long yoe = y - era * 400;
    long mp = (c.Month + 9) % 12;
    long doy = (153 * mp + 2) / 5 + c.Day - 1;
    long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

Civil CivilFromDays(DayNumber z) {
    z += 719468;
    long era = (z >= 0 ? z : z - 146096) / 146097;
    long doe = z - era * 146097;
    long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    long mp = (5 * doy + 2) / 153;
    int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {yoe + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

// 0 for Sunday .. 6 for Saturday (1970-01-01 was a Thursday).
int WeekDay(DayNumber day) {
    long w = (day + 4) % 7;
    return static_cast<int>(w < 0 ? w + 7 : w);
}

std::string Written(DayNumber day, locale_t locale) {
    Civil c = CivilFromDays(day);
    std::tm tm{};
    tm.tm_year = static_cast<int>(c.Year - 1900);
    tm.tm_mon = c.Month - 1;
    tm.tm_mday = c.Day;
    tm.tm_wday = WeekDay(day);
    char text[200];
    size_t length = strftime_l(text, sizeof text, "%A %-d %B %Y", &tm, locale);
    return std::string(text, length);
}

} // namespace

bool ParseDate(const std::string& text, DayNumber& day) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    Civil c{std::stol(text.substr(0, 4)), std::stoi(text.substr(5, 2)),
            std::stoi(text.substr(8, 2))};
    if (c.Month < 1 || c.Month > 12 || c.Day < 1) return false;
    day = DaysFromCivil(c);
    Civil back = CivilFromDays(day);
    return back.Year == c.Year && back.Month == c.Month && back.Day == c.Day;
}

std::string DateText(DayNumber day) {
    Civil c = CivilFromDays(day);
    char text[32];
    std::snprintf(text, sizeof text, "%04ld-%02d-%02d", c.Year, c.Month, c.Day);
    return text;
}

DayNumber FirstStampDay(DayNumber day, DateStep step) {
    if (step != EveryWeekday) return day;
    int w = WeekDay(day);
    return w == 6 ? day + 2 : w == 0 ? day + 1 : day;
}

DayNumber NextStampDay(DayNumber day, DateStep step) {
    if (step == EveryDay) return day + 1;
    if (step == EveryWeek) return day + 7;
    int w = WeekDay(day);
    return w == 5 ? day + 3 : w == 6 ? day + 2 : day + 1;
}

std::string StampText(DayNumber day) {
    // The locale of the dates, whole, so that its character set is the one
    // its names are written in.
    const char* name = nullptr;
    for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
        name = std::getenv(variable);
        if (name != nullptr && *name != 0) break;
        name = nullptr;
    }
    locale_t own = name != nullptr ? newlocale(LC_ALL_MASK, name, nullptr) : nullptr;
    std::string cp437;
    if (own != nullptr) {
        std::string codeset = nl_langinfo_l(CODESET, own);
        std::string written = Written(day, own);
        freelocale(own);
        bool readable = codeset == "UTF-8" || codeset == "ANSI_X3.4-1968";
        if (readable && !written.empty() &&
            ConvertUtf8ToCp437(written, cp437).Fault == Utf8Converted)
            return cp437;
    }
    locale_t plain = newlocale(LC_ALL_MASK, "C", nullptr);
    std::string written = Written(day, plain);
    freelocale(plain);
    return written;
}
