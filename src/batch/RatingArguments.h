// The options of the difficulty rating and of the kinds of answers: --unique
// with its kind, --rate, --explain, --no-rating and --level. Declared on the
// command line with the others (ParseBatchArguments) and taken here.
#pragma once
#include "batch/BatchSettings.h"
#include <CLI/CLI.hpp>
#include <string>

struct RatingTexts {
    std::string Unique;
    std::string Level;
    bool NoRating = false;
};

void DeclareRatingOptions(CLI::App& app, BatchSettings& settings, RatingTexts& texts);

// True when the answer search is asked for, by --unique or by the rating.
bool SearchAsked(const CLI::App& app);

// The texts into the settings, with their combinations: the usage error, or
// "" when they are good.
std::string TakeRatingValues(const CLI::App& app, const RatingTexts& texts,
                             BatchSettings& settings);
