// RunBatch, by job: choose the quotes from the collection, make the puzzles
// (each chosen quote read again into slot 1 of the quote store), render them
// in the output format, write them, record them in the ledger. The whole
// output is gathered in memory and written once at the end, so that a failed
// run leaves nothing written (a PDF with --print goes to the print queue as
// one job instead); the ledger is written after it, so that it records only
// what is in place. With -q all a quote that cannot be made (it was cut, it
// does not fit, or no clean scramble is found) is named with its reason and
// left out, and the others are written. One seed serves the whole run: the
// puzzles take their scrambles one after another from it. --list and
// --remake work on the ledger alone.
#include "batch/BatchRun.h"
#include "batch/AnswerKinds.h"
#include "batch/AnswerSearch.h"
#include "batch/AnswerWords.h"
#include "batch/AutoWidth.h"
#include "batch/BatchArguments.h"
#include "batch/BatchPuzzle.h"
#include "batch/DateStamps.h"
#include "batch/InputKind.h"
#include "batch/Ledger.h"
#include "batch/OutputFile.h"
#include "batch/PuzzleFiles.h"
#include "batch/PuzzleFormats.h"
#include "batch/PuzzleRecord.h"
#include "batch/QuoteChoice.h"
#include "batch/QuoteCollection.h"
#include "batch/QuoteSource.h"
#include "batch/RatingSolve.h"
#include "batch/RatingWords.h"
#include "batch/ShownNames.h"
#include "batch/StuckWords.h"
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
#include "puzzle/ZText.h"
#include "ui/TextUtil.h"
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <unistd.h>
#include <unordered_set>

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

// The rows of a filling on standard error, black squares as #.
void ShowRows(const std::vector<std::string>& rows) {
    for (size_t i = 1; i < rows.size(); ++i) {
        std::string row = rows[i];
        for (char& c : row)
            if (static_cast<uint8_t>(c) == DelimiterChar) c = '#';
        std::cerr << "    " << Shown(row) << "\n";
    }
}

// The answer search's report on standard error.
void ReportAnswers(const std::string& who, const AnswerReport& report, const BatchSettings& s) {
    std::string text = AnswerSummary(report, s.CountCap, s.TimeCap);
    if (!report.Alternative.empty()) text += "; the first alternative, black squares as #:";
    Say(who + ": " + text);
    ShowRows(report.Alternative);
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
    std::string Hint = ""; // what would make it all the same, in brackets
};

// What is known of a puzzle once made: its layout width and, with --unique,
// the answer search's summary; its rating (0 when not rated) and whether it
// was found not unique as asked.
struct MadeFacts {
    int Width;
    std::string Answers;
    int Level = 0;
    bool NotUnique = false;
};

// Words of the answer grid's rows, against those of the prepared quote.
std::string KeptWords() {
    int placed = 0;
    for (int i = 1; i <= RowCount; ++i)
        placed += CountQuoteWords(AnswerGrid[i].c_str());
    int all = CountQuoteWords(QuoteSlots[1]);
    return std::to_string(placed) + " of its " + std::to_string(all) + " words";
}

// The graded word lists, read once when first needed; null when they cannot
// be read (the rarest word of another reading then goes without its level),
// with why in problem when one is given.
const GradedWords* Graded(std::string* problem = nullptr) {
    static GradedWords graded;
    static int state = 0; // 0 not read yet, 1 read, -1 missing
    static std::string missing;
    if (state == 0) state = LoadGradedWords(GradedWordFolder, graded, missing) ? 1 : -1;
    if (problem != nullptr) *problem = missing;
    return state > 0 ? &graded : nullptr;
}

// The common words of the graded lists, for --unique=common.
const WordBook& CommonBook() {
    static WordBook book;
    static bool made = false;
    if (!made && Graded() != nullptr) CommonWordBook(*Graded(), book);
    made = true;
    return book;
}

