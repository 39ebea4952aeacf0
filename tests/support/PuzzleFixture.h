// Shared set-up of the puzzle tests: delivered settings, the delimiter set,
// 20 quote slots in static buffers, empty grids. In expected texts "#" stands
// for DelimiterChar (the black square 0xFA), so that cases stay readable.
#pragma once
#include "platform/dos/Dos.h"
#include "puzzle/PuzzleState.h"
#include "puzzle/QuotePrepare.h"
#include "puzzle/SetupBlock.h"
#include "puzzle/ZText.h"
#include "support/UiFixture.h"
#include <cstring>
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>

inline std::string Black(std::string text) {
    for (char& c : text)
        if (c == '#') c = static_cast<char>(DelimiterChar);
    return text;
}

// Quote slot n's text as read.
inline std::string SlotText(int n) {
    return std::string(QuoteSlots[n], ZLength(QuoteSlots[n]));
}

// The lines as a DOS text file holds them, each ended by CR LF.
inline std::string CrLfLines(std::initializer_list<std::string> lines) {
    std::string all;
    for (auto& line : lines)
        all += line + "\r\n";
    return all;
}

inline void ResetPuzzleState() {
    static ZText slots[MaxQuotes + 1];
    LoadWorkingSettings();
    BuildDelimiterSet();
    for (int i = 1; i <= MaxQuotes; ++i) {
        QuoteSlots[i] = slots[i];
        slots[i][0] = 0;
        QuoteTitles[i].clear();
        QuoteAuthors[i].clear();
    }
    for (int i = 0; i <= MaxRows; ++i) {
        AnswerGrid[i].clear();
        ClueGrid[i].clear();
    }
    for (auto& pool : ColumnPools)
        pool.clear();
    QuoteCount = 0;
    CurrentQuote = 1;
    RowCount = 22;
    ColumnCount = 60;
}

class PuzzleTest : public ::testing::Test {
  protected:
    void SetUp() override { ResetPuzzleState(); }
};

// A puzzle test on a fresh screen with a scratch directory mounted as Q:.
class QuoteDriveTest : public ::testing::Test {
  protected:
    std::string Host; // host directory of drive Q:
    void SetUp() override {
        UiReset();
        ResetPuzzleState();
        Host = MountScratchDrive('Q');
    }
    void TearDown() override { DosReset(); }
};
