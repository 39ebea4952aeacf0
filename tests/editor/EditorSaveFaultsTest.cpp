// The editor's save under faults the other tests do not reach: a read-only
// directory (as an unprivileged user), a read-only file, and a file that
// vanishes while it is being edited. Each save is reported or goes through,
// and the old text survives in the file or its backup.
#include "EditorShellFixture.h"
#include "support/FaultSupport.h"
#include <filesystem>
#include <sys/stat.h>

namespace {

class EditorSaveFaults : public EditorShellTest {};

TEST_F(EditorSaveFaults, ReadOnlyDirectoryIsReportedAndTheFileKeptUnlessABackupMayBeWritten) {
    std::filesystem::create_directory(HostPath("RO"));
    MakeFile("RO/A.TXT", "text");
    chmod(Root.c_str(), 0755);
    chmod(HostPath("RO/A.TXT").c_str(), 0666); // the file itself may be written
    chmod(HostPath("RO").c_str(), 0555);
    std::string outcome = AsUnprivilegedUser([&]() -> std::string {
        EditUntilWait("d:\\ro\\a.txt", "x<F2>");
        if (!ScreenShows("Unable to create output file D:\\RO\\A.TXT"))
            return "no report: " + ScreenDump();
        if (!EditorModified(Editor)) return "the text no longer counts as modified";
        return "";
    });
    if (outcome.rfind("skip:", 0) == 0) GTEST_SKIP() << outcome;
    EXPECT_EQ(outcome, "");
    EXPECT_EQ(ReadFile("RO/A.TXT"), "text");
    EXPECT_FALSE(HostExists("RO/A.BAK"));

    // With a backup there that may be written, the save goes on in place.
    chmod(HostPath("RO").c_str(), 0755);
    MakeFile("RO/A.BAK", "older");
    chmod(HostPath("RO/A.BAK").c_str(), 0666);
    chmod(HostPath("RO").c_str(), 0555);
    outcome = AsUnprivilegedUser([&]() -> std::string {
        EditUntilWait("d:\\ro\\a.txt", "x<F2>");
        return EditorModified(Editor) ? "not saved: " + ScreenDump() : "";
    });
    EXPECT_EQ(outcome, "");
    EXPECT_EQ(ReadFile("RO/A.TXT"), "xtext\x1A");
    EXPECT_EQ(ReadFile("RO/A.BAK"), "text");
}

TEST_F(EditorSaveFaults, AHardLinkedFileKeepsItsLinksAndItsBackupTheOldText) {
    MakeFile("A.TXT", "text");
    ASSERT_EQ(link(HostPath("A.TXT").c_str(), HostPath("OTHER.TXT").c_str()), 0);
    EXPECT_EQ(Edit("a.txt", "x<F2>y<F2><F10><Enter>"), "a.txt");
    EXPECT_EQ(ReadFile("OTHER.TXT"), "xytext\x1A") << "the other name shows the saved text";
    EXPECT_EQ(ReadFile("A.BAK"), "xtext\x1A");
    struct stat info {};
    ASSERT_EQ(stat(HostPath("A.TXT").c_str(), &info), 0);
    EXPECT_EQ(info.st_nlink, 2u);
}

TEST_F(EditorSaveFaults, AnotherUsersFileKeepsItsOwner) {
    std::filesystem::create_directory(HostPath("SHARED"));
    MakeFile("SHARED/A.TXT", "text");
    chmod(Root.c_str(), 0755);
    chmod(HostPath("SHARED").c_str(), 0777);
    chmod(HostPath("SHARED/A.TXT").c_str(), 0666);
    std::string outcome = AsUnprivilegedUser([&]() -> std::string {
        EditUntilWait("d:\\shared\\a.txt", "x<F2>");
        if (EditorModified(Editor)) return "not saved: " + ScreenDump();
        return "";
    });
    if (outcome.rfind("skip:", 0) == 0) GTEST_SKIP() << outcome;
    EXPECT_EQ(outcome, "");
    EXPECT_EQ(ReadFile("SHARED/A.TXT"), "xtext\x1A");
    EXPECT_EQ(ReadFile("SHARED/A.BAK"), "text");
    struct stat info {};
    ASSERT_EQ(stat(HostPath("SHARED/A.TXT").c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 0u) << "the file is still its owner's";
}

TEST_F(EditorSaveFaults, ReadOnlyFileIsReportedAndKept) {
    MakeFile("A.TXT", "text");
    chmod(HostPath("A.TXT").c_str(), 0444);
    EditUntilWait("a.txt", "x<F2>");
    EXPECT_TRUE(ScreenShows("Unable to create output file D:\\A.TXT")) << ScreenDump();
    EXPECT_TRUE(EditorModified(Editor));
    EXPECT_EQ(ReadFile("A.TXT"), "text");
    EXPECT_FALSE(HostExists("A.BAK"));
}

TEST_F(EditorSaveFaults, FileThatVanishedIsSavedAnew) {
    MakeFile("A.TXT", "text");
    MakeFile("A.BAK", "older");
    NewScript("x<F2>~<F10><Enter>");
    // The file goes while the editor runs, before F2 (key 1) is read.
    BeforeKey(1, [&] { std::filesystem::remove(HostPath("A.TXT")); });
    std::string name = "a.txt";
    EditFile(name);
    EXPECT_EQ(HeadlessKeysLeft(), 0) << ScreenDump();
    EXPECT_EQ(ReadFile("A.TXT"), "xtext\x1A");
    EXPECT_EQ(ReadFile("A.BAK"), "older") << "no backup of a file that is not there";
}

} // namespace
