// The dates a run of puzzles is stamped with: a first date and a step (every
// day, every week, or every weekday, Monday to Friday), each date written as
// "Monday 4 January 2027" in the language of the user's locale where the C
// library has it (and CP437 can hold its letters), in English otherwise.
#pragma once
#include "batch/BatchSettings.h"
#include <string>

// A day as the count of days since 1970-01-01.
using DayNumber = long;

// "2027-01-04" as a day; false for anything else (or a day that does not exist).
bool ParseDate(const std::string& text, DayNumber& day);
// The day as "2027-01-04".
std::string DateText(DayNumber day);
// The first day of the run: the day given, or with EveryWeekday the Monday
// after a Saturday or Sunday.
DayNumber FirstStampDay(DayNumber day, DateStep step);
// The day after the one given, by the step.
DayNumber NextStampDay(DayNumber day, DateStep step);
// The day written out in CP437, as the locale names it.
std::string StampText(DayNumber day);
