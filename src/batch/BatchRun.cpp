// RunBatch. The whole output is gathered in memory and written once at the
// end, so that a failed run leaves nothing written (a PDF with --print goes to
// the print queue as one job instead). With -q all a quote that
// cannot be made (it does not fit, or no clean scramble is found) is named
// with its reason and left out, and the others are written. One seed serves the whole run:
// with -q all the puzzles take their scrambles one after another from it.
#include "batch/BatchRun.h"
#include "batch/AnswerSearch.h"
#include "batch/AnswerWords.h"
#include "batch/AutoWidth.h"
#include "batch/BatchArguments.h"
#include "batch/BatchPuzzle.h"
#include "batch/OutputFile.h"
#include "batch/PuzzleFormats.h"
#include "batch/QuoteSource.h"
#include "batch/WordList.h"
#include "pages/HtmlPage.h"
#include "pages/PdfPage.h"
#include "pages/PuzzleDocuments.h"
#include "pages/WebPage.h"
#include "platform/Cp437.h"
#include "platform/PaperPoints.h"
#include "platform/PrintQueue.h"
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

// The answer search's report on standard error.
void ReportAnswers(const std::string& who, const AnswerReport& report, const BatchSettings& s) {
    std::string text = AnswerSummary(report, s.CountCap, s.TimeCap);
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
               (width < 80 ? "; give a wider width" : ", the widest; it is too long for a puzzle");
    case LayoutFits: break;
    }
    return "";
}

// Why a quote was not made, and the exit code that says so.
struct QuoteFault {
    int Code;
    std::string Text;
};

// Makes quote n into the shared puzzle state: its width chosen or given, its
// answers reported when asked, its clues scrambled clean. False with the fault.
bool MakeQuote(int n, const BatchSettings& s, const WordBook& dictionary,
               const AnswerLimits& limits, QuoteFault& fault) {
    std::string who = "quote " + std::to_string(n);
    if (s.AutoWidth) {
        WidthChoice choice = ChooseWidth(n, s.Unique, dictionary, limits, s.Attempts);
        if (!choice.Found) {
            fault = {choice.Fits ? ExitNoCleanScramble : ExitBadInput,
                     s.QuoteFile + ": " + who + ": " + choice.Reason};
            return false;
        }
        Say(who + ": " + choice.Reason);
        if (s.Unique)
            ReportAnswers(who, CountAnswers(AnswerGrid, RowCount, ColumnCount, dictionary, limits),
                          s);
        return true;
    }
    BatchLayout layout = LayOutBatchQuote(n, s.Width);
    if (layout.Fault != LayoutFits) {
        fault = {ExitBadInput, s.QuoteFile + ": " + LayoutProblem(who, layout, s.Width)};
        return false;
    }
    if (s.Unique)
        ReportAnswers(who, CountAnswers(AnswerGrid, RowCount, ColumnCount, dictionary, limits), s);
    if (ScrambleUntilClean(s.Attempts, s.Strict) == 0) {
        fault = {ExitNoCleanScramble,
                 who + ": no clean scramble in " + std::to_string(s.Attempts) +
                     (s.Attempts == 1 ? " attempt" : " attempts") +
                     "; the last word found in the clues: " + Shown(FoundWord)};
        return false;
    }
    return true;
}

// The PDF to its print queue as one job, titled by the puzzle when there is
// one. A stopped queue still takes the job and holds it until started.
int PrintPages(const BatchSettings& s, const std::vector<PuzzlePage>& pages,
               const std::string& pdf) {
    std::string reason;
    if (PrintQueueState(s.PrintQueue, reason) == QueueStopped)
        Say(reason + ": the job waits in the queue until it is started");
    if (!PrintQueueSend(s.PrintQueue, pdf, Shown(PrintJobTitle(pages)), reason))
        return Fail(ExitBadInput, reason);
    return 0;
}

