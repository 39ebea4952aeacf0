// Counts the passes of Make's scramble loop (scramble, drawing, check, key
// peek) on an 80-column grid of 22 rows for a fixed time, on the terminal back
// end or headless, and writes the passes per second to a file. make_rate.sh
// runs it both ways to compare the two rates.
// Usage: MakeRate [--headless] seconds output-file
#include "commands/MakeCommand.h"
#include "platform/screen/Headless.h"
#include "platform/screen/Terminal.h"
#include "puzzle/ColumnLayout.h"
#include "puzzle/PuzzleState.h"
#include "puzzle/QuotePrepare.h"
#include "puzzle/RandomSource.h"
#include "puzzle/SetupBlock.h"
#include "ui/Keyboard.h"
#include "ui/Screen.h"
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

namespace {

const char* const Text =
    "Four score and seven years ago our fathers brought forth on this continent a new nation "
    "conceived in Liberty and dedicated to the proposition that all men are created equal Now "
    "we are engaged in a great civil war testing whether that nation or any nation so "
    "conceived and so dedicated can long endure We are met on a great battle field of that war";

// Rows of 80 cells, words between black squares, as the layout makes them.
void BuildGrid() {
    const char black = static_cast<char>(DelimiterChar);
    std::istringstream words(Text);
    std::string word, row(1, black);
    RowCount = 0;
    while (RowCount < MaxRows) {
        if (!(words >> word)) {
            words.clear();
            words.str(Text);
            continue;
        }
        if (row.size() + word.size() > 80) {
            row.resize(80, black);
            AnswerGrid[++RowCount] = row;
            row.assign(1, black);
        }
        row += word + black;
    }
    ColumnCount = 80;
}

} // namespace

int main(int argc, char** argv) {
    bool headless = argc > 1 && std::strcmp(argv[1], "--headless") == 0;
    int first = headless ? 2 : 1;
    if (argc != first + 2) {
        std::fprintf(stderr, "usage: MakeRate [--headless] seconds output-file\n");
        return 2;
    }
    double seconds = std::atof(argv[first]);
    LoadWorkingSettings();
    BuildDelimiterSet();
    BuildGrid();
    if (headless) {
        HeadlessStart("");
        HeadlessSetPollLimit(LONG_MAX);
    } else if (!TerminalStart()) {
        std::fprintf(stderr, "MakeRate: needs a terminal\n");
        return 1;
    }
    SetWorkArea(1, 2, 80, 24);
    FixRandomSeed(2024);
    StartMake();
    using Clock = std::chrono::steady_clock;
    auto start = Clock::now();
    auto end = start + std::chrono::duration<double>(seconds);
    long passes = 0;
    while (Clock::now() < end) {
        ScrambleAndShow();
        if (KeyWaiting()) break;
        ++passes;
    }
    double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    if (!headless) TerminalStop();
    FILE* out = std::fopen(argv[first + 1], "w");
    if (out == nullptr) return 1;
    std::fprintf(out, "%.0f\n", static_cast<double>(passes) / elapsed);
    std::fclose(out);
    return 0;
}
