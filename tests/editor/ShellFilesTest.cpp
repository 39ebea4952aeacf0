// The shell's file work: the name at the start (NONAME), loading, saving
// with a backup, the save and exit questions, switching files with F3 and
// F4, the failures and their boxes, and the screen given back.
#include "EditorShellFixture.h"
#include "platform/dos/Dos.h"
#include "platform/program/RecoveryFile.h"
#include "support/FaultSupport.h"
#include "support/UiFixture.h"
#include "ui/Screen.h"
#include "ui/Windows.h"
#include <cstring>
#include <filesystem>
#include <sys/stat.h>

namespace {

using ShellFiles = EditorShellTest;

TEST_F(ShellFiles, NoNameAndNoAnswerEditsNoname) {
    MakeFile("OTHER.TXT", "x");
    // The listing is left with Esc, the name question answered with Enter.
    EditUntilWait("", "<Esc>");
    // The cut visit proves that Esc leads to the name question and does not end the visit; the
    // prompt is 25 characters long, its last blank included.
    EXPECT_EQ(ScreenBytes(1, 1, 25), "Enter file name to edit: ");
    EndCutVisit();
    EXPECT_EQ(Edit("", "<Esc><Enter><F2><F10><Enter>"), "NONAME");
    // An empty text is still written, as the single byte 1A that a save puts after the text.
    EXPECT_EQ(ReadFile("NONAME"), "\x1A");
    EXPECT_FALSE(HostExists("NONAME.BAK"));
}

// A picked name comes back with drive and directory, a typed one trimmed of its blanks and in
// capitals. A name passed in by the caller is handed back as it was given, as the sub/x.txt test
// shows.
TEST_F(ShellFiles, NoNameTakesThePickedOrTypedName) {
    MakeFile("A.TXT", "picked");
    MakeFile("B.TXT", "typed");
    EXPECT_EQ(Edit("", "<Enter><F10><Enter>"), "D:\\A.TXT");
    EXPECT_EQ(Edit("", "<Esc>  b.txt <Enter><F10><Enter>"), "B.TXT");
}

// The file already ends in 1A. Loading must not take that byte for text, or the save would add a
// second one. F2 saves and makes a backup although nothing was changed.
TEST_F(ShellFiles, UnchangedFileRoundTrip) {
    const std::string text = "one\r\ntwo\r\n";
    MakeFile("A.TXT", text + "\x1A");
    EXPECT_EQ(Edit("A.TXT", "<F2><F10><Enter>"), "A.TXT");
    EXPECT_EQ(ReadFile("A.TXT"), text + "\x1A");
    EXPECT_EQ(ReadFile("A.BAK"), text + "\x1A");
}

TEST_F(ShellFiles, HostStyleSeparatorsReachTheNamedFile) {
    std::filesystem::create_directory(HostPath("SUB"));
    MakeFile("SUB/X.TXT", "inside");
    EXPECT_EQ(Edit("sub/x.txt", "!<F2><F10><Enter>"), "sub/x.txt");
    EXPECT_EQ(ReadFile("SUB/X.TXT"), "!inside\x1A");
}

TEST_F(ShellFiles, BackupCopies) {
    std::filesystem::create_directory(HostPath("DATA"));
    std::filesystem::create_directory(HostPath("DATA.V1"));
    MakeFile("DATA/QUOTES.DAT", "new");
    MakeFile("DATA/QUOTES.BAK", "older backup");
    MakeFile("DATA.V1/README", "readme");
    // The first case has an older backup that must be replaced. The second has a dot in the
    // directory and none in the file name: looking for the extension in the whole path would cut
    // at DATA and not add .BAK to README.
    const struct {
        const char *Name, *File, *Backup, *Old;
    } cases[] = {
        {"D:\\DATA\\QUOTES.DAT", "DATA/QUOTES.DAT", "DATA/QUOTES.BAK", "new"},
        {"D:\\DATA.V1\\README", "DATA.V1/README", "DATA.V1/README.BAK", "readme"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Edit(c.Name, "x<F2><F10><Enter>"), c.Name);
        // The x is typed at the start of the text, where the cursor stands after loading. It is
        // made a std::string because two C strings cannot be joined with a plus.
        EXPECT_EQ(ReadFile(c.File), std::string("x") + c.Old + "\x1A");
        EXPECT_EQ(ReadFile(c.Backup), c.Old);
    }
    // A file that did not exist gets no backup.
    EXPECT_EQ(Edit("NEW.TXT", "x<F2><F10><Enter>"), "NEW.TXT");
    EXPECT_EQ(ReadFile("NEW.TXT"), "x\x1A");
    EXPECT_FALSE(HostExists("NEW.BAK"));
}

TEST_F(ShellFiles, ExitQuestionAlone) {
    MakeFile("A.TXT", "text");
    EditUntilWait("A.TXT", "<F10>");
    EXPECT_EQ(Row(25), KeyLine1) << "no save question for an unchanged text";
    EXPECT_EQ(ScreenBytes(6, 9, 26), " Exit from Editor?    [Y] ");
    EXPECT_EQ(ScreenAttr(6, 9), 0x70);
    // 0xDA and 0xD9 are the upper left and lower right corners of a single-line frame in code page
    // 437, so the box covers rows 5 to 7 and columns 8 to 38.
    EXPECT_EQ(ScreenChar(5, 8), 0xDA);
    EXPECT_EQ(ScreenChar(7, 38), 0xD9);
    EXPECT_NE(Row(5).find(" Exit ? "), std::string::npos);
    EndCutVisit();
    // N goes on editing; the window is gone and row 25 is as it was.
    EditUntilWait("A.TXT", "<F9><F10>N");
    // The window that remains is the editor's own. F9 was pressed first so that row 25 held the
    // second key line: a row merely drawn anew with the first line would not pass.
    EXPECT_EQ(OpenWindowCount(), 1);
    EXPECT_EQ(Row(25), KeyLine2);
    EXPECT_FALSE(ScreenShows("Exit from Editor?"));
    EndCutVisit();
    EXPECT_EQ(Edit("A.TXT", "<F10>N<F10>Y"), "A.TXT");
    EXPECT_EQ(Edit("A.TXT", "<Ctrl-K>q<Enter>"), "A.TXT");
    // A save would have added 1A, so the bare text proves that none of these visits wrote the
    // file.
    EXPECT_EQ(ReadFile("A.TXT"), "text") << "leaving saves nothing unchanged";
}

TEST_F(ShellFiles, SaveQuestionBeforeLeaving) {
    const struct {
        const char* Keys;
        const char* After;
    } cases[] = {
        {"x<F10>N<Enter>", "text"},                 // not saved, and lost
        {"x<F10>Y<Enter>", "xtext\x1A"},            // saved first
        {"x<Ctrl-K><Ctrl-Q>y<Enter>", "xtext\x1A"}, // the same for Ctrl-K Ctrl-Q
        {"x<F10>NN<F10>Y<Enter>", "xtext\x1A"},     // asked again after N to leaving
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Keys);
        // The file is written anew in each round, since an earlier case may have saved its x into
        // it.
        MakeFile("A.TXT", "text");
        EXPECT_EQ(Edit("A.TXT", c.Keys), "A.TXT");
        EXPECT_EQ(ReadFile("A.TXT"), c.After);
    }
}