// Whether the grid just made is unique as asked, told on standard error
// (unless --quiet) with the kinds of its other answers: strictly, or for a
// reader (--unique=common).
bool SearchAnswers(const std::string& who, const BatchSettings& s, const WordBook& dictionary,
                   const AnswerLimits& limits, MadeFacts& facts) {
    AnswerReport report = CountAnswers(AnswerGrid, RowCount, ColumnCount, dictionary, limits);
    facts.Answers = AnswerSummary(report, s.CountCap, s.TimeCap);
    if (!s.Quiet) ReportAnswers(who, report, s);
    bool unique = AnswerIsUnique(report);
    if (!unique && !s.Quiet)
        Say(who + ": " +
            AnswerKindsText(
                KindsOfAnswers(AnswerGrid, RowCount, ColumnCount, dictionary, limits, Graded()),
                s.CountCap));
    if (s.Uniqueness != UniqueCommon) return unique;
    AnswerLimits others = limits;
    others.OtherReadingsOnly = true;
    AnswerReport common = CountAnswers(AnswerGrid, RowCount, ColumnCount, CommonBook(), others);
    if (NoOtherReading(common)) {
        if (!s.Quiet)
            Say(who + ": unique for a reader: no other reading is made of common words (level " +
                std::to_string(CommonLevel) + " or below) and the quote's own");
        return true;
    }
    if (s.Quiet) return false;
    Say(who + ": not unique for a reader: " + OtherReadingsText(common, s.CountCap) +
        " made of common words and the quote's own" +
        (common.Alternative.empty() ? "" : "; the first, black squares as #:"));
    if (common.Answers > 0) ShowRows(common.Alternative);
    return false;
}

// The search's report on the grid just made, its rating when asked (only a
// unique puzzle has one) and, with --explain, the rating's solve.
void ReportSearch(const std::string& who, const BatchSettings& s, const WordBook& dictionary,
                  const AnswerLimits& limits, MadeFacts& facts) {
    if (!s.Unique) return;
    const bool unique = SearchAnswers(who, s, dictionary, limits, facts);
    facts.NotUnique = !unique;
    if (!s.Rate) return;
    if (!unique) {
        if (!s.Quiet) Say(who + ": not rated: only a puzzle with a unique answer has a level");
        return;
    }
    PuzzleRating rating = RatePuzzle(AnswerGrid, RowCount, ColumnCount, *Graded());
    if (!rating.Solved) {
        Say(who + ": not rated: the rating's solve did not reach the answer");
        return;
    }
    facts.Level = rating.Level;
    if (!s.Quiet) Say(who + ": " + RatingSummary(rating));
    if (s.Explain)
        for (const std::string& line : ExplainLines(rating))
            std::cerr << "    " << line << "\n";
}

std::string LevelText(const BatchSettings& s) {
    return std::to_string(s.LowestLevel) +
           (s.LowestLevel == s.HighestLevel ? "" : "-" + std::to_string(s.HighestLevel));
}

