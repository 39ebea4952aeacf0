// ParseBatchArguments and the default settings. The options are declared in
// one place (DeclareOptions), their combinations checked in another
// (CheckCombinations), and their texts taken into the settings in a third
// (TakeValues); CLI11 checks each value and its range, what it cannot check (a
// quote number or "all", a copyright notice that CP437 can hold) is checked
// after it, with the same exit code.
#include "batch/BatchArguments.h"
#include "batch/DateStamps.h"
#include "batch/OutputSeries.h"
#include "batch/RatingArguments.h"
#include "batch/Utf8Input.h"
#include "platform/cp437/Cp437.h"
#include "platform/print/PaperPoints.h"
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <filesystem>

// Values CLI11 stores straight into the settings, such as Attempts, CountCap, TimeCap, Starters
// and PerPage, keep what is set here when their option is absent. Values that travel through
// OptionTexts are written again by TakeValues, so a default changed here must be changed there
// too. A field not named below has what s{} gives it: zero, false or empty unless its type says
// otherwise.
BatchSettings DefaultBatchSettings() {
    BatchSettings s{};
    s.Encoding = EncodingAuto;
    s.AllQuotes = false;
    s.Quote = 1;
    s.Width = 60;
    // False holds for these bare defaults. After parsing, TakeValues sets this from the absence of
    // --width, so a command line that gives no width ends with it true.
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
    s.FormatFromName = false;
    s.SystemPaper = true;
    s.Print = false;
    s.Unique = false;
    s.CountCap = 1000;
    s.TimeCap = 2.0;
    // Lengths are kept in points, 72 to the inch and 25.4 mm to the inch, so 7 mm is 7 * 72 /
    // 25.4, about 19.84 points.
    s.CellSize = 7 * 72 / 25.4;
    // Zero means no drawing width was given. It cannot be mistaken for a real one, since
    // TakeValues refuses anything under 20 mm.
    s.DrawingWidth = 0;
    s.Bank = BankScrambled;
    s.Starters = 0;
    s.LargePrint = false;
    s.PerPage = 1;
    s.Booklet = false;
    s.UniqueAsked = false;
    s.Uniqueness = UniqueStrict;
    s.Rate = false;
    s.Explain = false;
    s.RatingOnPage = true;
    s.LevelGiven = false;
    s.LowestLevel = 1;
    s.HighestLevel = 5;
    s.Shape = ShapeAuto;
    // The first member tells whether a range was given. While it is false the two bounds mean
    // nothing; ReadRange sets all three together.
    s.Letters = {false, 0, 0};
    s.LongestWord = {false, 0, 0};
    s.Every = EveryDay;
    return s;
}

// TakeValues finds the format by comparing the lowered text of --format with these names, so each
// must stay in lower case and match the list in DeclareOptions. The word csv has no entry because
// it is a form of the ledger table and not a puzzle format.
const char* FormatName(BatchFormat format) {
    switch (format) {
    case FormatText: return "text";
    case FormatUtf8: return "utf8";
    case FormatHtml: return "html";
    case FormatWeb: return "web";
    case FormatPdf: return "pdf";
    case FormatIpuz: return "ipuz";
    case FormatJpz: return "jpz";
    case FormatExolve: return "exolve";
    case FormatSvg: return "svg";
    case FormatEps: return "eps";
    }
    // Reached only by a value outside the cases above. The switch has no default, so a compiler
    // that warns of unhandled enumerators can point out a new format missing here.
    return "text";
}