TEST_F(ShellFiles, CtrlKCtrlDSavesEvenAnUnchangedText) {
    MakeFile("A.TXT", "text");
    EXPECT_EQ(Edit("A.TXT", "<Ctrl-K><Ctrl-D><Enter>"), "A.TXT");
    // The added 1A is the sign that a save took place, as the text itself did not change.
    EXPECT_EQ(ReadFile("A.TXT"), "text\x1A");
    EXPECT_EQ(ReadFile("A.BAK"), "text");
    // N to the exit question goes on editing the saved text.
    MakeFile("A.TXT", "text");
    // d saves and N stays in the editor. The x typed then makes the text modified again, N refuses
    // to save it and Enter leaves, so the file holds the text of the first save without the x.
    EXPECT_EQ(Edit("A.TXT", "<Ctrl-K>dNx<F10>N<Enter>"), "A.TXT");
    EXPECT_EQ(ReadFile("A.TXT"), "text\x1A");
}

TEST_F(ShellFiles, F2ClearsTheModifiedFlag) {
    MakeFile("A.TXT", "text");
    EditUntilWait("A.TXT", "x<F2>");
    EXPECT_FALSE(EditorModified(Editor));
    EXPECT_EQ(Row(25), BlankLine);
    EndCutVisit();
    EditUntilWait("A.TXT", "x<F2><F10>");
    // The save question would stand on this row, so a blank row shows that F10 went straight to
    // the exit question.
    EXPECT_EQ(Row(25), BlankLine) << "no save question after the save";
    EXPECT_TRUE(ScreenShows(" Exit from Editor?"));
}

