// The File command run headless on a scratch drive: new, appended and
// overwritten files, the append question's answers, the Ctrl-Z cut, the name's
// case, stopping, and failures that must be reported.
#include "commands/OutputCommands.h"
#include "output/PuzzleText.h"
#include "platform/screen/Headless.h"
#include "support/FaultSupport.h"
#include "support/OutputFixture.h"
#include "ui/Windows.h"

namespace {

class FileCommandTest : public FileCommandFixture {
  protected:
    // Runs the command on the keys, then leaves the editor the written file
    // is opened in (F10, Enter; held back by the wait until the writing,
    // which takes a waiting key as a stop request, is done); all keys must
    // be used.
    void Run(const std::string& keys) { RunBeforeEditor(keys + "<Wait 100000><F10><Enter>"); }
    // Runs the command on keys that end it before the editor opens.
    void RunBeforeEditor(const std::string& keys) {
        HeadlessStart(keys);
        FileCommand();
        EXPECT_EQ(HeadlessKeysLeft(), 0) << ScreenDump();
    }
};

TEST_F(FileCommandTest, NewFileHoldsExactlyThePuzzle) {
    Run("d:\\new.txt<Enter>N");
    EXPECT_EQ(Drive.Read("NEW.TXT"), Puzzle(false));
    EXPECT_FALSE(AppendMode);
    EXPECT_FALSE(WriteKey);
    EXPECT_EQ(PuzzleFileName, "D:\\NEW.TXT"); // typed in lower case, kept in upper case
}

TEST_F(FileCommandTest, NewFileWithKeyByDefault) {
    Run("d:\\new.txt<Enter><Enter>");
    EXPECT_EQ(Drive.Read("NEW.TXT"), Puzzle(true));
    EXPECT_TRUE(WriteKey);
}

TEST_F(FileCommandTest, PromptsShowTheNameAndQuestions) {
    PuzzleFileName = "  d:\\old.txt ";
    Drive.Write("OLD.TXT", "old\r\n");
    RunUntilWait("");
    EXPECT_EQ(ScreenBytes(25, 1, 80).find("Enter name of Puzzle file to create"), 22u);
    EXPECT_TRUE(ScreenShows("Puzzle file : D:\\OLD.TXT")) << ScreenDump();
    RunUntilWait("<Enter>");
    EXPECT_TRUE(ScreenShows("<A>ppend or <O>verwrite ?  [A]")) << ScreenDump();
    AppendMode = false;
    RunUntilWait("<Enter>");
    EXPECT_TRUE(ScreenShows("<A>ppend or <O>verwrite ?  [O]")) << ScreenDump();
    RunUntilWait("<Enter>A");
    EXPECT_TRUE(ScreenShows("Write KEY with puzzle?  [Y]")) << ScreenDump();
}

TEST_F(FileCommandTest, AppendKeepsTheOldTextBeforeTwoEmptyLines) {
    Drive.Write("OLD.TXT", "old\r\n");
    Run("d:\\old.txt<Enter>AY");
    EXPECT_EQ(Drive.Read("OLD.TXT"), "old\r\n\r\n\r\n" + Puzzle(true));
    EXPECT_TRUE(AppendMode);
    EXPECT_EQ(LastOutputChoice, 'A');
}

TEST_F(FileCommandTest, OverwriteReplacesTheOldText) {
    Drive.Write("OLD.TXT", "old\r\n");
    Run("d:\\old.txt<Enter>ON");
    EXPECT_EQ(Drive.Read("OLD.TXT"), Puzzle(false));
    EXPECT_FALSE(AppendMode);
    EXPECT_EQ(LastOutputChoice, 'O');
}

struct AnswerCase {
    bool AppendBefore;
    char LastBefore;
    const char* Answer;
    char LastAfter;
};

TEST_F(FileCommandTest, AppendQuestionAnswers) {
    const AnswerCase cases[] = {
        {false, 0, "<Esc>", 'A'},     // Esc before any answer appends, whatever the default
        {true, 'O', "<Esc>", 'O'},    // Esc keeps the last answer
        {false, 'A', "<Enter>", 'O'}, // Enter takes the default shown
        {true, 'O', "<Enter>", 'A'},  {false, 0, "x", 'A'}, // any other letter appends
        {true, 0, "o", 'O'},
    };
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.Answer);
        Drive.Write("OLD.TXT", "old\r\n");
        AppendMode = c.AppendBefore;
        LastOutputChoice = c.LastBefore;
        Run(std::string("d:\\old.txt<Enter>") + c.Answer + "N");
        EXPECT_EQ(LastOutputChoice, c.LastAfter);
        EXPECT_EQ(AppendMode, c.LastAfter == 'A');
        EXPECT_EQ(Drive.Read("OLD.TXT"),
                  c.LastAfter == 'A' ? "old\r\n\r\n\r\n" + Puzzle(false) : Puzzle(false));
    }
}

