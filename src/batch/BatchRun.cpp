// RunBatch. The whole output is gathered in memory and written once at the
// end, so that a failure part-way (a quote that does not fit, a puzzle with
// no clean scramble) leaves nothing written. One seed serves the whole run:
// with -q all the puzzles take their scrambles one after another from it.
#include "batch/BatchRun.h"
#include "batch/AnswerSearch.h"
#include "batch/AutoWidth.h"
#include "batch/BatchArguments.h"
#include "batch/BatchPuzzle.h"
#include "batch/OutputFile.h"
#include "batch/PuzzleFormats.h"
#include "batch/QuoteSource.h"
#include "batch/WordList.h"
#include "platform/Cp437.h"
#include "puzzle/ClueCheck.h"
#include "puzzle/PuzzleState.h"
#include "puzzle/QuotePrepare.h"
#include "puzzle/RandomSource.h"
#include "puzzle/SetupBlock.h"
#include <cstdio>
#include <iostream>
#include <unistd.h>

namespace {

void Say(const std::string& text) {
    std::cerr << BatchName << ": " << text << "\n";
}

int Fail(int code, const std::string& text) {
    Say(text);
    return code;
}

std::string Shown(const std::string& cp437) {
    return Cp437ToUtf8(cp437);
}

std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%g s", seconds);
    return text;
}

// A time taken: milliseconds under a second.
std::string Took(double seconds) {
    char text[32];
    if (seconds < 1)
        std::snprintf(text, sizeof text, "%.1f ms", seconds * 1000);
    else
        std::snprintf(text, sizeof text, "%.2f s", seconds);
    return text;
}

// The answer search's report on standard error.
void ReportAnswers(const std::string& who, const AnswerReport& report, const BatchSettings& s) {
    std::string count =
        std::to_string(report.Answers) + (report.Answers == 1 ? " answer found" : " answers found");
    std::string text;
    switch (report.Stop) {
    case SearchFinished: text = report.Answers == 1 ? "answer unique" : count; break;
    case StoppedAtCountCap:
        text = "at least " + count + ": the search stopped at the count cap of " +
               std::to_string(s.CountCap);
        break;
    case StoppedAtTimeCap:
        text = count + " before the search stopped at the time cap of " + Seconds(s.TimeCap) +
               ": uniqueness not proven";
        break;
    }
    text += " (" + Took(report.Seconds) + ", " + std::to_string(report.Nodes) + " words tried)";
    if (!report.Alternative.empty()) text += "; the first alternative, black squares as #:";
    Say(who + ": " + text);
    for (size_t i = 1; i < report.Alternative.size(); ++i) {
        std::string row = report.Alternative[i];
        for (char& c : row)
            if (static_cast<uint8_t>(c) == DelimiterChar) c = '#';
        std::cerr << "    " << Shown(row) << "\n";
    }
}

std::string LayoutProblem(const std::string& who, const BatchLayout& layout, int width) {
    switch (layout.Fault) {
    case LayoutEmptyQuote: return who + " is empty";
    case LayoutWordTooLong:
        return who + ": the word " + Shown(layout.Word) + " (" +
               std::to_string(layout.Word.size()) + " letters) is too long for width " +
               std::to_string(width) + ", which holds words of at most " +
               std::to_string(width - 1) + " letters";
    case LayoutTooManyRows:
        return who + " needs more than 22 rows at width " + std::to_string(width) +
               "; give a wider width";
    case LayoutFits: break;
    }
    return "";
}

} // namespace