// Makes the quote of slot 1 into the shared puzzle state: its width chosen
// or given, its answers reported when asked, its clues scrambled clean. A
// layout past 22 rows is a fault, or with --cut is kept to its 22 rows and
// said so. False with the fault.
bool MakeQuote(const std::string& who, const BatchSettings& s, const WordBook& dictionary,
               const AnswerLimits& limits, RunFault& fault, MadeFacts& facts) {
    facts = {s.Width, "", 0, false};
    if (s.AutoWidth) {
        LevelRange levels;
        if (s.LevelGiven) levels = {Graded(), s.LowestLevel, s.HighestLevel};
        WidthChoice choice = ChooseWidth(1, s.Unique, dictionary, limits, s.Attempts, levels,
                                         s.Uniqueness == UniqueCommon ? &CommonBook() : nullptr);
        if (choice.Found) {
            facts.Width = choice.Width;
            if (!s.Quiet) Say(who + ": " + choice.Reason);
            ReportSearch(who, s, dictionary, limits, facts);
            return true;
        }
        if (choice.Fits || !s.Cut) {
            fault = {choice.Fits ? ExitNoCleanScramble : ExitBadInput,
                     s.QuoteFile + ": " + who + ": " + choice.Reason,
                     choice.Fits ? "" : " (--cut makes it from the rows that fit)"};
            return false;
        }
        facts.Width = MaxColumns; // the widest holds the most of it
    }
    BatchLayout layout = LayOutBatchQuote(1, facts.Width);
    if (layout.Fault == LayoutTooManyRows && s.Cut) {
        Say(s.QuoteFile + ": " + who + " needs more than 22 rows at width " +
            std::to_string(facts.Width) + "; made from its first 22 rows, " + KeptWords());
    } else if (layout.Fault != LayoutFits) {
        fault = {ExitBadInput, s.QuoteFile + ": " + LayoutProblem(who, layout, facts.Width),
                 layout.Fault == LayoutTooManyRows ? " (--cut makes it from its first 22 rows)"
                                                   : ""};
        return false;
    }
    if (s.LargePrint && !LayoutFitsLargePrint(s.Paper)) {
        fault = {ExitNoCleanScramble, who + ": at width " + std::to_string(facts.Width) +
                                          " its grid (" + std::to_string(layout.Columns) +
                                          " columns, " + std::to_string(layout.Rows) +
                                          " rows) does not fit the paper in large print"};
        return false;
    }
    StuckWord stuck = FindStuckWord(s.Strict);
    if (stuck.Found) {
        fault = {ExitNoCleanScramble, who + ": no scramble can be clean: " + StuckWordText(stuck)};
        return false;
    }
    ReportSearch(who, s, dictionary, limits, facts);
    // With --level, even 1-5, only rated puzzles are made.
    if (s.LevelGiven && (facts.Level < s.LowestLevel || facts.Level > s.HighestLevel)) {
        fault = {ExitNoCleanScramble,
                 who + ": " +
                     (facts.Level == 0 ? std::string("not rated")
                                       : "rated " + std::to_string(facts.Level) + " of 5") +
                     ", outside --level " + LevelText(s)};
        return false;
    }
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
    Say("sent to " + PrintQueueName + " as job " + std::to_string(PrintQueueJob));
    return 0;
}

// The numbers of the quotes left out: all of them up to 20, then how many more.
std::string QuoteList(const std::vector<long>& quotes) {
    constexpr size_t Named = 20;
    std::string text;
    size_t shown = std::min(quotes.size(), Named);
    for (size_t i = 0; i < shown; ++i)
        text += (i == 0 ? "" : i + 1 == quotes.size() ? " and " : ", ") + std::to_string(quotes[i]);
    if (quotes.size() > shown) text += " and " + std::to_string(quotes.size() - shown) + " more";
    return text;
}