TEST_F(ShellFiles, FailedSaveKeepsTheTextModified) {
    MakeFile("A.TXT", "text");
    {
        // The save has 6 bytes to write, xtext and the 1A, against a limit of 3. The output file
        // can therefore be created, and it is the writing that fails. The limit object lives in
        // its own block, which ends it before the last check.
        FileSizeLimit limit(3);
        EditUntilWait("a.txt", "x<F2>");
        EXPECT_EQ(Row(25), PadTo80("Saving file a.txt")) << "the name as given";
        EXPECT_TRUE(ScreenShows("Error while writing output to D:\\A.TXT")) << ScreenDump();
        EXPECT_EQ(ReadFile("A.BAK"), "text") << "the old text is kept in the backup";
        EndCutVisit();
        // The k after the wait closes the error box. F10 must then put the save question, which it
        // does only for a text that still counts as modified.
        EditUntilWait("a.txt", "x<F2>~k<F10>");
    }
    EXPECT_TRUE(ScreenShows("File modified. Save it? (Y/N) ")) << ScreenDump();
}

TEST_F(ShellFiles, CtrlKSSavesAndGoesOnEditing) {
    for (const char* keys : {"x<Ctrl-K>s", "x<Ctrl-K>S", "x<Ctrl-K><Ctrl-S>"}) {
        SCOPED_TRACE(keys);
        MakeFile("A.TXT", "text");
        // Without this the backup of the previous round would satisfy the check below even if this
        // round made none.
        std::filesystem::remove(HostPath("A.BAK"));
        EditUntilWait("A.TXT", keys);
        EXPECT_EQ(ReadFile("A.TXT"), "xtext\x1A");
        EXPECT_EQ(ReadFile("A.BAK"), "text");
        EXPECT_FALSE(EditorModified(Editor));
        EXPECT_EQ(Row(25), BlankLine);
        // The cursor is an offset from 0, so 1 is the place just after the typed x.
        EXPECT_EQ(Editor.Cursor, 1) << "the cursor stays where it was";
        EndCutVisit();
    }
    // Typing goes on in the same text; F10 then asks only whether to leave.
    MakeFile("A.TXT", "text");
    // The s completes the Ctrl-K command and the y is text again, typed after the x. It makes the
    // text modified once more, so Y answers the save question and Enter the exit question.
    EXPECT_EQ(Edit("A.TXT", "x<Ctrl-K>sy<F10>Y<Enter>"), "A.TXT");
    EXPECT_EQ(ReadFile("A.TXT"), "xytext\x1A");
}

TEST_F(ShellFiles, AfterAFailedSaveTheExitQuestionDefaultsToNo) {
    // F10 and Y to the save question, Ctrl-K Ctrl-D: the save fails, the
    // error box takes a key, and Enter to the exit question stays.
    for (const char* keys : {"x<F10>Y~k", "x<Ctrl-K><Ctrl-D>~k"}) {
        SCOPED_TRACE(keys);
        MakeFile("A.TXT", "text");
        {
            FileSizeLimit limit(3);
            // The k closes the error box, and the keys end with the exit question still open, so
            // its default can be read from the screen.
            EditUntilWait("A.TXT", keys);
        }
        EXPECT_TRUE(ScreenShows(" Exit from Editor?    [N] ")) << ScreenDump();
        EndCutVisit();

        MakeFile("A.TXT", "text");
        {
            FileSizeLimit limit(3);
            // The same keys with Enter added: Enter takes the default N, and the visit must still
            // be waiting for a key when the script ends.
            EditUntilWait("A.TXT", std::string(keys) + "<Enter>");
        }
        EXPECT_FALSE(ScreenShows(" Exit from Editor?"));
        EXPECT_TRUE(EditorModified(Editor));
        // Row 2 is the first row of the text while the editor runs.
        EXPECT_EQ(Row(2).substr(0, 5), "xtext") << "still editing the text";
        EndCutVisit();
    }
    // Y still leaves.
    MakeFile("A.TXT", "text");
    // This limit stays until the test ends, so the save fails again, yet a plain Y to the exit
    // question leaves with the text unsaved.
    FileSizeLimit limit(3);
    EXPECT_EQ(Edit("A.TXT", "x<F10>Y~kY"), "A.TXT");
}