int RunBatch(int argc, const char* const* argv) {
    BatchSettings s;
    ArgumentOutcome outcome = ParseBatchArguments(argc, argv, s);
    if (!outcome.Run) {
        std::cout << outcome.ToStdout << std::flush;
        std::cerr << outcome.ToStderr;
        return outcome.ExitCode;
    }

    // CP437 bytes shown raw on a terminal are garbage: there the default is UTF-8.
    if (!s.FormatGiven && s.OutputFile.empty() && isatty(STDOUT_FILENO)) s.Format = FormatUtf8;

    LoadWorkingSettings();
    BuildDelimiterSet();
    StrictCheck = s.Strict;
    StoreCopyright(s.Copyright);
    std::string problem;
    if (!LoadBatchQuotes(s.QuoteFile, s.Encoding, problem)) return Fail(ExitBadInput, problem);
    if (QuoteCount == 0) return Fail(ExitBadInput, s.QuoteFile + ": holds no quotes");

    std::vector<int> quotes;
    if (s.AllQuotes) {
        for (int n = 1; n <= QuoteCount; ++n)
            if (QuoteHasWords(n)) quotes.push_back(n);
        if (quotes.empty()) return Fail(ExitBadInput, s.QuoteFile + ": every quote is empty");
    } else if (s.Quote < 1 || s.Quote > QuoteCount) {
        return Fail(ExitBadInput, s.QuoteFile + ": quote " + std::to_string(s.Quote) +
                                      " out of range: the file holds " +
                                      std::to_string(QuoteCount) +
                                      (QuoteCount == 1 ? " quote" : " quotes"));
    } else if (!QuoteHasWords(s.Quote)) {
        return Fail(ExitBadInput, s.QuoteFile + ": quote " + std::to_string(s.Quote) + " is empty");
    } else {
        quotes.push_back(s.Quote);
    }

    static WordBook dictionary;
    if (!s.DictFile.empty()) {
        std::vector<std::string> words;
        if (!LoadWordList(s.DictFile, words, problem)) return Fail(ExitBadInput, problem);
        AddToWordBook(dictionary, words);
    }
    AnswerLimits limits{s.CountCap, s.TimeCap};

    if (s.SeedGiven)
        SeedRandom(s.Seed);
    else
        SeedRandomFromClock();

    std::vector<std::string> pieces; // the text of each puzzle
    std::vector<PuzzlePage> pages;   // or its page items
    for (int n : quotes) {
        std::string who = "quote " + std::to_string(n);
        int width = s.Width;
        if (s.AutoWidth) {
            WidthChoice choice = ChooseWidth(n, s.Unique, dictionary, limits);
            if (!choice.Found)
                return Fail(ExitBadInput, s.QuoteFile + ": " + who + ": " + choice.Reason);
            width = choice.Width;
            Say(who + ": " + choice.Reason);
        }
        BatchLayout layout = LayOutBatchQuote(n, width);
        if (layout.Fault != LayoutFits)
            return Fail(ExitBadInput, s.QuoteFile + ": " + LayoutProblem(who, layout, width));
        if (s.Unique)
            ReportAnswers(who, CountAnswers(AnswerGrid, RowCount, ColumnCount, dictionary, limits),
                          s);
        if (ScrambleUntilClean(s.Attempts, s.Strict) == 0)
            return Fail(ExitNoCleanScramble,
                        who + ": no clean scramble in " + std::to_string(s.Attempts) +
                            (s.Attempts == 1 ? " attempt" : " attempts") +
                            "; the last word found in the clues: " + Shown(FoundWord));
        if (s.Format == FormatHtml)
            pages.push_back(CurrentPuzzlePage(static_cast<int>(pages.size()) + 1, s.Instructions));
        else
            pieces.push_back(PuzzleText(s.WithKey));
    }

    std::string bytes;
    if (s.Format == FormatHtml) {
        std::string title = "Skelvane puzzles";
        if (quotes.size() == 1) {
            std::string own = QuoteTitles[quotes[0]];
            size_t first = own.find_first_not_of(' ');
            title = first == std::string::npos ? "Skelvane puzzle" : own.substr(first);
        }
        bytes = HtmlPage(pages, s.Keys, s.Paper, title);
    } else {
        for (size_t i = 0; i < pieces.size(); ++i)
            bytes += (i > 0 ? "\f" : "") + pieces[i];
        if (s.Format == FormatUtf8) bytes = PuzzleTextToUtf8(bytes);
    }
    bool written = s.OutputFile.empty() ? WriteStandardOutput(bytes, problem)
                                        : WriteOutputFile(s.OutputFile, bytes, problem);
    return written ? 0 : Fail(ExitBadInput, problem);
}
