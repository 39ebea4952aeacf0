// Shared set-up of the output tests: delivered settings without a copyright
// notice, a small made puzzle, a scratch directory mounted as drive D:, and
// the fixtures of the File and Print command tests.
#pragma once
#include "commands/OutputCommands.h"
#include "dialogs/AppState.h"
#include "output/PuzzleText.h"
#include "platform/dos/Dos.h"
#include "platform/screen/Headless.h"
#include "puzzle/PuzzleState.h"
#include "puzzle/SetupBlock.h"
#include "support/HostFiles.h"
#include "ui/Windows.h"
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

// Two rows of three columns: "Ab" and a black square, then "cde"; the clue
// rows hold the columns' letters in capitals, one blank where a column ran out.
inline void MakeSmallPuzzle() {
    LoadWorkingSettings();
    StoreCopyright("");
    for (int i = 0; i <= MaxRows; ++i) {
        AnswerGrid[i].clear();
        ClueGrid[i].clear();
    }
    for (int i = 1; i <= MaxQuotes; ++i) {
        QuoteTitles[i].clear();
        QuoteAuthors[i].clear();
    }
    CurrentQuote = 1;
    RowCount = 2;
    ColumnCount = 3;
    AnswerGrid[1] = "Ab\xFA";
    AnswerGrid[2] = "cde";
    ClueGrid[1] = "CDE";
    ClueGrid[2] = "AB ";
}

// The small puzzle as text: the clue rows, the two empty lines, the grid and
// the empty line after it, with the delivered characters; and its key.
inline const std::string SmallPuzzleClues = "\xB3"
                                            "C\xB3"
                                            "D\xB3"
                                            "E\xB3\r\n"
                                            "\xB3"
                                            "A\xB3"
                                            "B\xB3 \xB3\r\n";
inline const std::string SmallPuzzleGrid = "\r\n\r\n"
                                           "\xB3 \xB3 \xB3\xDB\xB3\r\n"
                                           "\xB3 \xB3 \xB3 \xB3\r\n"
                                           "\r\n";
inline const std::string SmallPuzzleKey = "\r\n"
                                          "\xB3"
                                          "A\xB3"
                                          "b\xB3 \xB3\r\n"
                                          "\xB3"
                                          "c\xB3"
                                          "d\xB3"
                                          "e\xB3\r\n";

// A host directory for the test, mounted as D:, removed afterwards.
struct ScratchDrive : ScratchDirectory {
    ScratchDrive() { DosMount('D', Host); }
    ~ScratchDrive() {
        DosReset();
        std::filesystem::permissions(Host, std::filesystem::perms::owner_all);
    }
    bool Exists(const std::string& leaf) const { return std::filesystem::exists(Path(leaf)); }
};

// The text of the puzzle now made, with or without its key.
inline std::string Puzzle(bool withKey) {
    std::string text;
    TextOutput output = MemoryOutput(text);
    WritePuzzleText(output, withKey, nullptr);
    OutputFlush(output);
    return text;
}

// Whether any screen row shows the text.
inline bool ScreenShows(const std::string& text) {
    for (int row = 1; row <= 25; row++)
        if (ScreenRowBytes(row).find(text) != std::string::npos) return true;
    return false;
}

// A command test: the small puzzle made and its key wanted, a scratch D:,
// and no window left open by a run that ran out of keys.
class OutputCommandTest : public ::testing::Test {
  protected:
    ScratchDrive Drive;
    void SetUp() override {
        MakeSmallPuzzle();
        PuzzleMade = true;
        WriteKey = true;
    }
    void TearDown() override {
        while (OpenWindowCount() > 0)
            CloseTopWindow();
    }
};

// A File command test: appending offered, no output chosen yet, the
// delivered puzzle file name and no file handed to the editor.
class FileCommandFixture : public OutputCommandTest {
  protected:
    void SetUp() override {
        OutputCommandTest::SetUp();
        AppendMode = true;
        LastOutputChoice = 0;
        PuzzleFileName = "SKELVN.TXT";
        WorkFileName.clear();
    }
    // Runs the command until its keys run out; the screen it waited on is kept.
    void RunUntilWait(const std::string& keys) {
        HeadlessStart(keys);
        EXPECT_THROW(FileCommand(), KeyScriptEnded);
    }
};
