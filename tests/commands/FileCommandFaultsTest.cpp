// The File command under faults: a full disk (a file-size limit) while a new,
// an overwritten and an appended file is written, a read-only file, a
// read-only directory (as an unprivileged user) and a file that vanishes
// while the append question waits. Each is reported, and no text that was in
// a file before is lost.
#include "commands/OutputCommands.h"
#include "output/PuzzleText.h"
#include "platform/screen/Headless.h"
#include "support/FaultSupport.h"
#include "support/OutputFixture.h"
#include "ui/Windows.h"
#include <sys/stat.h>

namespace {

class FileCommandFaults : public FileCommandFixture {
  protected:
    std::string Old = "the old puzzle\r\nkept\r\n";
};

TEST_F(FileCommandFaults, FullDiskWhileOverwritingKeepsTheOldText) {
    Drive.Write("OLD.TXT", Old);
    {
        FileSizeLimit full(10);
        RunUntilWait("d:\\old.txt<Enter>OY");
    }
    EXPECT_TRUE(
        ScreenShows(" Error writing D:\\OLD.TXT: disk full or write error (DOS error 101) "))
        << ScreenDump();
    EXPECT_EQ(Drive.Read("OLD.TXT"), Old);
    EXPECT_FALSE(Drive.Exists("OLD.$$$"));
    // With room enough the same overwrite replaces the text.
    HeadlessStart("d:\\old.txt<Enter>OY<Wait 100000><F10><Enter>");
    FileCommand();
    std::string text = Puzzle(true);
    EXPECT_EQ(Drive.Read("OLD.TXT"), text);
    EXPECT_FALSE(Drive.Exists("OLD.$$$"));
}

TEST_F(FileCommandFaults, OverwriteLeavesOtherFilesOfTheWorkNameAlone) {
    const struct {
        const char* Typed;
        const char* Target;
        const char* Neighbour;
    } cases[] = {
        {"d:\\old.txt", "OLD.TXT", "OLD.$$$"}, // a file of the first work name stays
        {"d:\\old.$$$", "OLD.$$$", "OLD.$$0"}, // a target that is itself a work name
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Target);
        Drive.Write(c.Target, Old);
        Drive.Write(c.Neighbour, "neighbour");
        HeadlessStart(std::string(c.Typed) + "<Enter>OY<Wait 100000><F10><Enter>");
        FileCommand();
        EXPECT_EQ(Drive.Read(c.Target), Puzzle(true)) << ScreenDump();
        EXPECT_EQ(Drive.Read(c.Neighbour), "neighbour");
        std::filesystem::remove(Drive.Path(c.Target));
        std::filesystem::remove(Drive.Path(c.Neighbour));
    }
}

TEST_F(FileCommandFaults, FullDiskWhileAppendingKeepsTheOldText) {
    Drive.Write("OLD.TXT", Old);
    {
        FileSizeLimit full(static_cast<long>(Old.size()) + 30);
        RunUntilWait("d:\\old.txt<Enter>AY");
    }
    EXPECT_TRUE(
        ScreenShows(" Error writing D:\\OLD.TXT: disk full or write error (DOS error 101) "))
        << ScreenDump();
    std::string now = Drive.Read("OLD.TXT");
    EXPECT_EQ(now.substr(0, Old.size()), Old);
    EXPECT_LE(now.size(), Old.size() + 30);
}

TEST_F(FileCommandFaults, ReadOnlyFileIsReportedAndUntouched) {
    Drive.Write("RO.TXT", Old);
    chmod(Drive.Path("RO.TXT").c_str(), 0444);
    RunUntilWait("d:\\ro.txt<Enter>Y");
    EXPECT_TRUE(ScreenShows(" Cannot create D:\\RO.TXT: ")) << ScreenDump();
    EXPECT_EQ(Drive.Read("RO.TXT"), Old);
}

TEST_F(FileCommandFaults, FileThatVanishesBeforeTheAppendIsReported) {
    Drive.Write("GONE.TXT", Old);
    HeadlessStart("d:\\gone.txt<Enter>AY");
    // The file goes while the append question waits for its answer ("A", key 12).
    BeforeKey(12, [&] { std::filesystem::remove(Drive.Path("GONE.TXT")); });
    EXPECT_THROW(FileCommand(), KeyScriptEnded);
    EXPECT_TRUE(ScreenShows(" Cannot open D:\\GONE.TXT: ")) << ScreenDump();
    EXPECT_FALSE(Drive.Exists("GONE.TXT"));
}

TEST_F(FileCommandFaults, ReadOnlyDirectoryIsReported) {
    std::filesystem::create_directory(Drive.Path("RO"));
    Drive.Write("RO/OLD.TXT", Old);
    chmod(Drive.Host.c_str(), 0755);
    chmod(Drive.Path("RO").c_str(), 0555);
    std::string outcome = AsUnprivilegedUser([&]() -> std::string {
        HeadlessStart("d:\\ro\\new.txt<Enter>N");
        try {
            FileCommand();
            return "the command ended without a report";
        } catch (const KeyScriptEnded&) {}
        if (!ScreenShows(" Cannot create D:\\RO\\NEW.TXT: access denied (DOS error 5) "))
            return "no report: " + ScreenDump();
        return "";
    });
    if (outcome.rfind("skip:", 0) == 0) GTEST_SKIP() << outcome;
    EXPECT_EQ(outcome, "");
    EXPECT_FALSE(Drive.Exists("RO/NEW.TXT"));
    EXPECT_EQ(Drive.Read("RO/OLD.TXT"), Old);
}

} // namespace
