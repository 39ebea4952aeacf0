// RunBatch, by job: choose the quotes, make the puzzles, render them in the
// output format, write them. The whole output is gathered in memory and
// written once at the end, so that a failed run leaves nothing written (a PDF
// with --print goes to the print queue as one job instead). With -q all a
// quote that cannot be made (it does not fit, or no clean scramble is found)
// is named with its reason and left out, and the others are written. One seed
// serves the whole run: with -q all the puzzles take their scrambles one after
// another from it.
#include "batch/BatchRun.h"
#include "batch/AnswerSearch.h"
#include "batch/AnswerWords.h"
#include "batch/AutoWidth.h"
#include "batch/BatchArguments.h"
#include "batch/BatchPuzzle.h"
#include "batch/InputKind.h"
#include "batch/OutputFile.h"
#include "batch/PuzzleFiles.h"
#include "batch/PuzzleFormats.h"
#include "batch/QuoteSource.h"
#include "batch/ShownNames.h"
#include "batch/WordList.h"
#include "pages/HtmlPage.h"
#include "pages/PdfPage.h"
#include "pages/PuzzleDocuments.h"
#include "pages/WebPage.h"
#include "platform/cp437/Cp437.h"
#include "platform/print/PaperPoints.h"
#include "platform/print/PrintQueue.h"
#include "puzzle/ClueCheck.h"
#include "puzzle/PuzzleState.h"
#include "puzzle/QuotePrepare.h"
#include "puzzle/RandomSource.h"
#include "puzzle/SetupBlock.h"
#include <cstdio>
#include <iostream>
#include <unistd.h>

