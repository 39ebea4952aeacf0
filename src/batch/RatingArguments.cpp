// DeclareRatingOptions, SearchAsked and TakeRatingValues. A rating needs the
// answer search (only a unique puzzle gets a level), so --rate, --explain and
// --level run it as --unique does.
#include "batch/RatingArguments.h"
#include <cctype>

namespace {

// "N" or "N-M" with 1 <= N <= M <= 5.
bool LevelRange(const std::string& text, int& lowest, int& highest) {
    // Only the digits 1 to 5 pass, so "0", "6" and an empty text fall through to the false at the
    // end.
    auto digit = [](char c) { return c >= '1' && c <= '5'; };
    // A single digit is a range of one: "4" sets both ends to 4.
    if (text.size() == 1 && digit(text[0])) {
        lowest = highest = text[0] - '0';
        return true;
    }
    // Exactly three characters are taken, so "2-", "2 - 3" and "1-10" are refused.
    if (text.size() == 3 && digit(text[0]) && text[1] == '-' && digit(text[2])) {
        lowest = text[0] - '0';
        highest = text[2] - '0';
        // "2-3" holds, "3-2" does not; both ends have been written by then, so their values count
        // only when this returns true.
        return lowest <= highest;
    }
    return false;
}

} // namespace

// CLI11 keeps references to the bound variables and fills them while parsing, so settings and
// texts must outlive the parse. Rate and Explain go straight into the settings; the other values
// wait in texts until TakeRatingValues has checked them.
void DeclareRatingOptions(CLI::App& app, BatchSettings& settings, RatingTexts& texts) {
    // A flag that may take a value after "=" ("--unique FILE" keeps FILE the
    // quote file); alone it gives "true".
    app.add_flag("--unique", texts.Unique,
                 "Count the answers of the empty grid and report whether it is unique and what "
                 "kind the other answers are: strict (the default) counts every other answer, "
                 "common only other readings whose words are all common ones; exit code 4 "
                 "when a puzzle is not unique")
        ->type_name("[=strict|common]");
    app.add_flag("--rate", settings.Rate,
                 "Rate each unique puzzle's difficulty, 1 to 5, by solving it as a person does "
                 "(needs Debian's scowl word lists); the level goes on the pages too");
    app.add_flag("--explain", settings.Explain,
                 "With the rating, write its solve step by step on standard error");
    app.add_flag("--no-rating", texts.NoRating,
                 "Leave the rating off the pages (it is still reported)");
    app.add_option("--level", texts.Level,
                   "Make only puzzles rated in this range, such as 2-3 or 4 (the width search "
                   "takes the narrowest width whose puzzle is unique and in range)")
        ->type_name("N|N-M");
}

// Goes by the options counted on the command line, not by the settings, so it gives an answer only
// once app has parsed.
bool SearchAsked(const CLI::App& app) {
    return app.count("--unique") > 0 || app.count("--rate") > 0 || app.count("--explain") > 0 ||
           app.count("--level") > 0;
}

// Call it after the parse. It stops at the first problem, and settings may have been partly
// changed by then, so a caller that gets a text back must not go on with them.
std::string TakeRatingValues(const CLI::App& app, const RatingTexts& texts,
                             BatchSettings& settings) {
    std::string kind = texts.Unique;
    // Case is ignored, so "Common" is taken as common; the message below still shows the text as
    // it was typed. The cast to unsigned char is needed because tolower is undefined for negative
    // values.
    for (char& c : kind)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // A bare --unique arrives as "true" and means strict. An empty text means the option was not
    // given, and it ends as UniqueStrict too.
    if (kind == "true") kind = "strict";
    if (!kind.empty() && kind != "strict" && kind != "common")
        return "--unique: " + texts.Unique + " is neither strict nor common";
    settings.Uniqueness = kind == "common" ? UniqueCommon : UniqueStrict;
    // LevelRange runs only when --level was given; otherwise LowestLevel and HighestLevel keep the
    // values they had.
    if (app.count("--level") > 0 &&
        !LevelRange(texts.Level, settings.LowestLevel, settings.HighestLevel))
        return "--level: " + texts.Level +
               " is not a level from 1 to 5 or a range of them such as 2-3";
    // --unique alone does not satisfy this check, since it asks for the search but for no rating.
    if (texts.NoRating && app.count("--rate") + app.count("--explain") + app.count("--level") == 0)
        return "--no-rating leaves the rating off the pages: give --rate too";
    // Runs after the checks, so --explain or --level alone turns the rating on as well.
    settings.Rate = settings.Rate || settings.Explain || app.count("--level") > 0;
    settings.RatingOnPage = !texts.NoRating;
    settings.LevelGiven = app.count("--level") > 0;
    // Unique says that the search must run, UniqueAsked that the user named it: with --rate alone
    // the first is true and the second false.
    settings.Unique = SearchAsked(app);
    settings.UniqueAsked = app.count("--unique") > 0;
    return "";
}