TEST_F(ShellFiles, AChangedTextHasItsRecoveryFileReady) {
    // What the signal path writes while the visit runs: the text as it is,
    // beside the file under its name with SAV; nothing once saved or left.
    const struct {
        // In the last case N gives up the x in A.TXT and F4 moves on to B.TXT, so the recovery
        // file must follow to B.SAV and hold the z alone. Unlike a saved file, a recovery file
        // gets no 1A at its end.
        const char* File;
        const char* Keys;
        const char* Recovery; // host name, "" for none written
        const char* Bytes;
    } cases[] = {
        {"A.TXT", "xy", "A.SAV", "xytext"},
        {"README", "x", "README.SAV", "xtext"},
        {"A.TXT", "x<F2>", "", ""},
        {"A.TXT", "x<F4>Nb.txt<Enter>z", "B.SAV", "z"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Keys);
        MakeFile(c.File, "text");
        EditUntilWait(c.File, c.Keys);
        char message[9000];
        // This has to come before EndCutVisit, which disarms recovery. The result is the length of
        // the message, and 0 means that there was nothing to write.
        int n = RecoveryWrite(message, sizeof message);
        if (*c.Recovery == 0) {
            EXPECT_EQ(n, 0);
        } else {
            EXPECT_EQ(ReadFile(c.Recovery), c.Bytes);
            // The string is built from the returned length, so the check does not rely on a
            // closing zero in the buffer.
            EXPECT_NE(std::string(message, static_cast<size_t>(n)).find(c.Recovery),
                      std::string::npos);
            std::filesystem::remove(HostPath(c.Recovery));
        }
        EndCutVisit();
    }
    // A visit that ended leaves nothing armed.
    MakeFile("A.TXT", "text");
    EXPECT_EQ(Edit("A.TXT", "x<F10>N<Enter>"), "A.TXT");
    char message[9000];
    EXPECT_EQ(RecoveryWrite(message, sizeof message), 0);
}

TEST_F(ShellFiles, FailedSaveBeforeASwitchKeepsTheText) {
    MakeFile("A.TXT", "text");
    MakeFile("B.TXT", "bbb");
    // The limit holds for the whole test, so any attempt to save the changed A.TXT fails.
    FileSizeLimit limit(3);
    // F4 and F3 do not open another file; the F10 that follows is the open
    // file's, which still asks to save.
    for (const char* keys : {"x<F4>Y~k<F10>N<Enter>", "x<F3><Down><Enter>Y~k<F10>N<Enter>"}) {
        SCOPED_TRACE(keys);
        // The returned name tells which file was open at the end: A.TXT shows that the failed save
        // stopped the switch. The N after F10 answers a save question, so the x was still counted
        // as unsaved.
        EXPECT_EQ(Edit("A.TXT", keys), "A.TXT");
    }
    // After N to the save question the switch goes ahead.
    EXPECT_EQ(Edit("A.TXT", "x<F4>Nb.txt<Enter><F10><Enter>"), "B.TXT");
}

