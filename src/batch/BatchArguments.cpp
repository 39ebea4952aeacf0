// ParseBatchArguments and the default settings. The options are declared in
// one place (DeclareOptions), their combinations checked in another
// (CheckCombinations), and their texts taken into the settings in a third
// (TakeValues); CLI11 checks each value and its range, what it cannot check (a
// quote number or "all", a copyright notice that CP437 can hold) is checked
// after it, with the same exit code.
#include "batch/BatchArguments.h"
#include "batch/OutputSeries.h"
#include "batch/Utf8Input.h"
#include "platform/cp437/Cp437.h"
#include "platform/print/PaperPoints.h"
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <filesystem>

BatchSettings DefaultBatchSettings() {
    BatchSettings s{};
    s.Encoding = EncodingAuto;
    s.AllQuotes = false;
    s.Quote = 1;
    s.Width = 60;
    s.AutoWidth = false;
    s.Strict = true;
    s.SeedGiven = false;
    s.Seed = 0;
    s.Attempts = 100000;
    s.WithKey = true;
    s.Format = FormatText;
    s.Keys = KeysAfterEach;
    s.Instructions = DefaultInstructions;
    s.Paper = PaperA4;
    s.FormatGiven = false;
    s.SystemPaper = true;
    s.Print = false;
    s.Unique = false;
    s.CountCap = 1000;
    s.TimeCap = 2.0;
    s.CellSize = 7 * 72 / 25.4;
    s.DrawingWidth = 0;
    s.Bank = BankScrambled;
    s.Starters = 0;
    s.LargePrint = false;
    s.PerPage = 1;
    s.Booklet = false;
    return s;
}