// The puzzles of the run: the text of each, or its page items for the page
// formats, the quotes left out (with -q all), and the ledger's records.
struct MadePuzzles {
    std::vector<std::string> Pieces;
    std::vector<PuzzlePage> Pages;
    std::vector<long> LeftOut;
    std::vector<LedgerRecord> Records;
    std::vector<long> NotUnique; // made, but asked to be unique (--unique) and not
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

// The quote into slot 1 of the store, the current quote, with its title.
void StoreQuote(const CollectionQuote& q, const std::string& title) {
    PrepareQuoteStore();
    std::memcpy(QuoteSlots[1], q.Text.c_str(), std::min(q.Text.size() + 1, size_t{ZTextSize}));
    QuoteSlots[1][ZTextSize - 1] = 0;
    QuoteTitles[1] = title;
    QuoteAuthors[1] = q.Author;
    CurrentQuote = 1;
}

// The title a dated puzzle takes: the date, and the quote's own title after it.
std::string DatedTitle(const std::string& who, DayNumber day, const std::string& own) {
    std::string title = StampText(day);
    std::string trimmed = Trim(own);
    if (!trimmed.empty()) title += " - " + trimmed;
    if (title.size() > 80) {
        Say(who + ": the dated title \"" + Shown(title) + "\" has " + std::to_string(title.size()) +
            " characters; the first 80 are kept");
        title.resize(80);
    }
    return title;
}

// The record of the puzzle just made, but for when and where it is written.
LedgerRecord RecordOf(const BatchSettings& s, const QuoteCollection& c, const CollectionQuote& q,
                      const MadeFacts& facts, int number, const std::string& date, uint64_t seed) {
    LedgerRecord r{};
    r.TextHash = QuoteTextHash(q.Text);
    r.Title = Shown(Trim(QuoteTitles[1]));
    r.Author = Shown(Trim(QuoteAuthors[1]));
    r.Source = c.HostPath.empty() ? c.Name : c.HostPath;
    r.Position = q.Number;
    r.Line = q.Line;
    r.Date = date;
    r.Seed = std::to_string(seed);
    r.Width = facts.Width;
    r.Check = s.Strict ? "strict" : "simple";
    r.Answers = facts.Answers;
    r.Number = number;
    r.Format = FormatName(s.Format);
    r.Puzzle = EncodePuzzleRecord(
        CapturePuzzle(number, s.Instructions, s.WithKey, s.Keys, s.Paper, s.SystemPaper));
    return r;
}

// The run's seed: the one given, or one from the clock (kept for the ledger).
uint64_t RunSeed(const BatchSettings& s) {
    if (s.SeedGiven) return s.Seed;
    auto now = std::chrono::system_clock::now().time_since_epoch().count();
    return static_cast<uint64_t>(now) ^ (static_cast<uint64_t>(getpid()) << 48);
}

// The puzzle just made, as a piece of text or a page, and its record.
void KeepPuzzle(const BatchSettings& s, const QuoteCollection& c, const CollectionQuote& q,
                const MadeFacts& facts, const std::string& date, uint64_t seed, MadePuzzles& made) {
    int number = static_cast<int>(made.Pages.size() + made.Pieces.size()) + 1;
    if (facts.NotUnique && s.UniqueAsked) made.NotUnique.push_back(q.Number);
    if (PageFormat(s.Format)) {
        made.Pages.push_back(StyledPage(number, s));
        if (s.RatingOnPage && facts.Level > 0)
            made.Pages.back().Difficulty = DifficultyLine(facts.Level);
    } else {
        made.Pieces.push_back(PuzzleText(s.WithKey));
    }
    if (!s.Ledger.empty()) made.Records.push_back(RecordOf(s, c, q, facts, number, date, seed));
}

// Every chosen quote read again and made in turn, one seed serving them all,
// until --count are made. A quote that cannot be made ends the run, or with
// -q all is named and left out; false with the fault when the run ends (or
// no quote could be made).
bool MakePuzzles(const BatchSettings& s, QuoteCollection& c, const QuoteChoice& choice,
                 const WordBook& dictionary, MadePuzzles& made, RunFault& fault) {
    AnswerLimits limits{s.CountCap, s.TimeCap};
    uint64_t seed = RunSeed(s);
    SeedRandom(seed);
    DayNumber day = FirstStampDay(s.FirstDay, s.Every);
    size_t count = 0;
    for (const ChosenQuote& chosen : choice.Chosen) {
        if (s.Count > 0 && count >= static_cast<size_t>(s.Count)) break;
        CollectionQuote q;
        std::string problem;
        CollectionQuote at{
            chosen.Number, chosen.Line, chosen.Offset, true, "", "", "", {}, {}, "", 0, 0};
        if (!SeekCollectionQuote(c, at) || NextCollectionQuote(c, q, problem) != 1) {
            fault = {ExitBadInput, problem.empty() ? c.Name + ": cannot read it again" : problem};
            return false;
        }
        std::vector<std::string> cuts;
        bool kept = TellQuoteCuts(s, c, q, cuts);
        for (const std::string& cut : cuts)
            Say(cut);
        if (!kept) {
            made.LeftOut.push_back(q.Number);
            continue;
        }
        std::string who = "quote " + std::to_string(q.Number);
        StoreQuote(q, s.Dated ? DatedTitle(who, day, q.Title) : q.Title);
        MadeFacts facts;
        if (!MakeQuote(who, s, dictionary, limits, fault, facts)) {
            if (!s.AllQuotes) {
                fault.Text += fault.Hint;
                return false;
            }
            Say(fault.Text + "; left out" + fault.Hint);
            made.LeftOut.push_back(q.Number);
            continue;
        }
        KeepPuzzle(s, c, q, facts, s.Dated ? DateText(day) : "", seed, made);
        ++count;
        if (s.Dated) day = NextStampDay(day, s.Every);
    }
    if (made.LeftOut.empty()) return true;
    std::sort(made.LeftOut.begin(), made.LeftOut.end());
    if (count == 0) {
        fault = {ExitQuotesLeftOut, "no quote could be made; nothing written"};
        return false;
    }
    Say(std::to_string(count) + " of " + std::to_string(count + made.LeftOut.size()) +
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
// output. False with the fault.
bool WriteOutput(const BatchSettings& s, const MadePuzzles& made, const std::string& bytes,
                 RunFault& fault) {
    if (s.Print) {
        int code = PrintPages(s, made.Pages, bytes);
        if (code != 0) fault = {code, ""};
        return code == 0;
    }
    std::string problem;
    if (OneFileAPuzzle(s.Format)) {
        bool files = WritePuzzleFiles(s, made.Pages, problem);
        if (!files) fault = {ExitBadInput, problem};
        return files;
    }
    bool written = s.OutputFile.empty() ? WriteStandardOutput(bytes, problem)
                                        : WriteOutputFile(s.OutputFile, bytes, problem);
    if (!written) fault = {ExitBadInput, problem};
    return written;
}

std::string UtcNow() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
    return text;
}

// The run's records into the ledger, once the output is in place: when and
// where each puzzle went. False with the fault (the output stays written).
bool RecordPuzzles(const BatchSettings& s, MadePuzzles& made, RunFault& fault) {
    if (s.Ledger.empty() || made.Records.empty()) return true;
    std::string output =
        s.Print ? "print queue " + PrintQueueName + ", job " + std::to_string(PrintQueueJob)
        : s.OutputFile.empty()
            ? "standard output"
            : std::filesystem::absolute(s.OutputFile).lexically_normal().string();
    std::string when = UtcNow();
    for (LedgerRecord& r : made.Records) {
        r.Made = when;
        r.Output = output;
    }
    std::string problem;
    std::vector<long> held;
    if (WriteLedger(s.Ledger, made.Records, s.Fresh ? &held : nullptr, problem)) {
        for (long number : held)
            Say("--fresh: puzzle " + std::to_string(number) +
                " has a quote that another run recorded while this one ran; both made it");
        return true;
    }
    fault = {ExitBadInput, problem + "; the puzzles are written but not recorded"};
    return false;
}

// --list: the ledger on standard output.
int ListTheLedger(const BatchSettings& s) {
    std::string table, problem;
    if (!ListLedger(s.Ledger, s.ListCsv, table, problem)) return Fail(ExitBadInput, problem);
    if (!WriteStandardOutput(table, problem)) return Fail(ExitBadInput, problem);
    return 0;
}

// --remake N: the puzzle put back from its record and written as it was (in
// its own format unless --format gives another).
int RemakePuzzle(BatchSettings& s) {
    LedgerRecord record;
    PuzzleRecord puzzle;
    std::string problem;
    if (!ReadLedgerRecord(s.Ledger, s.Remake, record, problem)) return Fail(ExitBadInput, problem);
    if (!DecodePuzzleRecord(record.Puzzle, puzzle))
        return Fail(ExitBadInput,
                    s.Ledger + ": puzzle " + std::to_string(s.Remake) + ": its record is damaged");
    RestorePuzzle(puzzle);
    // Its own format, unless --format asks for another, or the output's name
    // for one of another kind (a.pdf for a text puzzle).
    BatchFormat own = s.Format;
    const BatchFormat formats[] = {FormatText, FormatUtf8, FormatHtml,   FormatWeb, FormatPdf,
                                   FormatIpuz, FormatJpz,  FormatExolve, FormatSvg, FormatEps};
    for (BatchFormat f : formats)
        if (record.Format == FormatName(f)) own = f;
    auto kind = [](BatchFormat f) {
        return f == FormatUtf8 ? FormatText : f == FormatWeb ? FormatHtml : f;
    };
    if (s.FormatFromName && kind(own) == kind(s.Format)) s.Format = own;
    if (!s.FormatGiven) {
        s.Format = own;
        if (s.Format == FormatText && s.OutputFile.empty() && isatty(STDOUT_FILENO))
            s.Format = FormatUtf8;
    }
    s.WithKey = puzzle.WithKey;
    s.Keys = puzzle.Keys;
    s.Paper = puzzle.Paper;
    s.SystemPaper = puzzle.SystemPaper;
    s.Instructions = puzzle.Instructions;
    MadePuzzles made;
    if (PageFormat(s.Format))
        made.Pages.push_back(CurrentPuzzlePage(puzzle.Number, s.Instructions));
    else
        made.Pieces.push_back(PuzzleText(s.WithKey));
    std::string bytes;
    RunFault fault;
    if (!RenderPuzzles(s, made, bytes, fault) || !WriteOutput(s, made, bytes, fault))
        return fault.Text.empty() ? fault.Code : Fail(fault.Code, fault.Text);
    return 0;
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
    LoadWorkingSettings();
    BuildDelimiterSet();
    StrictCheck = s.Strict;
    SortedBank = s.Bank == BankSorted;
    StarterCount = s.Starters;
    LargePrintWidths = s.LargePrint;
    LargePrintPaper = s.Paper;
    StoreCopyright(s.Copyright);
    if (s.List) return ListTheLedger(s);
    if (s.Remake > 0) return RemakePuzzle(s);
    // CP437 bytes shown raw on a terminal are garbage: there the default is UTF-8.
    if (!s.FormatGiven && s.OutputFile.empty() && isatty(STDOUT_FILENO)) s.Format = FormatUtf8;

    if (!s.OutputFile.empty() && SameHostFile(s.OutputFile, s.QuoteFile))
        return Fail(ExitBadUsage, "--output " + s.OutputFile +
                                      ": is the quote file itself; give another output file");
    std::string problem;
    if (!RegularInput(s.QuoteFile, true, problem) || !RegularInput(s.DictFile, false, problem))
        return Fail(ExitBadInput, problem);
    // The ledger is checked before any work: a file that is no ledger stops
    // the run at once, not after every puzzle is made.
    std::unordered_set<std::string> used;
    if (!s.Ledger.empty() && !ReadLedgerHashes(s.Ledger, s.Fresh ? &used : nullptr, problem))
        return Fail(ExitBadInput, problem);

    QuoteCollection collection;
    if (!OpenQuoteCollection(s.QuoteFile, s.Encoding, s.Shape, collection, problem))
        return Fail(ExitBadInput, problem);
    QuoteChoice choice;
    int code = 0;
    bool chosen =
        ChooseCollectionQuotes(s, collection, s.Fresh ? &used : nullptr, choice, code, problem);
    for (const std::string& note : choice.Notes)
        Say(note);
    if (!chosen) {
        CloseQuoteCollection(collection);
        return Fail(code, problem);
    }

    // The words of this run only: a run made before in the same process (the
    // tests and benchmarks make many) leaves nothing of its word list.
    static WordBook dictionary;
    dictionary = WordBook();
    if (!s.DictFile.empty()) {
        std::vector<std::string> words;
        std::string notice;
        if (!LoadWordList(s.DictFile, s.DictNames, words, problem, notice)) {
            CloseQuoteCollection(collection);
            return Fail(ExitBadInput, problem);
        }
        if (!notice.empty()) Say(notice);
        AddToWordBook(dictionary, words);
    }

    // The rating and the common words need the graded lists.
    if ((s.Rate || s.Uniqueness == UniqueCommon) && Graded(&problem) == nullptr) {
        CloseQuoteCollection(collection);
        return Fail(ExitBadInput, problem);
    }

    MadePuzzles made;
    std::string bytes;
    RunFault fault;
    bool good = MakePuzzles(s, collection, choice, dictionary, made, fault);
    CloseQuoteCollection(collection);
    if (!good || !RenderPuzzles(s, made, bytes, fault) || !WriteOutput(s, made, bytes, fault) ||
        !RecordPuzzles(s, made, fault))
        return fault.Text.empty() ? fault.Code : Fail(fault.Code, fault.Text);
    return !made.LeftOut.empty() ? ExitQuotesLeftOut : !made.NotUnique.empty() ? ExitNotUnique : 0;
}
