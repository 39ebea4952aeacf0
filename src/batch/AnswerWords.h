// The answer search's findings in words, as skelvn-batch reports them on
// standard error: counts as a person writes them (1,234; past 15 digits
// 4.61 × 10^36), how a unique answer was settled, and what stopped a search.
#pragma once
#include "batch/AnswerSearch.h"
#include <string>

// A count with its thousands separated by commas, or past 15 digits in
// scientific form with three significant digits.
std::string CountText(const AnswerCount& count);

// The one-line summary of a search with these caps (without the program's
// name or the quote): "answer unique, settled by ...", "3 answers (...)",
// "more than 1,000 answers (count cap)", ...
std::string AnswerSummary(const AnswerReport& report, long countCap, double timeCap);