std::string QuoteList(const std::vector<int>& quotes) {
    std::string text;
    for (size_t i = 0; i < quotes.size(); ++i)
        text += (i == 0 ? "" : i + 1 == quotes.size() ? " and " : ", ") + std::to_string(quotes[i]);
    return text;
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

    // A PDF's bytes on a terminal are garbage and can upset it, as gzip's would.
    if (s.Format == FormatPdf && !s.Print && s.OutputFile.empty() && isatty(STDOUT_FILENO))
        return Fail(ExitBadUsage, "a PDF is not shown on a terminal: give -o FILE, --print, "
                                  "or send standard output to a file or a pipe");
    // CP437 bytes shown raw on a terminal are garbage: there the default is UTF-8.
    if (!s.FormatGiven && s.OutputFile.empty() && isatty(STDOUT_FILENO)) s.Format = FormatUtf8;

    LoadWorkingSettings();
    BuildDelimiterSet();
    StrictCheck = s.Strict;
    StoreCopyright(s.Copyright);
    std::string problem;
    if (!s.OutputFile.empty() && SameHostFile(s.OutputFile, s.QuoteFile))
        return Fail(ExitBadUsage, "--output " + s.OutputFile +
                                      ": is the quote file itself; give another output file");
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
        if (!LoadWordList(s.DictFile, s.DictNames, words, problem))
            return Fail(ExitBadInput, problem);
        AddToWordBook(dictionary, words);
    }
    AnswerLimits limits{s.CountCap, s.TimeCap};

    if (s.SeedGiven)
        SeedRandom(s.Seed);
    else
        SeedRandomFromClock();

    std::vector<std::string> pieces; // the text of each puzzle
    std::vector<PuzzlePage> pages;   // or its page items
    std::vector<int> leftOut;
    for (int n : quotes) {
        QuoteFault fault;
        if (!MakeQuote(n, s, dictionary, limits, fault)) {
            if (!s.AllQuotes) return Fail(fault.Code, fault.Text);
            Say(fault.Text + "; left out");
            leftOut.push_back(n);
            continue;
        }
        if (s.Format == FormatHtml || s.Format == FormatWeb || s.Format == FormatPdf)
            pages.push_back(CurrentPuzzlePage(static_cast<int>(pages.size()) + 1, s.Instructions));
        else
            pieces.push_back(PuzzleText(s.WithKey));
    }
    if (!leftOut.empty()) {
        size_t made = quotes.size() - leftOut.size();
        if (made == 0) return Fail(ExitQuotesLeftOut, "no quote could be made; nothing written");
        Say(std::to_string(made) + " of " + std::to_string(quotes.size()) +
            " quotes made; left out: " + (leftOut.size() == 1 ? "quote " : "quotes ") +
            QuoteList(leftOut));
    }

    std::string bytes;
    if (s.Format == FormatPdf) {
        PaperPoints paper = s.SystemPaper ? SystemPaper() : PointsOfPaper(s.Paper);
        if (!PdfPuzzlePages(pages, s.Keys, paper, bytes, problem))
            return Fail(ExitBadInput, problem);
        if (s.Print) {
            int code = PrintPages(s, pages, bytes);
            return code != 0 || leftOut.empty() ? code : ExitQuotesLeftOut;
        }
    } else if (s.Format == FormatHtml || s.Format == FormatWeb) {
        std::string title = WebPageTitle(pages);
        bytes = s.Format == FormatHtml ? HtmlPage(pages, s.Keys, s.Paper, title)
                                       : WebPage(pages, s.Keys, s.Paper, title);
        if (bytes.empty()) return Fail(ExitBadInput, "the web page could not be made");
    } else {
        for (size_t i = 0; i < pieces.size(); ++i)
            bytes += (i > 0 ? "\f" : "") + pieces[i];
        if (s.Format == FormatUtf8) bytes = PuzzleTextToUtf8(bytes);
    }
    bool written = s.OutputFile.empty() ? WriteStandardOutput(bytes, problem)
                                        : WriteOutputFile(s.OutputFile, bytes, problem);
    if (!written) return Fail(ExitBadInput, problem);
    return leftOut.empty() ? 0 : ExitQuotesLeftOut;
}