TEST_F(ShellFiles, SaveReports) {
    const struct {
        // Codes 1 to 3 each have a text that names the file. 7 stands for a code without a text of
        // its own: it gets a general message, no file name and another body attribute.
        int Result;
        const char* Text;
        uint8_t Body;
    } cases[] = {
        {1, "Unable to create output file D:\\X.TXT", 0x0F},
        {2, "Error while writing output to D:\\X.TXT", 0x0F},
        {3, "Unable to close output file D:\\X.TXT", 0x0F},
        {7, "Unknown write error", 0x70},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        HeadlessStart("");
        FillPattern();
        ScreenCopy before = TakeScreen();
        EXPECT_TRUE(RunUntilKeysEnd([&] { ReportSaveResult(c.Result, "D:\\X.TXT"); }));
        EXPECT_TRUE(ScreenShows(c.Text)) << ScreenDump();
        // The box is 6 columns wider than its text, and the text starts 2 columns in. "Unknown
        // write error" has 19 characters, so the frame starts at (80 - 19 - 6) / 2 = 27 and the
        // text at 29.
        EXPECT_EQ(ScreenAttr(11, (80 - static_cast<int>(strlen(c.Text)) - 6) / 2 + 2), c.Body);
        EXPECT_EQ(ScreenAttr(10, (80 - static_cast<int>(strlen(c.Text)) - 6) / 2), 0x0F);
        // A key closes the box and gives the screen back.
        CloseTopWindow();
        // NewScript and not HeadlessStart, because the pattern must stay on the screen for the
        // comparison with the earlier copy.
        NewScript("~x");
        ReportSaveResult(c.Result, "D:\\X.TXT");
        EXPECT_EQ(ScreenDiff(before), "");
        EXPECT_EQ(HeadlessKeysLeft(), 0);
    }
    HeadlessStart("");
    ReportSaveResult(0, "D:\\X.TXT"); // nothing to say, no key read
}

TEST_F(ShellFiles, ErrorBoxPlacement) {
    // Right is Left plus the text length plus 6, with the length taken as at least 10: for 19
    // characters 27 + 25 = 52, for 3 characters 32 + 16 = 48.
    const struct {
        int Length, Left, Right;
    } cases[] = {
        {3, 32, 48},  // at least 10 wide: (80 - 16) / 2
        {19, 27, 52}, // " Insufficient memory"
        {72, 1, 79},  // the widest that fits
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Length);
        std::string text(c.Length, 'm');
        HeadlessStart("");
        FillPattern();
        EXPECT_TRUE(RunUntilKeysEnd([&] { EditorErrorBox(10, text, 0x70, 0x0F); }));
        EXPECT_EQ(ScreenChar(10, c.Left), 0xDA);
        EXPECT_EQ(ScreenChar(13, c.Right), 0xD9);
        EXPECT_EQ(ScreenBytes(11, c.Left + 2, c.Length), text);
        EXPECT_EQ(ScreenAttr(11, c.Left + 2), 0x70);
        EXPECT_EQ(ScreenAttr(10, c.Left), 0x0F);
        EXPECT_NE(Row(10).find(" ERROR "), std::string::npos);
        EXPECT_EQ(CursorKind, CursorHidden);
        // RunUntilKeysEnd leaves the box open, so it is closed here before the next case counts on
        // a clean start.
        while (OpenWindowCount() > 0)
            CloseTopWindow();
    }
}

TEST_F(ShellFiles, ErrorBoxTooWideForTheScreenUsesTwoLines) {
    // 112 characters in all: 76 go on the first line, columns 3 to 78, and the other 36 on the
    // second.
    std::string text =
        "Illegal file name D:\\" + std::string(60, 'A') + "\\" + std::string(30, 'B');
    EXPECT_TRUE(RunUntilKeysEnd([&] { EditorErrorBox(10, text, 0x0F, 0x0F); }));
    EXPECT_EQ(ScreenChar(10, 1), 0xDA);
    EXPECT_EQ(ScreenChar(13, 80), 0xD9);
    EXPECT_EQ(ScreenBytes(11, 3, 76), text.substr(0, 76));
    EXPECT_EQ(ScreenBytes(12, 3, static_cast<int>(text.size()) - 76), text.substr(76));
    while (OpenWindowCount() > 0)
        CloseTopWindow();

    // Longer than two lines: the start, then "..." and the end.
    std::string longer =
        "Illegal file name " + std::string(100, 'C') + std::string(80, 'D') + "END";
    EXPECT_TRUE(RunUntilKeysEnd([&] { EditorErrorBox(10, longer, 0x0F, 0x0F); }));
    // 201 characters do not fit in two lines of 76. The first 76 stay, and the second line is
    // three dots and the last 73, so 52 characters in the middle are dropped and the end of the
    // name stays readable.
    EXPECT_EQ(ScreenBytes(11, 3, 76), longer.substr(0, 76));
    EXPECT_EQ(ScreenBytes(12, 3, 76), "..." + longer.substr(longer.size() - 73));
    // The right side of the frame is still in column 80, so the cut line did not run over it.
    EXPECT_EQ(ScreenChar(12, 80), 0xB3);
}

