// Shared set-up of the editor shell's tests.
#include "EditorShellFixture.h"
#include "platform/dos/Dos.h"
#include "platform/program/RecoveryFile.h"
#include "platform/screen/Clock.h"
#include "support/HostFiles.h"
#include "support/ProgramRun.h"
#include "support/UiFixture.h"
#include "ui/Screen.h"
#include "ui/Windows.h"
#include <cstdlib>
#include <filesystem>
#include <fstream>

// Runs the editor on scripted keys, with a fresh scratch directory mounted as drive D for each
// test. Edit and EditUntilWait both load the keys through NewScript and call EditFile; the first
// expects the visit to finish, the second expects KeyScriptEnded to cut it short. A cut visit
// leaves its windows and the global Editor standing for the test to inspect, until EndCutVisit,
// which TearDown also calls, clears them.
const std::string KeyLine1 =
    "<F1> Help   <F2> Save   <F3> Pick File  <F4> New File  <AltD> Drive  <F10> Exit ";
const std::string KeyLine2 =
    "<F7> Blk Start  <F8> Blk End ^K^R Read Blk  ^K^W Write Blk ^Q^F Find  ^Q^A Repl ";
const std::string BlankLine(80, ' ');

std::string Script(std::string keys) {
    return WithWaits(std::move(keys));
}

// Carries the screen and cursor across HeadlessStart, so a visit begins on what was shown before
// it. Rows and columns count from 1, hence the extra row and column in the array.
void NewScript(const std::string& keys) {
    VideoCell cells[ScreenRows + 1][ScreenCols + 1];
    for (int r = 1; r <= ScreenRows; r++)
        for (int c = 1; c <= ScreenCols; c++)
            cells[r][c] = VideoGet(r, c);
    CursorState cursor = SaveCursor();
    HeadlessStart(Script(keys));
    for (int r = 1; r <= ScreenRows; r++)
        for (int c = 1; c <= ScreenCols; c++)
            VideoPut(r, c, cells[r][c].Ch, cells[r][c].Attr);
    RestoreCursor(cursor);
}

void ExpectAt(int row, int col, const std::string& text) {
    EXPECT_EQ(ScreenBytes(row, col, static_cast<int>(text.size())), text)
        << "at row " << row << ", column " << col;
}

std::string PadTo80(const std::string& text) {
    // Text over 80 characters comes back uncut; without the test, 80 - 85 would wrap round to a
    // huge unsigned count.
    return text + std::string(text.size() < 80 ? 80 - text.size() : 0, ' ');
}

void EditorShellTest::SetUp() {
    UiReset();
    // A name valid as 8.3 has no alias, so tests beside it cannot shift it.
    char pattern[] = "/tmp/XXXXXXXX";
    Root = mkdtemp(pattern);
    DosMount('D', Root);
    DosSetDrive('D');
    // The recovery file's private folder and its log stay in the scratch tree.
    setenv("XDG_STATE_HOME", (Root + "-state").c_str(), 1);
    EditorRelease(Editor);
    DisposeMenu(DriveMenu);
    StartKeys.clear();
    EditFileName.clear();
    KeyLineState = 1;
    ByteNumber = 0;
    InitFailed = LoadFailed = false;
    ClockRelease();
}

void EditorShellTest::TearDown() {
    // Also runs after a visit that finished, where the window loop has nothing to close.
    EndCutVisit();
    ClockRelease();
    DosReset();
    unsetenv("XDG_STATE_HOME");
    std::filesystem::remove_all(Root);
    // This folder lies beside Root, not in it, so removing Root leaves it behind.
    std::filesystem::remove_all(Root + "-state");
}

void EditorShellTest::EndCutVisit() {
    while (OpenWindowCount() > 0)
        CloseTopWindow();
    DisposeMenu(DriveMenu);
    RecoveryDisarm();
    EditorRelease(Editor);
}

std::string EditorShellTest::Edit(const std::string& name, const std::string& script) {
    NewScript(script);
    std::string result = name;
    try {
        EditFile(result);
    } catch (const KeyScriptEnded&) {
        ADD_FAILURE() << "the visit was still waiting for a key\n" << ScreenDump();
        EndCutVisit();
        // No DOS file name may hold these brackets, so a comparison with an expected name fails
        // too.
        return "<cut>";
    }
    EXPECT_EQ(HeadlessKeysLeft(), 0) << "keys left over\n" << ScreenDump();
    EXPECT_EQ(OpenWindowCount(), 0);
    return result;
}

void EditorShellTest::EditUntilWait(const std::string& name, const std::string& script) {
    NewScript(script);
    std::string result = name;
    bool cut = false;
    try {
        EditFile(result);
    } catch (const KeyScriptEnded&) {
        cut = true;
    }
    EXPECT_TRUE(cut) << "the visit ended before its keys ran out\n" << ScreenDump();
}

void EditorShellTest::MakeFile(const std::string& name, const std::string& bytes) const {
    WriteHostFile(HostPath(name), bytes);
}

std::string EditorShellTest::ReadFile(const std::string& name) const {
    return ReadHostFile(HostPath(name));
}

bool EditorShellTest::HostExists(const std::string& name) const {
    // The link itself is looked at, not its target, so a dangling symbolic link counts as
    // existing.
    return std::filesystem::exists(std::filesystem::symlink_status(HostPath(name)));
}

bool EditorShellTest::ScreenShows(const std::string& text) {
    // Each row is searched by itself, so text that wraps onto the next row is not found.
    for (int row = 1; row <= 25; row++)
        if (ScreenRowBytes(row).find(text) != std::string::npos) return true;
    return false;
}
