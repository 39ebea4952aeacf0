// Shared set-up of the editor shell's tests: a headless console, a scratch
// host directory mounted as drive D: (the current drive), the shell's state
// as at program start, and runs of EditFile on key scripts.
//
// In the scripts "~" stands for <Wait 1>: a key that answers WaitForKey (an
// error box, the help window) must not be typed ahead, or it is discarded.
#pragma once
#include "editor/EditorShell.h"
#include "editor/ShellCommands.h"
#include "platform/screen/Headless.h"
#include <gtest/gtest.h>
#include <string>

extern const std::string KeyLine1, KeyLine2, BlankLine;

class EditorShellTest : public ::testing::Test {
  public:
    std::string Root; // host directory of drive D:

    void SetUp() override;
    void TearDown() override;

    // Runs EditFile on name with the script; every key must be used and the
    // visit must end by itself. Gives back the name EditFile handed back.
    std::string Edit(const std::string& name, const std::string& script);
    // Runs EditFile until the script is used up inside the visit; the screen
    // and the editor's state are left as the visit had them.
    void EditUntilWait(const std::string& name, const std::string& script);
    // Closes what a visit cut short left open.
    void EndCutVisit();

    void MakeFile(const std::string& name, const std::string& bytes) const;
    std::string ReadFile(const std::string& name) const;
    bool HostExists(const std::string& name) const;
    std::string HostPath(const std::string& name) const { return Root + "/" + name; }
    // The text of a screen row piece, and whether any row shows the text.
    static std::string Row(int row) { return ScreenRowBytes(row); }
    static bool ScreenShows(const std::string& text);
};

// "~" turned into <Wait 1>.
std::string Script(std::string keys);
// Starts a new key script ("~" for <Wait 1>) keeping the screen and cursor.
void NewScript(const std::string& keys);
// Expects the screen to show the text at (row, col).
void ExpectAt(int row, int col, const std::string& text);
// The text padded with blanks to a whole row.
std::string PadTo80(const std::string& text);