namespace {

ArgumentOutcome UsageError(const std::string& what) {
    return {false, ExitBadUsage, "",
            std::string(BatchName) + ": " + what + "\nRun with --help for more information.\n"};
}

// A whole number, or "all".
bool QuoteChoice(const std::string& text, bool& all, int& quote) {
    all = text == "all";
    if (all) return true;
    if (text.empty() || text.size() > 9) return false;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    quote = std::stoi(text);
    return true;
}

// Whole numbers are read in decimal, leading zeros and all: CLI11 alone reads
// 020 as octal 16 and 0x14 as 20. The text is left without its leading zeros.
const CLI::Validator Decimal(
    [](std::string& text) -> std::string {
        bool digits = !text.empty();
        for (char c : text)
            if (!std::isdigit(static_cast<unsigned char>(c))) digits = false;
        if (!digits) return text + " is not a whole number";
        text.erase(0, std::min(text.find_first_not_of('0'), text.size() - 1));
        return "";
    },
    "");

// A seed fits 64 bits: CLI11 alone clamps one too large, so that different
// seeds would give the same puzzle.
const CLI::Validator SeedRange(
    [](std::string& text) -> std::string {
        const std::string most = "18446744073709551615";
        if (text.size() < most.size() || (text.size() == most.size() && text <= most)) return "";
        return text + " is more than " + most;
    },
    "");

// Seconds are a decimal number, such as 2 or 0.5: CLI11 alone takes nan
// (which passes any range check and so turns the time cap off) and hex.
const CLI::Validator DecimalSeconds(
    [](std::string& text) -> std::string {
        size_t digits = 0;
        size_t points = 0;
        bool plain = true;
        for (char c : text) {
            if (std::isdigit(static_cast<unsigned char>(c)))
                ++digits;
            else if (c == '.')
                ++points;
            else
                plain = false;
        }
        if (plain && digits > 0 && points <= 1) return "";
        return text + " is not a number of seconds";
    },
    "");

// A length with its unit (mm, cm, in or pt), such as 7mm or 0.3in, in points.
bool Length(const std::string& text, double& points) {
    static const struct {
        const char* Unit;
        double Points;
    } units[] = {{"mm", 72 / 25.4}, {"cm", 72 / 2.54}, {"in", 72}, {"pt", 1}};
    for (const auto& unit : units) {
        size_t at = text.size() >= 2 ? text.size() - 2 : 0;
        if (text.size() < 3 || text.compare(at, 2, unit.Unit) != 0) continue;
        std::string number = text.substr(0, at);
        size_t points_ = 0;
        for (char c : number)
            if (c == '.')
                ++points_;
            else if (!std::isdigit(static_cast<unsigned char>(c)))
                return false;
        if (points_ > 1 || number == ".") return false;
        points = std::stod(number) * unit.Points;
        return true;
    }
    return false;
}

// A check that adds nothing to the option's line in --help: the text of
// each option says its values plainly.
CLI::Validator Quiet(CLI::Validator check) {
    check.description("");
    return check;
}

// A line of text given on the command line (UTF-8) into CP437: false with the
// usage error when it does not convert, holds a control character (a line
// end or a tab would break the lines it is printed in) or is too long.
bool OneLineText(const std::string& option, const char* noun, const std::string& given, size_t most,
                 std::string& cp437, std::string& error) {
    Utf8Result converted = ConvertUtf8ToCp437(given, cp437);
    if (converted.Fault == Utf8NotValid) {
        error = option + ": not valid UTF-8 at character " + std::to_string(converted.Column);
        return false;
    }
    if (converted.Fault == Utf8NoCp437Form) {
        error = option + ": the character " + converted.Shown + " (character " +
                std::to_string(converted.Column) + ") has no CP437 form";
        return false;
    }
    int character = 0;
    for (size_t i = 0; i < given.size(); i = Utf8CharacterEnd(given, i)) {
        ++character;
        auto b = static_cast<unsigned char>(given[i]);
        if (b < 32 || b == 127) {
            error = option + ": the " + noun + " holds a control character (character " +
                    std::to_string(character) + ")";
            return false;
        }
    }
    if (cp437.size() > most) {
        error = option + ": the " + noun + " has " + std::to_string(cp437.size()) +
                " characters; at most " + std::to_string(most) + " fit";
        return false;
    }
    return true;
}

// The options given as text, before they are checked and taken into the
// settings. Options whose values CLI11 can store directly go straight into
// the settings instead.
struct OptionTexts {
    std::string Quote = "1";
    std::string Check = "strict";
    std::string Format = "text";
    std::string Encoding = "auto";
    std::string Copyright;
    std::string Instructions = DefaultInstructions;
    std::string Keys = "after";
    std::string Paper = "a4";
    std::string Cell;
    std::string DrawingWidth;
    std::string Bank = "scrambled";
    bool Key = false;
    bool NoKey = false;
};

std::string Lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Every option of the command line, with its help text and the checks CLI11
// makes of its value. A new option is declared here, its combinations with
// the others checked in CheckCombinations, its text taken in TakeValues.
void DeclareOptions(CLI::App& app, BatchSettings& settings, OptionTexts& texts) {
    app.add_option("QUOTEFILE", settings.QuoteFile,
                   "The quote file (as the Quote command reads it)")
        ->required()
        ->type_name("");
    app.add_option("-q,--quote", texts.Quote, "The quote to make: its number, or all (default 1)")
        ->type_name("N|all");
    app.add_option("-w,--width", settings.Width,
                   "Layout width, 10 to 80 (default: chosen as --auto-width chooses it)")
        ->transform(Decimal)
        ->check(Quiet(CLI::Range(10, 80)))
        ->type_name("WIDTH");
    app.add_flag("--auto-width", settings.AutoWidth,
                 "Choose the width (the default): the narrowest of at least 13 columns with a "
                 "clean scramble whose answer is unique (with --unique) or whose layout takes "
                 "at most 12 rows");
    app.add_option("--check", texts.Check, "Clue check: strict or simple (default strict)")
        ->check(Quiet(CLI::IsMember({"strict", "simple"}, CLI::ignore_case)))
        ->type_name("strict|simple");
    app.add_option("--seed", settings.Seed, "Seed of the scrambler: the same seed, the same output")
        ->transform(Decimal)
        ->check(SeedRange)
        ->type_name("N");
    app.add_option("--attempts", settings.Attempts, "Scrambles at most per puzzle (default 100000)")
        ->transform(Decimal)
        ->check(Quiet(CLI::Range(1L, 1000000000L)))
        ->type_name("N");
    app.add_flag("--key", texts.Key, "Write the answer key (the default)");
    app.add_flag("--no-key", texts.NoKey, "Leave the answer key out");
    app.add_option("--copyright", texts.Copyright,
                   "Copyright notice after the puzzle (default none)")
        ->type_name("TEXT");
    app.add_option("--keys", texts.Keys,
                   "Pages: each key after its puzzle (after, the default) or all at the end (end)")
        ->check(Quiet(CLI::IsMember({"after", "end"}, CLI::ignore_case)))
        ->type_name("after|end");
    app.add_option("--instructions", texts.Instructions,
                   "Pages: the line under each puzzle's title (\"\" for none; default: how to "
                   "solve)")
        ->type_name("TEXT");
    app.add_option("--paper", texts.Paper,
                   "Pages: the paper size, a4 or letter (default the system's, /etc/papersize)")
        ->check(Quiet(CLI::IsMember({"a4", "letter"}, CLI::ignore_case)))
        ->type_name("a4|letter");
    app.add_option("--format", texts.Format,
                   "Output format: text (CP437, CR LF), utf8, html (a page to print), web (a "
                   "page to solve in a browser, printing as html), pdf (a page to print), for "
                   "solving apps ipuz, jpz or exolve, for layout programs svg or eps (the key "
                   "a second file, NAME-key.svg); these hold one puzzle a file: with -q all, -o "
                   "names a folder or a name holding %d; default utf8 to a terminal, text to a "
                   "file or a pipe")
        ->check(Quiet(CLI::IsMember(
            {"text", "utf8", "html", "web", "pdf", "ipuz", "jpz", "exolve", "svg", "eps"},
            CLI::ignore_case)))
        ->type_name("text|utf8|html|web|pdf|ipuz|jpz|exolve|svg|eps");
    app.add_option("--cell", texts.Cell,
                   "svg, eps: the side of a square, such as 7mm (the default), 0.3in or 20pt")
        ->type_name("LENGTH");
    app.add_option("--drawing-width", texts.DrawingWidth,
                   "svg, eps: the drawing's width, such as 90mm, instead of --cell")
        ->type_name("LENGTH");
    app.add_option("--bank", texts.Bank,
                   "How the clue letters are printed: scrambled over their columns (the "
                   "default), sorted (each column's letters in alphabetical order) or below "
                   "(scrambled, under the grid; the page formats)")
        ->check(Quiet(CLI::IsMember({"scrambled", "sorted", "below"}, CLI::ignore_case)))
        ->type_name("scrambled|sorted|below");
    app.add_option("--starters", settings.Starters,
                   "Answer letters printed in the empty grid to help the first move (default "
                   "0): the first letters of the longest words, taken out of the clue letters; "
                   "not the text formats")
        ->transform(Decimal)
        ->check(Quiet(CLI::Range(0, 99)))
        ->type_name("N");
    app.add_flag("--large-print", settings.LargePrint,
                 "Pages: squares of at least 0.3 in (7.6 mm) and type of at least 12 pt; the "
                 "width chosen keeps the grid on the paper, and a quote that cannot fit is left "
                 "out");
    app.add_option("--per-page", settings.PerPage,
                   "Pages: puzzles a sheet, 1 (the default), 2, 4 or 6, each smaller; the keys "
                   "gathered at the end, as many a sheet")
        ->transform(Decimal)
        ->check(Quiet(CLI::IsMember({1, 2, 4, 6})))
        ->type_name("1|2|4|6");
    app.add_flag("--booklet", settings.Booklet,
                 "pdf, html: half-size pages (A5 on A4, half-letter on Letter), numbered, two a "
                 "sheet in booklet order, to print on both sides and fold");
    app.add_option("--print", settings.PrintQueue,
                   "Send the PDF to a print queue (a name or an ipp:// address; default the "
                   "default destination) instead of a file: --print or --print=QUEUE")
        ->expected(0, 1)
        ->type_name("[QUEUE]");
    app.add_option("-o,--output", settings.OutputFile,
                   "Output file (default standard output); written whole or not at all")
        ->type_name("FILE");
    app.add_option("--encoding", texts.Encoding,
                   "Encoding of the quote file: auto (default: UTF-8 when the file is UTF-8 "
                   "with a byte-order mark or a multi-byte character, else CP437), cp437 or utf8")
        ->check(Quiet(CLI::IsMember({"auto", "cp437", "utf8"}, CLI::ignore_case)))
        ->type_name("auto|cp437|utf8");
    app.add_flag("--unique", settings.Unique,
                 "Count the answers of the empty grid and report whether it is unique");
    app.add_option("--dict", settings.DictFile,
                   "Word list for --unique (one word a line, UTF-8), besides the quote's own words")
        ->type_name("FILE");
    app.add_flag("--dict-names", settings.DictNames,
                 "Keep the word list's entries that start with a capital (proper names), "
                 "which are left out otherwise");
    app.add_option("--count-cap", settings.CountCap,
                   "The search stops past this many answers (default 1000)")
        ->transform(Decimal)
        ->check(Quiet(CLI::Range(1L, 1000000000L)))
        ->type_name("N");
    app.add_option("--time-cap", settings.TimeCap,
                   "The search stops after this many seconds (default 2)")
        ->check(DecimalSeconds)
        ->check(Quiet(CLI::Range(0.001, 86400.0)))
        ->type_name("SECONDS");
}

// The options that exclude or need each other, and the names that must not
// be empty: the usage error, or "" when they go together.
std::string CheckCombinations(const CLI::App& app, const BatchSettings& settings,
                              const OptionTexts& texts) {
    if (app.count("--width") > 0 && app.count("--auto-width") > 0)
        return "--width and --auto-width exclude each other: give one of them";
    if (app.count("--print") > 0 && app.count("--output") > 0)
        return "--print and --output exclude each other: give one of them";
    if (texts.Key && texts.NoKey) return "--key and --no-key exclude each other: give one of them";
    if (settings.DictNames && app.count("--dict") == 0)
        return "--dict-names is about the word list of --dict: give --dict too";
    if (app.count("--dict") > 0 && !settings.Unique)
        return "--dict is the word list of --unique: give --unique too";
    // An empty name (an unset variable in a script) would otherwise read as
    // no name at all: standard output, or no word list.
    if (settings.QuoteFile.empty()) return "QUOTEFILE: the file name is empty";
    if (app.count("--output") > 0 && settings.OutputFile.empty())
        return "--output: the file name is empty";
    if (app.count("--dict") > 0 && settings.DictFile.empty())
        return "--dict: the file name is empty";
    if (app.count("--print") > 0 && app.count("--format") > 0 && Lower(texts.Format) != "pdf")
        return "--print sends the PDF page: --format " + Lower(texts.Format) + " cannot go with it";
    std::string format = Lower(texts.Format);
    bool drawing = format == "svg" || format == "eps";
    if ((drawing || format == "ipuz" || format == "jpz" || format == "exolve") &&
        texts.Quote == "all" && !OutputIsSeries(settings.OutputFile))
        return "--format " + format +
               " holds one puzzle a file: with -q all give -o a folder, or a file name holding "
               "%d for the puzzle's number";
    if (drawing && !texts.NoKey && app.count("--output") == 0)
        return "--format " + format +
               " writes the key as a second file beside the puzzle's: give -o FILE, or --no-key";
    if ((app.count("--cell") > 0 || app.count("--drawing-width") > 0) && !drawing)
        return "--cell and --drawing-width size the svg and eps drawings: give --format svg or eps";
    if (Lower(texts.Bank) == "below" && format != "html" && format != "web" && format != "pdf")
        return "--bank below prints the letters under the grid on the pages: give --format "
               "html, web or pdf";
    bool page = format == "html" || format == "web" || format == "pdf" || app.count("--print") > 0;
    if (settings.Starters > 0 && (format == "text" || format == "utf8"))
        return "--starters prints letters in the grid of the pages, the solving-app files and "
               "the drawings: give --format html, web, pdf, ipuz, jpz, exolve, svg or eps";
    if (settings.LargePrint && !page)
        return "--large-print sizes the printed pages: give --format html, web or pdf";
    if (app.count("--per-page") > 0 && !page)
        return "--per-page lays out the printed pages: give --format html, web or pdf";
    if (settings.Booklet && format != "html" && format != "pdf" && app.count("--print") == 0)
        return "--booklet folds the printed pages: give --format pdf or html";
    if (settings.PerPage > 1 && settings.LargePrint)
        return "--per-page makes each puzzle smaller and --large-print larger: give one of them";
    if (settings.PerPage > 1 && Lower(texts.Keys) == "after" && app.count("--keys") > 0)
        return "--per-page gathers the keys at the end: --keys after cannot go with it";
    if (settings.PerPage > 1 && settings.Booklet)
        return "--per-page and --booklet exclude each other: give one of them";
    if (settings.Booklet && settings.LargePrint)
        return "--booklet makes half-size pages and --large-print needs whole ones: give one of "
               "them";
    if (app.count("--cell") > 0 && app.count("--drawing-width") > 0)
        return "--cell and --drawing-width exclude each other: give one of them";
    return "";
}

// The option texts into the settings, with what CLI11 cannot check of them:
// the usage error, or "" when every value is good.
std::string TakeValues(const CLI::App& app, const OptionTexts& texts, BatchSettings& settings) {
    if (!QuoteChoice(texts.Quote, settings.AllQuotes, settings.Quote))
        return "--quote: " + texts.Quote + " is neither a quote number nor all";
    settings.Strict = Lower(texts.Check) == "strict";
    std::string format = Lower(texts.Format);
    settings.Format = format == "svg"      ? FormatSvg
                      : format == "eps"    ? FormatEps
                      : format == "html"   ? FormatHtml
                      : format == "web"    ? FormatWeb
                      : format == "utf8"   ? FormatUtf8
                      : format == "pdf"    ? FormatPdf
                      : format == "ipuz"   ? FormatIpuz
                      : format == "jpz"    ? FormatJpz
                      : format == "exolve" ? FormatExolve
                                           : FormatText;
    settings.FormatGiven = app.count("--format") > 0;
    settings.Print = app.count("--print") > 0;
    if (settings.Print) {
        settings.Format = FormatPdf;
        settings.FormatGiven = true;
    }
    std::string encoding = Lower(texts.Encoding);
    settings.Encoding = encoding == "utf8"    ? EncodingUtf8
                        : encoding == "cp437" ? EncodingCp437
                                              : EncodingAuto;
    settings.SeedGiven = app.count("--seed") > 0;
    settings.WithKey = !texts.NoKey;
    settings.AutoWidth = app.count("--width") == 0;

    if (!texts.Cell.empty() &&
        (!Length(texts.Cell, settings.CellSize) || settings.CellSize < 2 * 72 / 25.4 ||
         settings.CellSize > 50 * 72 / 25.4))
        return "--cell: " + texts.Cell + " is not a length from 2mm to 50mm (such as 7mm)";
    if (!texts.DrawingWidth.empty() &&
        (!Length(texts.DrawingWidth, settings.DrawingWidth) ||
         settings.DrawingWidth < 20 * 72 / 25.4 || settings.DrawingWidth > 2000 * 72 / 25.4))
        return "--drawing-width: " + texts.DrawingWidth +
               " is not a length from 20mm to 2000mm (such as 90mm)";

    std::string bank = Lower(texts.Bank);
    settings.Bank = bank == "sorted" ? BankSorted : bank == "below" ? BankBelow : BankScrambled;

    std::string error;
    if (!OneLineText("--copyright", "notice", texts.Copyright, 80, settings.Copyright, error) ||
        !OneLineText("--instructions", "line", texts.Instructions, 200, settings.Instructions,
                     error))
        return error;
    // Several puzzles a sheet gather their keys at the end, several a sheet too.
    settings.Keys = !settings.WithKey                                    ? KeysNone
                    : Lower(texts.Keys) == "end" || settings.PerPage > 1 ? KeysAtEnd
                                                                         : KeysAfterEach;
    // Without --paper the pages take the system's paper: the web pages Letter
    // or A4, whichever it is (else A4), the PDF the system's size itself.
    settings.SystemPaper = app.count("--paper") == 0;
    std::string paper = settings.SystemPaper ? SystemPaper().Name : texts.Paper;
    settings.Paper = Lower(paper) == "letter" ? PaperLetter : PaperA4;
    return "";
}

} // namespace

