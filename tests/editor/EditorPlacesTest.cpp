// The ways into the editor: the Editor command with EditorFileName, Alt-F1
// with the help document found along the PATH, and the File command showing
// the puzzle it has just written.
#include "EditorShellFixture.h"
#include "app/MainMenu.h"
#include "app/Skelvane.h"
#include "commands/OutputCommands.h"
#include "dialogs/AppState.h"
#include "platform/dos/Dos.h"
#include "puzzle/SetupBlock.h"
#include "support/OutputFixture.h"
#include "support/ProgramRun.h"
#include "ui/Screen.h"
#include "ui/Windows.h"
#include <cstdlib>
#include <filesystem>

namespace {

class EditorPlaces : public EditorShellTest {
  public:
    std::string OldPath = getenv("PATH") ? getenv("PATH") : "";
    SetupRecord SavedBlock = SetupBlock;
    void SetUp() override {
        EditorShellTest::SetUp();
        LoadWorkingSettings();
    }
    void TearDown() override {
        setenv("PATH", OldPath.c_str(), 1);
        ReleaseProgramState();
        SetupBlock = SavedBlock;
        EditorShellTest::TearDown();
    }
    // The Editor command on the keys; they must all be used.
    void EditorCommandOn(const std::string& keys) {
        NewScript(keys);
        DispatchCommand(CodeEditor);
        EXPECT_EQ(HeadlessKeysLeft(), 0) << ScreenDump();
        EXPECT_EQ(CursorKind, CursorHidden);
        EXPECT_EQ(OpenWindowCount(), 0);
    }
};

TEST_F(EditorPlaces, EditorCommandTrimsTheNameAndKeepsWhatComesBack) {
    MakeFile("A.TXT", "a");
    MakeFile("B.TXT", "b");
    MakeFile("BIG.TXT", std::string(EditorTextRoom + 1, 'x'));
    const struct {
        const char *Before, *Keys, *After;
    } cases[] = {
        {"  a.txt  ", "<F10><Enter>", "a.txt"},
        {"A.TXT", "<F4>b.txt<Enter><F10><Enter>", "B.TXT"},
        {"A.TXT", "<F4>big.txt<Enter>~x", "A.TXT"}, // an empty result is not kept
        {"BIG.TXT", "~x", "BIG.TXT"},
        {"", "<Esc><Enter><F10><Enter>", "NONAME"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Keys);
        EditorFileName = c.Before;
        EditorCommandOn(c.Keys);
        EXPECT_EQ(EditorFileName, c.After);
    }
}

TEST_F(EditorPlaces, EditorCommandKeepsTheNameWhenTheScreenCannotBeSaved) {
    EditorFileName = "A.TXT";
    DosSetLargestFreeBlock(100);
    EditorCommandOn("~x");
    EXPECT_EQ(EditorFileName, "A.TXT");
    EXPECT_TRUE(ScreenShows("Insufficient memory"));
}

TEST_F(EditorPlaces, AltF1OpensTheHelpDocumentFoundOnThePath) {
    // A name of its own, so that no copy beside the test program is found first.
    StoreRecordName(SetupBlock.HelpFileName, "SKTEST.DOC");
    std::filesystem::create_directory(HostPath("DOCS"));
    std::filesystem::create_directory(HostPath("WORK"));
    MakeFile("DOCS/SKTEST.DOC", "Help text\r\n");
    setenv("PATH", (HostPath("DOCS") + ":" + OldPath).c_str(), 1);
    ASSERT_EQ(DosChangeDirectory("D:\\WORK"), DosOk);

    EXPECT_FALSE(RunProgram("~ <Alt-F1>"));
    EXPECT_EQ(EditorFullName(Editor), "D:\\DOCS\\SKTEST.DOC");
    EXPECT_EQ(Row(25), KeyLine1);
    EXPECT_TRUE(ScreenShows("Help text"));
    EndCutVisit();
    ReleaseProgramState();

    // Leaving the editor gives the menu screen back, with the cursor hidden.
    EXPECT_FALSE(RunProgram("~ <Alt-F1>x<F10>Y<Enter>"));
    EXPECT_EQ(OpenWindowCount(), 0);
    EXPECT_EQ(Row(1).substr(0, 14), "Quote    Colum");
    EXPECT_EQ(CursorKind, CursorHidden);
    EXPECT_EQ(ReadFile("DOCS/SKTEST.DOC"), "xHelp text\r\n\x1A");
    EXPECT_EQ(HelpFileName, "SKTEST.DOC") << "the name is not changed";
}

TEST_F(EditorPlaces, FileCommandShowsTheWrittenPuzzle) {
    MakeSmallPuzzle();
    PuzzleMade = true;
    PuzzleFileName = "D:\\P.TXT";
    NewScript("<Enter>N");
    EXPECT_THROW(FileCommand(), KeyScriptEnded);
    EXPECT_EQ(EditorFullName(Editor), "D:\\P.TXT");
    EXPECT_EQ(Row(25), KeyLine1);
    std::string written = ReadFile("P.TXT");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(Editor.Text), Editor.Length), written);
    EndCutVisit();

    // Leaving it ends the command; the file is as written. (The wait holds
    // F10 back until the writing, which takes a waiting key as a stop
    // request, is done.)
    NewScript("<Enter>O<Enter><Wait 100000><F10><Enter>");
    FileCommand();
    EXPECT_EQ(HeadlessKeysLeft(), 0) << ScreenDump();
    EXPECT_EQ(CursorKind, CursorHidden);
    EXPECT_EQ(ReadFile("P.TXT"), written);
    EXPECT_EQ(OpenWindowCount(), 0);
}

} // namespace
