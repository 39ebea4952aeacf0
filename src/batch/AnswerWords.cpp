// CountText and AnswerSummary.
#include "batch/AnswerWords.h"
#include <cstdio>

namespace {

// The %g form drops trailing zeros, so a cap of 60 reads "60 s" and one of 0.5 reads "0.5 s".
std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%g s", seconds);
    return text;
}

// A time taken: milliseconds under a second.
std::string Took(double seconds) {
    char text[32];
    // Below this the one-decimal form would round to "0.0 ms".
    if (seconds < 0.00005) return "under 0.1 ms";
    if (seconds < 1)
        std::snprintf(text, sizeof text, "%.1f ms", seconds * 1000);
    else
        std::snprintf(text, sizeof text, "%.2f s", seconds);
    return text;
}

std::string Answers(const AnswerCount& count) {
    return CountText(count) + (count == 1 ? " answer" : " answers");
}

// What the search did, in brackets: the time and the words it tried.
std::string Effort(const AnswerReport& report) {
    std::string text = Took(report.Seconds);
    if (report.Nodes > 0)
        text +=
            ", " + CountText(report.Nodes) + (report.Nodes == 1 ? " word" : " words") + " tried";
    if (report.SolverCalls > 0)
        text += ", " + CountText(report.SolverCalls) +
                (report.SolverCalls == 1 ? " solver call" : " solver calls");
    return text;
}

} // namespace

std::string CountText(const AnswerCount& count) {
    std::string digits = count.get_str();
    // The sign comes off first, so that the length test and the comma positions count digits only.
    bool negative = !digits.empty() && digits[0] == '-';
    if (negative) digits.erase(0, 1);
    if (digits.size() > 15) {
        // Three significant digits, rounded half up.
        AnswerCount lead(digits.substr(0, 4));
        // The fourth digit decides the rounding: 4614 gives 461, 4615 gives 462.
        lead = (lead + 5) / 10;
        // Taken from the full length, not the four digits kept: a 16-digit count has exponent 15.
        size_t exponent = digits.size() - 1;
        std::string three = lead.get_str();
        if (three.size() > 3) { // 9995... rounds up to 1000
            three = "100";
            ++exponent;
        }
        return std::string(negative ? "-" : "") + three[0] + "." + three.substr(1) + " \u00D7 10^" +
               std::to_string(exponent);
    }
    std::string text;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where a multiple of three digits is left: in 1234 that is before the 2.
        // The test on i keeps 123456 from starting with one.
        if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
        text += digits[i];
    }
    return (negative ? "-" : "") + text;
}

std::string AnswerSummary(const AnswerReport& report, long countCap, double timeCap) {
    switch (report.Stop) {
    case SearchFinished:
        // No answers at all also ends here, as "0 answers".
        if (report.Answers != 1) return Answers(report.Answers) + " (" + Effort(report) + ")";
        switch (report.Method) {
        case SettledByLetters:
            return "answer unique, settled by the column letters alone (" + Effort(report) + ")";
        case SettledBySearch:
            return "answer unique, proved by trying every word that fits (" + Effort(report) + ")";
        case SettledBySolver:
            return "answer unique, proved by the SAT solver (" + Effort(report) + ")";
        }
        // Reached only when the method is none of those above; the result is then the empty
        // string.
        break;
    case StoppedAtCountCap: {
        std::string text = "more than " + Answers(countCap) + " (count cap";
        // One past the cap is already said by "more than". The solver adds a whole class of orders
        // at once, so the total can jump further: with a cap of 1000, a total of 1006 adds "at
        // least 1,006 counted".
        if (report.Answers > AnswerCount(countCap) + 1)
            text += "; at least " + CountText(report.Answers) + " counted";
        return text + "; " + Effort(report) + ")";
    }
    case StoppedAtTimeCap:
        // The count is only what was found so far, so even "1 answer" here does not mean unique.
        return Answers(report.Answers) + " found before the time cap of " + Seconds(timeCap) +
               ", so uniqueness is not proven (" + Effort(report) + ")";
    }
    return "";
}