TEST_F(FileCommandTest, AppendCutsAtTheEndOfFileMarkNearTheEnd) {
    Drive.Write("Z.TXT", "old\r\n\x1A");
    Run("d:\\z.txt<Enter>AN");
    EXPECT_EQ(Drive.Read("Z.TXT"), "old\r\n\r\n\r\n" + Puzzle(false));

    Drive.Write("Z.TXT", "old\x1Amore\x1A"
                         "end");
    Run("d:\\z.txt<Enter>AN");
    EXPECT_EQ(Drive.Read("Z.TXT"), "old\r\n\r\n" + Puzzle(false));

    // The window is the last 128 bytes: a mark 128 bytes from the end is cut
    // at, one 129 bytes from the end stays where it is.
    std::string head = "x\x1A";
    for (int distance : {40, 100, 128}) {
        Drive.Write("Z.TXT", head + std::string(static_cast<size_t>(distance - 1), 'y'));
        Run("d:\\z.txt<Enter>AN");
        EXPECT_EQ(Drive.Read("Z.TXT"), "x\r\n\r\n" + Puzzle(false)) << distance;
    }
    std::string far = head + std::string(128, 'y');
    Drive.Write("Z.TXT", far);
    Run("d:\\z.txt<Enter>AN");
    EXPECT_EQ(Drive.Read("Z.TXT"), far + "\r\n\r\n" + Puzzle(false));
}

TEST_F(FileCommandTest, EscEndsTheCommandBeforeWriting) {
    RunBeforeEditor("<Esc>");
    EXPECT_EQ(PuzzleFileName, "SKELVN.TXT");
    EXPECT_TRUE(WriteKey);

    RunBeforeEditor("d:\\new.txt<Enter><Esc>");
    EXPECT_FALSE(Drive.Exists("NEW.TXT"));
    EXPECT_FALSE(WriteKey);
    EXPECT_EQ(PuzzleFileName, "D:\\NEW.TXT"); // the name was taken all the same
}

TEST_F(FileCommandTest, QuitWhileWritingKeepsWhatWasWritten) {
    Run("d:\\q.txt<Enter>YxN");
    EXPECT_EQ(Drive.Read("Q.TXT"), Puzzle(true)); // no: the text goes on

    Run("d:\\q.txt<Enter>OYxY");
    EXPECT_EQ(Drive.Read("Q.TXT"), "\xB3"
                                   "C");
}

TEST_F(FileCommandTest, FailureToCreateIsReported) {
    RunUntilWait("d:\\nodir\\x.txt<Enter>N");
    EXPECT_TRUE(ScreenShows(" Cannot create D:\\NODIR\\X.TXT: path not found (DOS error 3) "))
        << ScreenDump();
    RunBeforeEditor("d:\\nodir\\x.txt<Enter>N<Wait 1><Enter>");
    EXPECT_EQ(PuzzleFileName, "D:\\NODIR\\X.TXT");
    EXPECT_FALSE(Drive.Exists("NODIR"));

    RunUntilWait("q:\\x.txt<Enter>N");
    EXPECT_TRUE(ScreenShows(" Cannot create Q:\\X.TXT: ")) << ScreenDump();
}

TEST_F(FileCommandTest, FailedWriteIsReportedAndWhatWasWrittenStays) {
    // A file-size limit stands in for a full disk: the write beyond it fails.
    {
        FileSizeLimit full(20);
        HeadlessStart("d:\\full.txt<Enter>N");
        EXPECT_THROW(FileCommand(), KeyScriptEnded);
    }
    EXPECT_TRUE(
        ScreenShows(" Error writing D:\\FULL.TXT: disk full or write error (DOS error 101) "))
        << ScreenDump();
    EXPECT_EQ(Drive.Read("FULL.TXT"), Puzzle(false).substr(0, 20));
}

TEST_F(FileCommandTest, RefusedBeforeMake) {
    PuzzleMade = false;
    RunUntilWait("");
    EXPECT_TRUE(ScreenShows(" You must MAKE puzzle first. Press a key to continue "))
        << ScreenDump();
    EXPECT_EQ(ScreenAttr(16, 14), ReverseColor);
    EXPECT_EQ(ScreenAttr(15, 11), BrightColor);
    RunBeforeEditor("<Wait 1>x");
    EXPECT_EQ(PuzzleFileName, "SKELVN.TXT");
}

} // namespace