namespace {

// The names on the command line, quoted wherever a message shows them.
std::vector<std::string> GivenNames;

void Say(const std::string& text) {
    std::cerr << BatchName << ": " << QuoteNamesIn(text, GivenNames) << "\n";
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

// Why the run stops, or a quote was not made, and the exit code that says so.
struct RunFault {
    int Code;
    std::string Text;
};

// Makes quote n into the shared puzzle state: its width chosen or given, its
// answers reported when asked, its clues scrambled clean. False with the fault.
bool MakeQuote(int n, const BatchSettings& s, const WordBook& dictionary,
               const AnswerLimits& limits, RunFault& fault) {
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
    if (s.LargePrint && !LayoutFitsLargePrint(s.Paper)) {
        fault = {ExitNoCleanScramble, who + ": at width " + std::to_string(s.Width) +
                                          " its grid (" + std::to_string(layout.Columns) +
                                          " columns, " + std::to_string(layout.Rows) +
                                          " rows) does not fit the paper in large print"};
        return false;
    }
    if (s.Unique)
        ReportAnswers(who, CountAnswers(AnswerGrid, RowCount, ColumnCount, dictionary, limits), s);
    if (ScrambleUntilClean(s.Attempts, s.Strict) == 0) {
        std::string why = s.Bank == BankSorted
                              ? "the clue letters in alphabetical order spell " + Shown(FoundWord) +
                                    " in the clue rows"
                              : "no clean scramble in " + std::to_string(s.Attempts) +
                                    (s.Attempts == 1 ? " attempt" : " attempts") +
                                    "; the last word found in the clues: " + Shown(FoundWord);
        fault = {ExitNoCleanScramble, who + ": " + why};
        return false;
    }
    return true;
}

// The PDF to its print queue as one job, titled by the puzzle when there is
// one. A stopped queue still takes the job and holds it until started.
int PrintPages(const BatchSettings& s, const std::vector<PuzzlePage>& pages,
               const std::string& pdf) {
    std::string reason;
    PrintQueueCondition condition = PrintQueueState(s.PrintQueue, reason);
    // No such queue, or a server that did not answer: no second wait for the job.
    if (condition == QueueMissing) return Fail(ExitBadInput, reason);
    if (condition == QueueStopped) Say(reason + ": the job waits in the queue until it is started");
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

// The puzzles of the run: the text of each, or its page items for the page
// formats, and the quotes left out (with -q all).
struct MadePuzzles {
    std::vector<std::string> Pieces;
    std::vector<PuzzlePage> Pages;
    std::vector<int> LeftOut;
};

bool PageFormat(BatchFormat format) {
    return format == FormatHtml || format == FormatWeb || format == FormatPdf ||
           OneFileAPuzzle(format);
}

// The page items of the puzzle just made, in the run's house style.
PuzzlePage StyledPage(int number, const BatchSettings& s) {
    PuzzlePage page = CurrentPuzzlePage(number, s.Instructions);
    for (const StarterPlace& place : Starters)
        page.Starters.push_back({place.Row - 1, place.Column - 1});
    page.BankBelow = s.Bank == BankBelow;
    page.LargePrint = s.LargePrint;
    return page;
}

// The quote file read, and the quotes to make chosen from it: the one asked
// for, or every quote with words. False with the fault.
bool ChooseQuotes(const BatchSettings& s, std::vector<int>& quotes, RunFault& fault) {
    std::string problem;
    if (!LoadBatchQuotes(s.QuoteFile, s.Encoding, problem)) {
        fault = {ExitBadInput, problem};
        return false;
    }
    if (QuoteCount == 0) {
        fault = {ExitBadInput, s.QuoteFile + ": holds no quotes"};
        return false;
    }
    if (s.AllQuotes) {
        for (int n = 1; n <= QuoteCount; ++n)
            if (QuoteHasWords(n)) quotes.push_back(n);
        if (quotes.empty()) fault = {ExitBadInput, s.QuoteFile + ": every quote is empty"};
    } else if (s.Quote < 1 || s.Quote > QuoteCount) {
        fault = {ExitBadInput, s.QuoteFile + ": quote " + std::to_string(s.Quote) +
                                   " out of range: the file holds " + std::to_string(QuoteCount) +
                                   (QuoteCount == 1 ? " quote" : " quotes")};
    } else if (!QuoteHasWords(s.Quote)) {
        fault = {ExitBadInput, s.QuoteFile + ": quote " + std::to_string(s.Quote) + " is empty"};
    } else {
        quotes.push_back(s.Quote);
    }
    return !quotes.empty();
}

// Every chosen quote made in turn, one seed serving them all. A quote that
// cannot be made ends the run, or with -q all is named and left out; false
// with the fault when the run ends (or no quote could be made).
bool MakePuzzles(const BatchSettings& s, const std::vector<int>& quotes, const WordBook& dictionary,
                 MadePuzzles& made, RunFault& fault) {
    AnswerLimits limits{s.CountCap, s.TimeCap};
    if (s.SeedGiven)
        SeedRandom(s.Seed);
    else
        SeedRandomFromClock();
    for (int n : quotes) {
        if (!MakeQuote(n, s, dictionary, limits, fault)) {
            if (!s.AllQuotes) return false;
            Say(fault.Text + "; left out");
            made.LeftOut.push_back(n);
            continue;
        }
        if (PageFormat(s.Format))
            made.Pages.push_back(StyledPage(static_cast<int>(made.Pages.size()) + 1, s));
        else
            made.Pieces.push_back(PuzzleText(s.WithKey));
    }
    if (made.LeftOut.empty()) return true;
    size_t count = quotes.size() - made.LeftOut.size();
    if (count == 0) {
        fault = {ExitQuotesLeftOut, "no quote could be made; nothing written"};
        return false;
    }
    Say(std::to_string(count) + " of " + std::to_string(quotes.size()) +
        " quotes made; left out: " + (made.LeftOut.size() == 1 ? "quote " : "quotes ") +
        QuoteList(made.LeftOut));
    return true;
}

PageStyle Style(const BatchSettings& s) {
    PageStyle style;
    style.Keys = s.Keys;
    style.PerPage = s.PerPage;
    style.Booklet = s.Booklet;
    return style;
}

// The puzzles as the bytes of the output format. False with the fault.
bool RenderPuzzles(const BatchSettings& s, const MadePuzzles& made, std::string& bytes,
                   RunFault& fault) {
    std::string problem;
    if (OneFileAPuzzle(s.Format)) {
        // Rendered file by file as they are written.
    } else if (s.Format == FormatPdf) {
        PaperPoints paper = s.SystemPaper ? SystemPaper() : PointsOfPaper(s.Paper);
        if (!PdfPuzzlePages(made.Pages, Style(s), paper, bytes, problem)) {
            fault = {ExitBadInput, problem};
            return false;
        }
    } else if (s.Format == FormatHtml || s.Format == FormatWeb) {
        std::string title = WebPageTitle(made.Pages);
        bytes = s.Format == FormatHtml ? HtmlPage(made.Pages, Style(s), s.Paper, title)
                                       : WebPage(made.Pages, Style(s), s.Paper, title);
        if (bytes.empty()) {
            fault = {ExitBadInput, "the web page could not be made"};
            return false;
        }
    } else {
        for (size_t i = 0; i < made.Pieces.size(); ++i)
            bytes += (i > 0 ? "\f" : "") + made.Pieces[i];
        if (s.Format == FormatUtf8) bytes = PuzzleTextToUtf8(bytes);
    }
    return true;
}

// The bytes to their place: the print queue, the output file or standard
// output. The exit code of the run.
int WriteOutput(const BatchSettings& s, const MadePuzzles& made, const std::string& bytes) {
    int done = made.LeftOut.empty() ? 0 : ExitQuotesLeftOut;
    if (s.Print) {
        int code = PrintPages(s, made.Pages, bytes);
        return code != 0 ? code : done;
    }
    std::string problem;
    if (OneFileAPuzzle(s.Format))
        return WritePuzzleFiles(s, made.Pages, problem) ? done : Fail(ExitBadInput, problem);
    bool written = s.OutputFile.empty() ? WriteStandardOutput(bytes, problem)
                                        : WriteOutputFile(s.OutputFile, bytes, problem);
    if (!written) return Fail(ExitBadInput, problem);
    return done;
}

} // namespace

int RunBatch(int argc, const char* const* argv) {
    BatchSettings s;
    GivenNames.clear();
    for (int k = 1; k < argc; ++k) {
        std::string given = argv[k];
        GivenNames.push_back(given);
        size_t equals = given.find('=');
        if (given.rfind("--", 0) == 0 && equals != std::string::npos)
            GivenNames.push_back(given.substr(equals + 1));
    }
    ArgumentOutcome outcome = ParseBatchArguments(argc, argv, s);
    if (!outcome.Run) {
        std::cout << outcome.ToStdout << std::flush;
        std::cerr << QuoteNamesIn(outcome.ToStderr, GivenNames);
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
    SortedBank = s.Bank == BankSorted;
    StarterCount = s.Starters;
    LargePrintWidths = s.LargePrint;
    LargePrintPaper = s.Paper;
    StoreCopyright(s.Copyright);
    if (!s.OutputFile.empty() && SameHostFile(s.OutputFile, s.QuoteFile))
        return Fail(ExitBadUsage, "--output " + s.OutputFile +
                                      ": is the quote file itself; give another output file");
    std::string notRegular;
    if (!RegularInput(s.QuoteFile, true, notRegular) ||
        !RegularInput(s.DictFile, false, notRegular))
        return Fail(ExitBadInput, notRegular);
    RunFault fault;
    std::vector<int> quotes;
    if (!ChooseQuotes(s, quotes, fault)) return Fail(fault.Code, fault.Text);

    // The words of this run only: a run made before in the same process (the
    // tests and benchmarks make many) leaves nothing of its word list.
    static WordBook dictionary;
    dictionary = WordBook();
    if (!s.DictFile.empty()) {
        std::vector<std::string> words;
        std::string problem, notice;
        if (!LoadWordList(s.DictFile, s.DictNames, words, problem, notice))
            return Fail(ExitBadInput, problem);
        if (!notice.empty()) Say(notice);
        AddToWordBook(dictionary, words);
    }

    MadePuzzles made;
    std::string bytes;
    if (!MakePuzzles(s, quotes, dictionary, made, fault) || !RenderPuzzles(s, made, bytes, fault))
        return Fail(fault.Code, fault.Text);
    return WriteOutput(s, made, bytes);
}
