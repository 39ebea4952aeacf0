// RatingSummary, ExplainLines and DifficultyLine.
#include "batch/RatingWords.h"
#include "platform/cp437/Cp437.h"
#include <cstdio>

// Two rounds with four steps at level 1 and one at level 3, and Orders 12.34, give "difficulty 3
// of 5 (2 rounds; column orders 10^12.3; 5 steps: 4 at level 1, 1 at level 3)".
std::string RatingSummary(const PuzzleRating& rating) {
    char orders[32];
    std::snprintf(orders, sizeof orders, "%.1f", rating.Orders);
    int steps = 0;
    std::string by;
    for (int level = 1; level <= 5; ++level) {
        steps += rating.Steps[level];
        // A level without steps is left out of the list.
        if (rating.Steps[level] == 0) continue;
        by += (by.empty() ? "" : ", ") + std::to_string(rating.Steps[level]) + " at level " +
              std::to_string(level);
    }
    return "difficulty " + std::to_string(rating.Level) + " of 5 (" +
           std::to_string(rating.Rounds) + (rating.Rounds == 1 ? " round" : " rounds") +
           "; column orders 10^" + orders + "; " + std::to_string(steps) +
           (steps == 1 ? " step: " : " steps: ") + by + ")";
}

// One line for each step, in the order the solve applied them. Reasons and letters are CP437 and
// are converted here, so the lines are UTF-8 throughout, for example "round 1, level 1: column 4
// has only E left, for its 2 empty squares; fills (1,4) E, (3,4) E".
std::vector<std::string> ExplainLines(const PuzzleRating& rating) {
    std::vector<std::string> lines;
    for (const RatingStep& step : rating.Explained) {
        std::string line = "round " + std::to_string(step.Round) + ", level " +
                           std::to_string(step.Level) + ": " + Cp437ToUtf8(step.Reason) + "; fills";
        for (size_t i = 0; i < step.Squares.size(); ++i) {
            const RatedSquare& square = step.Squares[i];
            line += std::string(i == 0 ? " " : ", ") + "(" + std::to_string(square.Row) + "," +
                    std::to_string(square.Column) + ") " +
                    Cp437ToUtf8(std::string(1, static_cast<char>(square.Letter)));
        }
        lines.push_back(line);
    }
    return lines;
}

// The level is written as given, with no range check: 3 gives "Difficulty 3 of 5".
std::string DifficultyLine(int level) {
    return "Difficulty " + std::to_string(level) + " of 5";
}
