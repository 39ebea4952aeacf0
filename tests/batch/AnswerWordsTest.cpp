// The answer search's findings in words: counts with separators and, past 15
// digits, in scientific form; exact counts past 2^63; how a unique answer was
// settled; the count cap and time cap wording.
#include "batch/AnswerWords.h"
#include "BatchFixture.h"

namespace {

TEST(AnswerWords, CountText) {
    struct Case {
        const char* Count;
        const char* Text;
    };
    const Case cases[] = {
        {"0", "0"},
        {"7", "7"},
        {"999", "999"},
        {"1000", "1,000"},
        {"49152", "49,152"},
        {"123456789012345", "123,456,789,012,345"},
        {"1234567890123456", "1.23 \u00D7 10^15"},
        {"9995000000000000", "1.00 \u00D7 10^16"},
        {"9223372036854775808", "9.22 \u00D7 10^18"}, // 2^63
        {"4600000000000000000000000000000000000", "4.60 \u00D7 10^36"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CountText(AnswerCount(c.Count)), c.Text) << c.Count;
}

AnswerReport Report(const char* answers, AnswerStop stop, AnswerMethod method, long nodes,
                    double seconds) {
    AnswerReport report{};
    report.Answers = AnswerCount(answers);
    report.Stop = stop;
    report.Method = method;
    report.Nodes = nodes;
    report.SolverCalls = 0;
    report.Seconds = seconds;
    return report;
}

TEST(AnswerWords, Summaries) {
    struct Case {
        AnswerReport Report;
        const char* Text;
    };
    const Case cases[] = {
        {Report("1", SearchFinished, SettledByLetters, 0, 0.0004),
         "answer unique, settled by the column letters alone (0.4 ms)"},
        {Report("1", SearchFinished, SettledByLetters, 0, 0.00001),
         "answer unique, settled by the column letters alone (under 0.1 ms)"},
        {Report("1", SearchFinished, SettledBySearch, 1234, 0.002),
         "answer unique, proved by trying every word that fits (2.0 ms, 1,234 words tried)"},
        {Report("3", SearchFinished, SettledBySearch, 1, 0.001),
         "3 answers (1.0 ms, 1 word tried)"},
        {Report("1001", StoppedAtCountCap, SettledBySearch, 5000, 0.001),
         "more than 1,000 answers (count cap; 1.0 ms, 5,000 words tried)"},
        {Report("49152", StoppedAtCountCap, SettledBySearch, 0, 0.003),
         "more than 1,000 answers (count cap; at least 49,152 counted; 3.0 ms)"},
        {Report("64", StoppedAtTimeCap, SettledBySearch, 400, 2.0),
         "64 answers found before the time cap of 2 s, so uniqueness is not proven (2.00 s, 400 "
         "words tried)"},
        {Report("1", StoppedAtTimeCap, SettledBySearch, 9, 0.5),
         "1 answer found before the time cap of 2 s, so uniqueness is not proven (500.0 ms, 9 "
         "words tried)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AnswerSummary(c.Report, 1000, 2.0), c.Text);
    AnswerReport solved = Report("1", SearchFinished, SettledBySolver, 0, 0.012);
    solved.SolverCalls = 1;
    EXPECT_EQ(AnswerSummary(solved, 1000, 2.0),
              "answer unique, proved by the SAT solver (12.0 ms, 1 solver call)");
}

// 22 rows of ON and NO in four groups of runs over the same columns, eleven
// of each word down every group: C(22, 11)^4 orders, past 2^63, counted
// exactly and named in scientific form.
TEST_F(BatchTest, CountsPastTwoToTheSixtyThreeExactly) {
    std::vector<std::string> grid(1);
    for (int i = 0; i < 22; ++i) {
        std::string row;
        for (int g = 0; g < 4; ++g)
            row += std::string((i + g) % 2 == 0 ? "ON" : "NO") + "#";
        grid.push_back(Black(row));
    }
    WordBook none;
    AnswerReport report = CountAnswers(grid.data(), 22, 12, none, {1000000000, 10.0});
    EXPECT_EQ(report.Stop, StoppedAtCountCap);
    AnswerCount choose = 1; // C(22, 11), step by step
    for (int t = 1; t <= 11; ++t)
        choose = choose * (11 + t) / t;
    AnswerCount expected = choose * choose * choose * choose;
    EXPECT_EQ(report.Answers, expected);
    EXPECT_EQ(expected.get_str(), "247639903129149250277376");
    EXPECT_NE(AnswerSummary(report, 1000000000, 10.0)
                  .find("more than 1,000,000,000 answers (count cap; at least 2.48 \u00D7 10^23 "
                        "counted"),
              std::string::npos)
        << AnswerSummary(report, 1000000000, 10.0);
}

} // namespace