TEST_F(ShellFiles, F4WithAnEmptyAnswerKeepsTheText) {
    MakeFile("A.TXT", "text");
    EditUntilWait("A.TXT", "x<F4>N");
    EXPECT_EQ(ScreenBytes(1, 1, 25), "Enter file name to edit: ");
    EndCutVisit();
    // N refuses the save and Enter gives no name. Both x and y are in the saved file, so neither
    // the refusal nor the empty answer lost the first change.
    EXPECT_EQ(Edit("A.TXT", "x<F4>N<Enter>y<F10>Y<Enter>"), "A.TXT");
    EXPECT_EQ(ReadFile("A.TXT"), "xytext\x1A");
}

TEST_F(ShellFiles, F4AndF3OpenAnotherFile) {
    MakeFile("A.TXT", "aaa");
    MakeFile("B.TXT", "bbb");
    // F4: the save question first, then the typed name.
    EXPECT_EQ(Edit("A.TXT", "x<F4>Yb.txt<Enter>y<F10>Y<Enter>"), "B.TXT");
    EXPECT_EQ(ReadFile("A.TXT"), "xaaa\x1A");
    EXPECT_EQ(ReadFile("B.TXT"), "ybbb\x1A");
    // F3: the second entry of the listing, B.TXT, opened under the picked name.
    MakeFile("B.TXT", "bbb");
    // The backups made by the F4 part would be listed too and shift the entries, and a single Down
    // would no longer be sure to reach B.TXT.
    std::filesystem::remove(HostPath("A.BAK"));
    std::filesystem::remove(HostPath("B.BAK"));
    // The name picked with F3 keeps the blanks of its 12-column field: B.TXT has 5 characters and
    // 7 blanks. LONGNA~4.TXT in the last test fills the field and has none.
    EXPECT_EQ(Edit("A.TXT", "<F3><Down><Enter>z<F10>Y<Enter>"), "D:\\B.TXT       ");
    EXPECT_EQ(ReadFile("B.TXT"), "zbbb\x1A");
    // F3 left with Esc changes nothing.
    EXPECT_EQ(Edit("A.TXT", "q<F3><Esc><F10>Y<Enter>"), "A.TXT");
    EXPECT_EQ(ReadFile("A.TXT"), "qxaaa\x1A");
}

TEST_F(ShellFiles, TooLargeFileEndsTheVisit) {
    // The two sizes stand on either side of the limit: exactly EditorTextRoom bytes load, one more
    // is refused.
    MakeFile("FITS.TXT", std::string(EditorTextRoom, 'f'));
    MakeFile("BIG.TXT", std::string(EditorTextRoom + 1, 'b'));
    EXPECT_EQ(Edit("FITS.TXT", "<F10><Enter>"), "FITS.TXT");

    EditUntilWait("BIG.TXT", "");
    EXPECT_TRUE(ScreenShows("Insufficient text buffer size")) << ScreenDump();
    EndCutVisit();
    // The empty name is how EditFile tells its caller that the visit failed. The x only closes the
    // box.
    EXPECT_EQ(Edit("BIG.TXT", "~x"), "");
    // Also when the file is switched to with F4 or F3.
    EXPECT_EQ(Edit("FITS.TXT", "<F4>big.txt<Enter>~x"), "");
    // BIG.TXT comes before FITS.TXT in the listing, so Enter picks it without moving the bar.
    EXPECT_EQ(Edit("FITS.TXT", "<F3><Enter>~x"), "");
    EXPECT_EQ(Editor.Text, nullptr) << "released";
    EXPECT_EQ(ReadFile("BIG.TXT").size(), size_t(EditorTextRoom + 1));
}

TEST_F(ShellFiles, NoMemoryForTheTextBuffer) {
    // One byte less than the text buffer needs, so taking the buffer is what fails.
    DosSetLargestFreeBlock(EditorBufferSize - 1);
    EditUntilWait("A.TXT", "");
    EXPECT_TRUE(ScreenShows(" Insufficient heap space for text buffer ")) << ScreenDump();
    EndCutVisit();
    EXPECT_EQ(Edit("A.TXT", "~x"), "");
}