namespace {

// The outcome's members are, in order, whether to go on, the exit code, the text of a request
// answered (help or version) and the text of an error. A usage error fills the last and leaves the
// third empty.
ArgumentOutcome UsageError(const std::string& what) {
    return {false, ExitBadUsage, "",
            std::string(BatchName) + ": " + what + "\nRun with --help for more information.\n"};
}

// A whole number, or "all".
bool QuoteChoice(const std::string& text, bool& all, int& quote) {
    // The match is exact and the flag is written whatever follows, so a number also clears an
    // earlier true. When the answer is all, quote keeps the value it had.
    all = text == "all";
    if (all) return true;
    // Nine digits at most keep the number within a 32-bit int (999999999 is below 2147483647), so
    // std::stoi below cannot throw for its size. Empty text has to go here too, because the loop
    // would pass it and std::stoi would throw.
    if (text.empty() || text.size() > 9) return false;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    // Leading zeros do no harm here, since std::stoi reads base 10: 007 gives 7. Whether the file
    // has such a quote is not tested at this point.
    quote = std::stoi(text);
    return true;
}

// Whole numbers are read in decimal, leading zeros and all: CLI11 alone reads
// 020 as octal 16 and 0x14 as 20. The text is left without its leading zeros.
const CLI::Validator Decimal(
    [](std::string& text) -> std::string {
        // A CLI11 validator returns an empty string to accept and a message to refuse. This one is
        // attached with transform and not check, because CLI11 hands a check a copy of the text
        // and the stripped zeros would be lost. A sign is not a digit, so -5 is refused.
        bool digits = !text.empty();
        for (char c : text)
            if (!std::isdigit(static_cast<unsigned char>(c))) digits = false;
        if (!digits) return text + " is not a whole number";
        // For 020 the first other character is at 1, so one zero goes and 20 is left. For 000
        // there is none and find_first_not_of gives npos; the minimum with size - 1 then erases
        // two characters and keeps one zero, not an empty text. The size is at least 1 here, so
        // the subtraction cannot wrap.
        text.erase(0, std::min(text.find_first_not_of('0'), text.size() - 1));
        return "";
    },
    "");

// A seed fits 64 bits: CLI11 alone clamps one too large, so that different
// seeds would give the same puzzle.
const CLI::Validator SeedRange(
    [](std::string& text) -> std::string {
        // Numbers of equal length compare as text just as they do by value, so no conversion that
        // could overflow is needed: 18446744073709551616 has the same 20 digits and loses on the
        // last one. This holds only without leading zeros and for digits alone, which is why
        // Decimal has to run first.
        const std::string most = "18446744073709551615";
        if (text.size() < most.size() || (text.size() == most.size() && text <= most)) return "";
        return text + " is more than " + most;
    },
    "");

// Seconds are a decimal number, such as 2 or 0.5: CLI11 alone takes nan
// (which passes any range check and so turns the time cap off) and hex.
const CLI::Validator DecimalSeconds(
    [](std::string& text) -> std::string {
        // Digits and points are counted so that 2, 0.5, .5 and 2. pass, while an empty text, a
        // lone point, 1.2.3, -1 and 1e3 are refused. The size of the number is left to the range
        // check that follows in DeclareOptions.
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
    // The factors turn one unit into points: 7mm gives about 19.84, 0.3in gives 21.6 and 20pt
    // gives 20. Units are compared as typed, in lower case, and a space before the unit is refused
    // as a character that is not part of the number.
    static const struct {
        const char* Unit;
        double Points;
    } units[] = {{"mm", 72 / 25.4}, {"cm", 72 / 2.54}, {"in", 72}, {"pt", 1}};
    for (const auto& unit : units) {
        // The unit is the last two characters. The test on the size keeps the subtraction from
        // wrapping round for a text of one character or none.
        size_t at = text.size() >= 2 ? text.size() - 2 : 0;
        // At least three characters are asked for, so that something is left in front of the unit:
        // mm alone matches no entry and falls through to the false at the end.
        if (text.size() < 3 || text.compare(at, 2, unit.Unit) != 0) continue;
        std::string number = text.substr(0, at);
        size_t points_ = 0;
        for (char c : number)
            if (c == '.')
                ++points_;
            else if (!std::isdigit(static_cast<unsigned char>(c)))
                return false;
        // A lone point has passed the loop, but std::stod would throw on it, so it is refused here
        // along with a second point. The output is written only after this, so a refused text
        // leaves points as it was.
        if (points_ > 1 || number == ".") return false;
        points = std::stod(number) * unit.Points;
        return true;
    }
    return false;
}

// A check that adds nothing to the option's line in --help: the text of
// each option says its values plainly.
CLI::Validator Quiet(CLI::Validator check) {
    // The check arrives by value, so blanking its description touches this copy alone. What it
    // says when it refuses a value is not affected.
    check.description("");
    return check;
}

// A line of text given on the command line (UTF-8) into CP437: false with the
// usage error when it does not convert, holds a control character (a line
// end or a tab would break the lines it is printed in) or is too long.
bool OneLineText(const std::string& option, const char* noun, const std::string& given, size_t most,
                 std::string& cp437, std::string& error) {
    // Conversion comes first, so by the time the loop below walks the text character by character
    // it is known to be valid UTF-8.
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
    // The test reads the UTF-8 text, where a byte under 32 can only be a control character: the
    // bytes of a multi-byte character are all 128 or more. Stepping by whole characters makes the
    // reported position count what the user typed, from 1, and not bytes.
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
    // The limit is measured on the CP437 text, where a character takes one byte. An accented
    // letter that takes two bytes in UTF-8 counts once.
    if (cp437.size() > most) {
        error = option + ": the " + noun + " has " + std::to_string(cp437.size()) +
                " characters; at most " + std::to_string(most) + " fit";
        return false;
    }
    return true;
}

// Values are lowered wherever they are compared, because CLI11's IsMember accepts STRICT for
// strict but, used as a check, leaves the text as typed. The cast to unsigned char is needed
// because std::tolower is undefined for a negative char.
std::string Lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The options given as text, before they are checked and taken into the
// settings. Options whose values CLI11 can store directly go straight into
// the settings instead.
struct OptionTexts {
    // The initial values are read by TakeValues as if they had been typed, so they are the real
    // defaults for these options. Where it matters whether the user wrote the option, the code
    // asks app.count instead of looking at the text.
    std::string Quote = "1";
    std::string Check = "strict";
    std::string Format = "text";
    std::string Encoding = "auto";
    std::string Copyright;
    std::string Instructions = DefaultInstructions;
    std::string Keys = "after";
    std::string Paper = "a4";
    // Empty means not given: the size from DefaultBatchSettings then stands. The text is kept
    // because its unit has to be read by Length.
    std::string Cell;
    std::string DrawingWidth;
    std::string Bank = "scrambled";
    // Read only to refuse --key together with --no-key. Whether a key is written depends on NoKey
    // alone, as the key is the default.
    bool Key = false;
    bool NoKey = false;
    std::string Input = "auto";
    std::string Letters;
    std::string LongestWord;
    std::string Dates;
    std::string Every = "day";
};

// "A-B", "A-" (at least A), "-B" (at most B) or "N" (exactly N).
bool ReadRange(const std::string& text, CountRange& range) {
    // The first dash splits the text, and without one both halves are the whole text: 40-160 gives
    // 40 and 160, and 80 gives 80 and 80. In 1-2-3 the upper half is 2-3, which fails the digit
    // test.
    size_t dash = text.find('-');
    std::string low = dash == std::string::npos ? text : text.substr(0, dash);
    std::string high = dash == std::string::npos ? text : text.substr(dash + 1);
    auto number = [](const std::string& digits, long& value) {
        // Six digits at most match the open upper bound of 999999 below, so a bound given can
        // never exceed the one that stands for no limit, and std::stol cannot overflow.
        if (digits.empty() || digits.size() > 6) return false;
        for (char c : digits)
            if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        value = std::stol(digits);
        return true;
    };
    // Both ends start open, and an empty half leaves its end so: 40- becomes 40 to 999999, -160
    // becomes 0 to 160. The range is marked as given even if the text then proves wrong, so the
    // caller must stop on false, as TakeCollectionValues does.
    range = {true, 0, 999999};
    if (!low.empty() && !number(low, range.Low)) return false;
    if (!high.empty() && !number(high, range.High)) return false;
    // A dash alone leaves both halves empty and is refused, as is a range the wrong way round such
    // as 9-3.
    return (!low.empty() || !high.empty()) && range.Low <= range.High;
}

// The format a name's extension asks for ("" for none it tells).
std::string FormatOfName(const std::string& name) {
    // The extension is lowered, so OUT.PDF counts as pdf. Names such as puzzle.svg or a folder
    // give an empty answer, which FormatFitsName takes as no objection to any format.
    std::string extension = Lower(std::filesystem::path(name).extension().string());
    if (extension == ".pdf") return "pdf";
    if (extension == ".html" || extension == ".htm") return "html";
    if (extension == ".txt") return "text";
    return "";
}

// Whether a format given goes with the name's extension (utf8 is text too,
// the playable page a web page too).
bool FormatFitsName(const std::string& format, const std::string& named) {
    // The second argument is what FormatOfName gave. So out.txt goes with text and utf8, out.html
    // with html and web, and out.html with svg is refused.
    return named.empty() || format == named || (named == "text" && format == "utf8") ||
           (named == "html" && format == "web");
}

// The options of the collection read, the quotes chosen from it, the ledger
// and the dates.
void DeclareCollectionOptions(CLI::App& app, BatchSettings& settings, OptionTexts& texts) {
    app.add_option("--input", texts.Input,
                   "The shape of QUOTEFILE: quote (a quote file), fortune (entries between "
                   "lines of %, as the fortune program reads them) or auto (the default: told "
                   "by its lines)")
        ->check(Quiet(CLI::IsMember({"auto", "quote", "fortune"}, CLI::ignore_case)))
        ->type_name("auto|quote|fortune");
    app.add_flag("--cut", settings.Cut,
                 "Make a quote that had to be cut (a line past 255 characters, a text past "
                 "1,024, a layout past 22 rows) from what was kept, instead of leaving it out");
    app.add_flag("--quiet", settings.Quiet,
                 "Leave out the line on each puzzle made (its width, its answers) on standard "
                 "error; problems are still told");
    app.add_option("--letters", texts.Letters,
                   "Choose quotes of so many letters: A-B, A- (at least), -B (at most) or N")
        ->type_name("RANGE");
    app.add_option("--longest-word", texts.LongestWord,
                   "Choose quotes whose longest word has so many letters (a range as --letters)")
        ->type_name("RANGE");
    app.add_flag("--with-author", settings.WithAuthor, "Choose quotes that have an author");
    app.add_option("--tag", settings.Tags,
                   "Choose quotes that have the tag (a tags: line); given again, every tag "
                   "given")
        ->allow_extra_args(false) // one tag each: --tag love quotes.txt keeps the file
        ->type_name("TAG");
    // The range starts at 1, so a count above zero can stand for the option having been given;
    // TakeCollectionValues relies on this.
    app.add_option("--count", settings.Count,
                   "Make this many puzzles at most, from the quotes chosen in their order")
        ->transform(Decimal)
        ->check(Quiet(CLI::Range(1L, 1000000000L)))
        ->type_name("N");
    // Decimal is a transform, which CLI11 runs ahead of the checks, so SeedRange sees the digits
    // without leading zeros. Zero is a valid seed, so the settings need the separate Shuffle flag
    // to tell that an order was asked for.
    app.add_option("--shuffle", settings.ShuffleSeed,
                   "Take the chosen quotes in an order drawn from the seed (the same seed, the "
                   "same order)")
        ->transform(Decimal)
        ->check(SeedRange)
        ->type_name("SEED");
    app.add_option("--ledger", settings.Ledger,
                   "Record every puzzle made in this ledger (an SQLite database, made on first "
                   "use), once the output is in place")
        ->type_name("FILE");
    app.add_flag("--fresh", settings.Fresh,
                 "Leave out the quotes the ledger holds already (by their text)");
    app.add_flag("--list", settings.List,
                 "Print the ledger as a table (with --format csv as CSV) instead of making "
                 "puzzles");
    app.add_option("--remake", settings.Remake,
                   "Write puzzle N of the ledger again, byte for byte, instead of making "
                   "puzzles")
        ->transform(Decimal)
        ->check(Quiet(CLI::Range(1L, 1000000000000L)))
        ->type_name("N");
    app.add_option("--dates", texts.Dates,
                   "Stamp each puzzle's title with a date, the first this one (YYYY-MM-DD)")
        ->type_name("DATE");
    app.add_option("--every", texts.Every,
                   "The step of the dates: day (the default), week or weekday (Monday to "
                   "Friday)")
        ->check(Quiet(CLI::IsMember({"day", "week", "weekday"}, CLI::ignore_case)))
        ->type_name("day|week|weekday");
}

// Every option of the command line, with its help text and the checks CLI11
// makes of its value. A new option is declared here, its combinations with
// the others checked in CheckCombinations, its text taken in TakeValues.
void DeclareOptions(CLI::App& app, BatchSettings& settings, OptionTexts& texts) {
    // Not marked as required for CLI11, because --list and --remake work without it and a file
    // taken by --print may turn out to be the quote file. CheckCollectionCombinations reports a
    // missing one.
    app.add_option("QUOTEFILE", settings.QuoteFile,
                   "The quote file (as the Quote command reads it, every quote of it) or a "
                   "fortune file; - for standard input")
        ->type_name("");
    app.add_option("-q,--quote", texts.Quote, "The quote to make: its number, or all (default 1)")
        ->type_name("N|all");
    // The transform runs before the range check, so 020 is first made 20 and then found to lie
    // between 10 and 80. The other numeric options with Decimal work in the same way.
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
    // The word csv is accepted here so that --list can use it; CheckCollectionCombinations refuses
    // it without --list. A new puzzle format needs its name here, in FormatName and in the list
    // TakeValues goes through.
    app.add_option("--format", texts.Format,
                   "Output format: text (CP437, CR LF), utf8, html (a page to print), web (a "
                   "page to solve in a browser, printing as html), pdf (a page to print), for "
                   "solving apps ipuz, jpz or exolve, for layout programs svg or eps (the key "
                   "a second file, NAME-key.svg); these hold one puzzle a file: with -q all, -o "
                   "names a folder or a name holding %d; default: told by the name of -o (.txt, "
                   ".html, .pdf), else utf8 to a terminal and text to a file or a pipe; csv "
                   "for --list")
        ->check(Quiet(CLI::IsMember(
            {"text", "utf8", "html", "web", "pdf", "ipuz", "jpz", "exolve", "svg", "eps", "csv"},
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
    // With expected(0, 1) the queue may be left out, but a following word that is not an option is
    // taken as its value. So --print quotes.txt puts the quote file into PrintQueue, which
    // ParseBatchArguments has to sort out after parsing.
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
    // The two checks run in the order they are attached. The text is known to be a plain decimal
    // number before Range reads it, which matters because nan compares false with both bounds.
    app.add_option("--time-cap", settings.TimeCap,
                   "The search stops after this many seconds (default 2)")
        ->check(DecimalSeconds)
        ->check(Quiet(CLI::Range(0.001, 86400.0)))
        ->type_name("SECONDS");
    DeclareCollectionOptions(app, settings, texts);
}

// The options of the collection, the ledger and the dates that exclude or
// need each other: the usage error, or "".
std::string CheckCollectionCombinations(const CLI::App& app, const BatchSettings& settings,
                                        const OptionTexts& texts) {
    // These two modes read the ledger instead of a quote file, and most rules below turn on this.
    // The tests run in order and the first broken rule is the one reported. Note that app.count
    // throws for a name that was not declared, so an option renamed or removed elsewhere must be
    // changed in the lists here as well.
    bool ledgerOnly = settings.List || app.count("--remake") > 0;
    if (settings.List && app.count("--remake") > 0)
        return "--list and --remake exclude each other: give one of them";
    // The stored name is tested and not the count, so an empty --ledger given with one of these
    // options is reported here. The next test catches an empty one given without them.
    for (const char* option : {"--fresh", "--list", "--remake"})
        if (app.count(option) > 0 && settings.Ledger.empty())
            return std::string(option) + " works on a ledger: give --ledger FILE too";
    if (app.count("--ledger") > 0 && settings.Ledger.empty())
        return "--ledger: the file name is empty";
    if (ledgerOnly) {
        // Both modes share the loop below, and this name opens the message while settings.List
        // picks its reason. An option added to the program that shapes a puzzle belongs in that
        // list, or it would be accepted here and have no say in the result.
        const char* what = settings.List ? "--list" : "--remake";
        if (app.count("QUOTEFILE") > 0)
            return std::string(what) + " reads the ledger only: give no QUOTEFILE";
        // What makes a puzzle, or what a remade one keeps from its record.
        for (const char* option :
             {"--quote",     "--letters",      "--longest-word", "--with-author", "--tag",
              "--count",     "--shuffle",      "--fresh",        "--dates",       "--every",
              "--unique",    "--width",        "--auto-width",   "--input",       "--cut",
              "--seed",      "--attempts",     "--check",        "--encoding",    "--dict",
              "--copyright", "--instructions", "--keys",         "--key",         "--no-key",
              "--paper",     "--rate",         "--explain",      "--level",       "--no-rating"})
            if (app.count(option) > 0)
                return std::string(what) +
                       (settings.List ? " makes no puzzle: " : " writes the puzzle as recorded: ") +
                       option + " cannot go with it";
    } else if (app.count("QUOTEFILE") == 0 && settings.QuoteFile.empty()) {
        // Both conditions are needed: a file taken over from --print fills QuoteFile without
        // raising the option's count. A name given but empty has a count of 1, so it passes here
        // and gets its own message in CheckCombinations.
        return "QUOTEFILE is required";
    }
    if (settings.List && (app.count("--output") > 0 || app.count("--print") > 0))
        return "--list prints the ledger on standard output: --output and --print cannot go "
               "with it";
    std::string format = Lower(texts.Format);
    // Here text stands for the plain table, so it is allowed with --list beside csv.
    if (app.count("--format") > 0 && settings.List && format != "csv" && format != "text")
        return "--list prints a table or CSV: --format " + format + " cannot go with it";
    if (format == "csv" && !settings.List) return "--format csv is the ledger's, with --list";
    if (app.count("--every") > 0 && texts.Dates.empty())
        return "--every is the step of --dates: give --dates too";
    // A quote number and a choice among quotes contradict each other, so --quote 5 --letters
    // 40-160 is refused. The default text 1 does not count as given, and --quote all agrees with
    // choosing. TakeCollectionValues has its own test for the same seven options; a new choosing
    // option must go into both.
    bool choosing = false;
    for (const char* option : {"--letters", "--longest-word", "--with-author", "--tag", "--count",
                               "--shuffle", "--fresh"})
        if (app.count(option) > 0) choosing = true;
    if (choosing && app.count("--quote") > 0 && Lower(texts.Quote) != "all")
        return "--quote " + texts.Quote +
               " makes one quote: the choosing options (--letters, --count, --fresh, ...) "
               "choose among all";
    // Only a format that was typed can clash with the name. Without --format the extension itself
    // decides, in TakeValues.
    if (!settings.OutputFile.empty() && app.count("--format") > 0 &&
        !FormatFitsName(format, FormatOfName(settings.OutputFile)))
        return "--output " + settings.OutputFile + " names a " + FormatOfName(settings.OutputFile) +
               " file: --format " + format + " cannot go with it";
    return "";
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
    // Run before the rules on the word list and the pages, so a missing QUOTEFILE or a misuse of
    // the ledger is what the user hears of first.
    std::string collection = CheckCollectionCombinations(app, settings, texts);
    if (!collection.empty()) return collection;
    if (settings.DictNames && app.count("--dict") == 0)
        return "--dict-names is about the word list of --dict: give --dict too";
    if (app.count("--dict") > 0 && !SearchAsked(app))
        return "--dict is the word list of --unique: give --unique too";
    // An empty name (an unset variable in a script) would otherwise read as
    // no name at all: standard output, or no word list.
    if (settings.QuoteFile.empty() && app.count("QUOTEFILE") > 0)
        return "QUOTEFILE: the file name is empty";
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
    // With --print alone the format text is still its default, and TakeValues turns it into PDF
    // only later, so the option has to be asked for as well.
    bool page = format == "html" || format == "web" || format == "pdf" || app.count("--print") > 0;
    if (settings.Starters > 0 && (format == "text" || format == "utf8"))
        return "--starters prints letters in the grid of the pages, the solving-app files and "
               "the drawings: give --format html, web, pdf, ipuz, jpz, exolve, svg or eps";
    if (settings.LargePrint && !page)
        return "--large-print sizes the printed pages: give --format html, web or pdf";
    if (app.count("--per-page") > 0 && !page)
        return "--per-page lays out the printed pages: give --format html, web or pdf";
    // The web format is a page too but is not folded into a booklet, so the formats are named here
    // instead of using page.
    if (settings.Booklet && format != "html" && format != "pdf" && app.count("--print") == 0)
        return "--booklet folds the printed pages: give --format pdf or html";
    // The value is compared and not the count, so an explicit --per-page 1, which changes nothing,
    // goes with --large-print and --booklet.
    if (settings.PerPage > 1 && settings.LargePrint)
        return "--per-page makes each puzzle smaller and --large-print larger: give one of them";
    // The default text is also after, so the count is what separates a typed --keys after from the
    // default. Left out, the keys move to the end without complaint.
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

// The collection's, the choosing and the dates' option texts into the
// settings: the usage error, or "".
std::string TakeCollectionValues(const CLI::App& app, const OptionTexts& texts,
                                 BatchSettings& settings) {
    // CLI11 has limited the value to three words, so what is neither quote nor fortune is auto.
    std::string input = Lower(texts.Input);
    settings.Shape = input == "quote"     ? ShapeQuotes
                     : input == "fortune" ? ShapeFortunes
                                          : ShapeAuto;
    settings.ListCsv = Lower(texts.Format) == "csv";
    if (app.count("--letters") > 0 && !ReadRange(texts.Letters, settings.Letters))
        return "--letters: " + texts.Letters + " is not a range such as 40-160, 40-, -160 or 80";
    if (app.count("--longest-word") > 0 && !ReadRange(texts.LongestWord, settings.LongestWord))
        return "--longest-word: " + texts.LongestWord + " is not a range such as 3-9, 3-, -9 or 7";
    // Tags asked for are brought to lower case, so --tag Love and --tag love ask for the same one.
    for (std::string& tag : settings.Tags)
        tag = Lower(tag);
    settings.Shuffle = app.count("--shuffle") > 0;
    // Any choosing option widens the work from one quote to the whole file, so --count 5 without
    // --quote chooses among all. This overrides the false that QuoteChoice made of the default 1,
    // which is why TakeValues calls this function last.
    bool choosing = settings.Letters.Given || settings.LongestWord.Given || settings.WithAuthor ||
                    !settings.Tags.empty() || settings.Count > 0 || settings.Shuffle ||
                    settings.Fresh;
    if (choosing) settings.AllQuotes = true;
    settings.Dated = !texts.Dates.empty();
    // The date is parsed only when one was given, since the empty text that stands for no dates is
    // not a date.
    if (settings.Dated && !ParseDate(texts.Dates, settings.FirstDay))
        return "--dates: " + texts.Dates + " is not a date such as 2027-01-04";
    std::string every = Lower(texts.Every);
    settings.Every = every == "week" ? EveryWeek : every == "weekday" ? EveryWeekday : EveryDay;
    return "";
}

// The option texts into the settings, with what CLI11 cannot check of them:
// the usage error, or "" when every value is good.
std::string TakeValues(const CLI::App& app, const OptionTexts& texts, BatchSettings& settings) {
    // Runs after CheckCombinations has passed, so the conversions below need not look for options
    // that contradict each other. On an error the settings may already be partly filled, and the
    // caller must not use them.
    if (!QuoteChoice(texts.Quote, settings.AllQuotes, settings.Quote))
        return "--quote: " + texts.Quote + " is neither a quote number nor all";
    settings.Strict = Lower(texts.Check) == "strict";
    std::string format = Lower(texts.Format);
    // The loop finds no match for csv and leaves text in place. That is harmless to the ledger
    // table, whose form is carried by ListCsv.
    settings.Format = FormatText;
    for (BatchFormat f : {FormatText, FormatUtf8, FormatHtml, FormatWeb, FormatPdf, FormatIpuz,
                          FormatJpz, FormatExolve, FormatSvg, FormatEps})
        if (format == FormatName(f)) settings.Format = f;
    settings.FormatGiven = app.count("--format") > 0;
    // Without --format an output file's extension tells the format.
    std::string named = FormatOfName(settings.OutputFile);
    // FormatFromName has to be worked out before FormatGiven is raised a few lines down.
    // Afterwards FormatGiven means that the format is settled, by option or by name, and
    // FormatFromName tells which. For out.pdf without --format both end up true.
    settings.FormatFromName = !settings.FormatGiven && !named.empty();
    if (settings.FormatFromName) {
        settings.Format = named == "pdf" ? FormatPdf : named == "html" ? FormatHtml : FormatText;
        settings.FormatGiven = true;
    }
    settings.Print = app.count("--print") > 0;
    // Printing sends a PDF whatever the default was. A different --format, or an --output whose
    // name could have set one, was refused in CheckCombinations.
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
    // This replaces what the --auto-width flag stored. The flag only spells out the default, and
    // giving it together with --width has been refused.
    settings.AutoWidth = app.count("--width") == 0;

    // Length must come first in the condition, as it fills the size the limits are tested on. The
    // limits are about 5.67 and 141.73 points: 1mm gives 2.83 and is refused. With no --cell the
    // whole test is skipped and the 7 mm default stays.
    if (!texts.Cell.empty() &&
        (!Length(texts.Cell, settings.CellSize) || settings.CellSize < 2 * 72 / 25.4 ||
         settings.CellSize > 50 * 72 / 25.4))
        return "--cell: " + texts.Cell + " is not a length from 2mm to 50mm (such as 7mm)";
    // Built like the test above, with limits of about 56.7 and 5669.3 points. The short circuit
    // again leaves the value at 0 when the option is absent.
    if (!texts.DrawingWidth.empty() &&
        (!Length(texts.DrawingWidth, settings.DrawingWidth) ||
         settings.DrawingWidth < 20 * 72 / 25.4 || settings.DrawingWidth > 2000 * 72 / 25.4))
        return "--drawing-width: " + texts.DrawingWidth +
               " is not a length from 20mm to 2000mm (such as 90mm)";

    std::string bank = Lower(texts.Bank);
    settings.Bank = bank == "sorted" ? BankSorted : bank == "below" ? BankBelow : BankScrambled;

    // OneLineText also stores the CP437 form in the settings, so these calls do the conversion as
    // well as the checking. The second is skipped if the first fails, and error then holds the
    // first message.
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
    // The call asks the platform for its paper, while the member of the same name records that
    // nobody chose one. On the next line a name other than letter becomes A4.
    std::string paper = settings.SystemPaper ? SystemPaper().Name : texts.Paper;
    settings.Paper = Lower(paper) == "letter" ? PaperLetter : PaperA4;
    return TakeCollectionValues(app, texts, settings);
}

} // namespace

// The settings are reset first, so nothing the caller had in them survives. Then come declaring,
// parsing, the repair of a quote file taken by --print, the combinations and the values. The
// settings are fit for use only when the outcome's first member is true.
ArgumentOutcome ParseBatchArguments(int argc, const char* const* argv, BatchSettings& settings) {
    settings = DefaultBatchSettings();
    CLI::App app{"Makes Skelvane (drop-quote) puzzles from a quote file without a screen: lays "
                 "the quote out, scrambles its columns until the clues hold none of its words, "
                 "and writes the puzzle as text, as a web page or as a PDF, or prints it. With "
                 "--unique it also proves that the puzzle has only one answer.",
                 BatchName};
    app.set_version_flag("--version", std::string(BatchName) + " " + SKELVN_VERSION);
    app.get_formatter()->column_width(34);
    // CLI11 keeps references to the fields of these texts, of the rating texts and of the
    // settings, and writes to them during parse. They must therefore stay in place until parsing
    // is over.
    OptionTexts texts;
    DeclareOptions(app, settings, texts);
    RatingTexts rating;
    DeclareRatingOptions(app, settings, rating);

    // In CLI11 the help and version exceptions derive from ParseError, so they have to be caught
    // before it. Otherwise asking for --help would end as a usage error instead of with exit code
    // 0.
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

    // "--print FILE" last on the line, with no quote file: the file is the
    // quote file and the PDF goes to the default destination. With options
    // after it, --print has taken the file for its queue.
    bool printLast = argc >= 3 && std::string(argv[argc - 2]) == "--print" &&
                     settings.PrintQueue == argv[argc - 1];
    // Only a queue name that is also an existing regular file is suspected of being the quote
    // file; a plain queue name passes on, and a missing QUOTEFILE is then reported as usual. The
    // ledger modes need no quote file, so they are left out.
    if (app.count("QUOTEFILE") == 0 && !settings.List && app.count("--remake") == 0 &&
        !settings.PrintQueue.empty() && std::filesystem::is_regular_file(settings.PrintQueue)) {
        // For --print quotes.txt at the end of the line the last two arguments match and the file
        // is moved. For --print quotes.txt --seed 5 they do not, and the user is asked to write it
        // unambiguously.
        if (!printLast)
            return UsageError("--print took " + settings.PrintQueue +
                              " for its queue: write --print=QUEUE, or the quote file first");
        // This must happen before CheckCombinations, which accepts a missing QUOTEFILE only when
        // the name is filled in. Clearing the queue leaves the PDF to go to the default
        // destination.
        settings.QuoteFile = settings.PrintQueue;
        settings.PrintQueue.clear();
    }
    // Each step runs only if the one before found nothing, so one error is reported and the later
    // steps can rely on the earlier ones.
    std::string error = CheckCombinations(app, settings, texts);
    if (error.empty()) error = TakeValues(app, texts, settings);
    if (error.empty()) error = TakeRatingValues(app, rating, settings);
    if (!error.empty()) return UsageError(error);
    return {true, 0, "", ""};
}