ArgumentOutcome ParseBatchArguments(int argc, const char* const* argv, BatchSettings& settings) {
    settings = DefaultBatchSettings();
    CLI::App app{"Makes Skelvane (drop-quote) puzzles from a quote file without a screen: lays "
                 "the quote out, scrambles its columns until the clues hold none of its words, "
                 "and writes the puzzle as text, as a web page or as a PDF, or prints it. With "
                 "--unique it also proves that the puzzle has only one answer.",
                 BatchName};
    app.set_version_flag("--version", std::string(BatchName) + " " + SKELVN_VERSION);
    app.get_formatter()->column_width(34);
    OptionTexts texts;
    DeclareOptions(app, settings, texts);

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        return {false, 0, app.help(), ""};
    } catch (const CLI::CallForVersion& e) {
        return {false, 0, std::string(e.what()) + "\n", ""};
    } catch (const CLI::ParseError& e) {
        // "--print FILE" before other options takes the file for the queue.
        if (settings.QuoteFile.empty() && !settings.PrintQueue.empty() &&
            std::filesystem::is_regular_file(settings.PrintQueue))
            return UsageError("--print took " + settings.PrintQueue +
                              " for its queue: write --print=QUEUE, or the quote file first");
        return UsageError(e.what());
    }

    std::string error = CheckCombinations(app, settings, texts);
    if (error.empty()) error = TakeValues(app, texts, settings);
    if (!error.empty()) return UsageError(error);
    return {true, 0, "", ""};
}