// A new name in an existing directory is accepted silently, but one in a missing directory is
// reported at the start of the visit and not first at a save. In neither case may the test of the
// name leave a file behind.
TEST_F(ShellFiles, NameOfNoFileIsTestedAndNotLeftBehind) {
    EXPECT_EQ(Edit("NEW.TXT", "<F10><Enter>"), "NEW.TXT");
    EXPECT_FALSE(HostExists("NEW.TXT"));

    EditUntilWait("D:\\NODIR\\X.TXT", "");
    EXPECT_TRUE(ScreenShows("Illegal file name D:\\NODIR\\X.TXT")) << ScreenDump();
    EndCutVisit();
    // Editing then goes on with the empty text.
    EXPECT_EQ(Edit("D:\\NODIR\\X.TXT", "~xabc<F10>N<Enter>"), "D:\\NODIR\\X.TXT");
    EXPECT_FALSE(HostExists("NODIR"));
}

TEST_F(ShellFiles, SomethingThereThatCannotBeReadIsLeftAlone) {
    std::filesystem::create_directory(HostPath("SUB"));
    // Opening a pipe for reading normally waits for a writer, and there is none here, so an editor
    // that simply opened it would hang the test.
    ASSERT_EQ(mkfifo(HostPath("PIPE").c_str(), 0644), 0);
    for (const char* name : {"SUB", "PIPE"}) {
        SCOPED_TRACE(name);
        EditUntilWait(name, "");
        EXPECT_TRUE(ScreenShows(std::string("Unable to open D:\\") + name)) << ScreenDump();
        EXPECT_FALSE(ScreenShows("Illegal file name"));
        EndCutVisit();
        // The x closes the box and is not typed, so the text stays unchanged and F10 leads
        // straight to the exit question.
        EXPECT_EQ(Edit(name, "~x<F10><Enter>"), name);
    }
    EXPECT_TRUE(std::filesystem::is_directory(HostPath("SUB")));
    EXPECT_TRUE(std::filesystem::is_fifo(HostPath("PIPE")));
}

TEST_F(ShellFiles, ScreenCursorAndAttributeComeBack) {
    MakeFile("A.TXT", "text");
    MakeFile("BIG.TXT", std::string(EditorTextRoom + 1, 'b'));
    // One way out for each kind of visit: a normal one with the help window, one that ends while
    // loading, one with an illegal name, and one that has used the drive menu.
    const struct {
        const char *Name, *Keys;
    } cases[] = {
        {"A.TXT", "x<F1>~k<F9><F10>N<Enter>"},
        {"BIG.TXT", "~x"},
        {"D:\\NODIR\\X", "~x<F10><Enter>"},
        {"A.TXT", "<Alt-D>O<Esc><F4><Enter><F10><Enter>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Keys);
        HeadlessStart("");
        FillPattern();
        GotoRowCol(7, 9);
        BlockCursor();
        // An attribute, a work area and a cursor shape set apart from the editor's own, so that
        // values it merely left behind would be noticed.
        TextAttr = 0x1E;
        SetWorkArea(2, 3, 70, 20);
        GotoRowCol(7, 9);
        ScreenCopy before = TakeScreen();
        // Edit starts its script through NewScript, so the pattern and the cursor set above are
        // still there when the visit begins.
        Edit(c.Name, c.Keys);
        EXPECT_EQ(ScreenDiff(before), "");
        EXPECT_EQ(CursorRow, 7);
        EXPECT_EQ(CursorCol, 9);
        EXPECT_EQ(CursorKind, CursorBlock);
        EXPECT_EQ(TextAttr, 0x1E);
        EXPECT_EQ(WorkLeft, 2);
        EXPECT_EQ(WorkBottom, 20);
        EXPECT_EQ(DriveMenu, 0);
    }
}

TEST_F(ShellFiles, PopUpsWithoutMemoryAskInPlace) {
    // The buffer is taken before memory is cut to 10 bytes, or there would be no editor to ask
    // about. Length is set by hand so that byte 3 lies inside the text.
    ASSERT_EQ(InitEditor(), EditorInitOk);
    Editor.Length = 10;
    DosSetLargestFreeBlock(10);
    HeadlessStart("n");
    EXPECT_FALSE(AskExitEditor(false));
    EXPECT_EQ(ScreenBytes(6, 9, 26), " Exit from Editor?    [Y] ");
    EXPECT_EQ(ScreenChar(5, 8), ' ') << "no frame";
    HeadlessStart("3<Enter>");
    GoToByteNumber();
    // The question could open no window, yet its answer still moves the cursor.
    EXPECT_EQ(Editor.Cursor, 3);
    EXPECT_EQ(ScreenBytes(11, 22, 14), "Enter byte #: ");
    EXPECT_EQ(OpenWindowCount(), 0);
    EXPECT_EQ(HeadlessKeysLeft(), 0);
}

TEST_F(ShellFiles, ScreenThatCannotBeSavedLeavesTheNameAlone) {
    // Too little even for the copy of the screen, so the visit fails before it begins. Unlike the
    // failure to get a text buffer, this one leaves the caller's name as it was.
    DosSetLargestFreeBlock(100);
    NewScript("~x");
    std::string name = "A.TXT";
    EditFile(name);
    EXPECT_EQ(name, "A.TXT");
    EXPECT_EQ(HeadlessKeysLeft(), 0);
    // The box could not open either: its text is written in place.
    EXPECT_EQ(ScreenBytes(11, 29, 19), "Insufficient memory");
    EXPECT_EQ(ScreenAttr(11, 29), 0x70);
    EXPECT_EQ(OpenWindowCount(), 0);
}

TEST_F(ShellFiles, F3AfterAnEraseOpensTheFileItsNameWasListedFor) {
    for (int n = 1; n <= 5; n++)
        MakeFile("longname" + std::to_string(n) + ".txt", "text " + std::to_string(n));
    MakeFile("A.TXT", "aaa");
    // The listing: A.TXT, then LONGNA~1.TXT to LONGNA~5.TXT. The first long
    // name is erased, then the bar goes to LONGNA~4.TXT.
    EXPECT_EQ(Edit("A.TXT", "<F3><Down><Alt-E>y<Down><Down><Down><Enter>z<F10>Y<Enter>"),
              "D:\\LONGNA~4.TXT");
    EXPECT_FALSE(HostExists("longname1.txt"));
    // Were the short names given out anew after the erase, LONGNA~4 would mean longname5.txt. The
    // z in the fourth file and the untouched fifth show that the listed name kept its file.
    EXPECT_EQ(ReadFile("longname4.txt"), "ztext 4\x1A");
    EXPECT_EQ(ReadFile("longname5.txt"), "text 5");
}

} // namespace

// A UTF-8 file: row 25 counts its characters without a CP437 form at load;
// a save that would replace one asks first, and Enter or Esc (N) saves
// nothing; Y saves the changed line from the text and the rest as it was.
TEST_F(ShellFiles, AUtf8FileAsksBeforeASaveReplacesACharacter) {
    const std::string file = "Price: 5\xE2\x82\xAC\ncaf\xC3\xA9\n";
    MakeFile("euro-notes.txt", file);
    EditUntilWait("EURO-N~1.TXT", "");
    EXPECT_EQ(
        Row(25),
        PadTo80("UTF-8 file: 1 character has no CP437 form, shown as \"?\" or its plain form"));
    EndCutVisit();
    // The euro sign is in the changed stretch.
    const std::string change = "<End><BS><BS>6";
    EditUntilWait("EURO-N~1.TXT", change + "<F2>");
    EXPECT_EQ(Row(25).substr(0, 73),
              "1 character without a CP437 form will be saved as shown. Save? (Y/N) [N] ");
    EndCutVisit();
    EXPECT_EQ(Edit("EURO-N~1.TXT", change + "<F2><Esc><F2><Enter><F10>n<Enter>"), "EURO-N~1.TXT");
    EXPECT_EQ(ReadFile("euro-notes.txt"), file);
    EXPECT_EQ(Edit("EURO-N~1.TXT", change + "<F2>y<F10><Enter>"), "EURO-N~1.TXT");
    EXPECT_EQ(ReadFile("euro-notes.txt"), "Price: 6\ncaf\xC3\xA9\n");
    // A change away from it asks nothing.
    MakeFile("euro-notes.txt", file);
    EXPECT_EQ(Edit("EURO-N~1.TXT", "<Down>x<F2><F10><Enter>"), "EURO-N~1.TXT");
    EXPECT_EQ(ReadFile("euro-notes.txt"), "Price: 5\xE2\x82\xAC\nxcaf\xC3\xA9\n");
}
