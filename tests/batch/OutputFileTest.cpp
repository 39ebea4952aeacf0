// skelvn-batch's output file: written through links (dangling ones too) with
// the old file's mode kept, a writable file in a closed directory written in
// place, and every refusal naming what is wrong with the name, with nothing
// left behind.
#include "batch/OutputFile.h"
#include "batch/OutputSeries.h"
#include "support/FaultSupport.h"
#include "support/HostFiles.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

TEST(OutputFile, RefusalsSayWhatIsWrong) {
    ScratchDirectory dir;
    std::filesystem::create_directory(dir.Path("sub"));
    dir.Write("ro.txt", "old");
    chmod(dir.Path("ro.txt").c_str(), 0444);
    // A missing directory gives the same message with or without a file name after it; a trailing
    // slash on an existing one has a message of its own.
    struct {
        std::string Path;
        std::string Problem; // after "<path>: cannot write: "
    } cases[] = {
        {dir.Path("nodir/"), "the directory " + dir.Path("nodir") + " does not exist"},
        {dir.Path("nodir/x.txt"), "the directory " + dir.Path("nodir") + " does not exist"},
        {dir.Path("sub/"), "names a directory, not a file"},
        {dir.Path("sub"), "is a directory"},
        {dir.Path("ro.txt"), "the file is read-only"},
        {"/proc/self/status", "the file is read-only"},
    };
    for (auto& c : cases) {
        std::string problem;
        EXPECT_FALSE(WriteOutputFile(c.Path, "new", problem)) << c.Path;
        EXPECT_EQ(problem, c.Path + ": cannot write: " + c.Problem);
    }
    EXPECT_EQ(dir.Read("ro.txt"), "old");
    // Only "sub" and "ro.txt" may be there after six refusals; the iterator does not go into
    // subdirectories.
    std::size_t entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.Host)) {
        (void)e;
        entries++;
    }
    EXPECT_EQ(entries, 2u) << "a work file was left behind";
}

TEST(OutputFile, AClosedDirectoryTakesAWritableFileInPlaceAndSaysWhyANewOneFails) {
    // As an unprivileged user: the super-user makes files in any directory.
    ScratchDirectory dir;
    std::filesystem::create_directory(dir.Path("shut"));
    dir.Write("shut/open.txt", "old");
    // The other user must be able to pass through the scratch directory to reach "shut", and 0666
    // then lets that user write the file itself.
    chmod(dir.Host.c_str(), 0755);
    chmod(dir.Path("shut/open.txt").c_str(), 0666);
    // Closed last, after the file has been made in it: 0555 allows entering and listing but no new
    // names.
    chmod(dir.Path("shut").c_str(), 0555);
    std::string outcome = AsUnprivilegedUser([&]() -> std::string {
        std::string problem;
        // The outcome is one string, so each step that goes wrong returns something other than the
        // message expected below; a failure here would name open.txt instead of new.txt.
        if (!WriteOutputFile(dir.Path("shut/open.txt"), "new", problem)) return problem;
        if (WriteOutputFile(dir.Path("shut/new.txt"), "new", problem)) return "a new file was made";
        return problem;
    });
    if (outcome.rfind("skip:", 0) == 0) GTEST_SKIP() << outcome;
    EXPECT_EQ(outcome, dir.Path("shut/new.txt") +
                           ": cannot write: no file can be made in the "
                           "directory " +
                           dir.Path("shut") + ": Permission denied");
    EXPECT_EQ(dir.Read("shut/open.txt"), "new");
    // Only open.txt: neither the new file nor a work file was left.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path("shut")),
                            std::filesystem::directory_iterator()),
              1);
}

TEST(OutputFile, LinksAreFollowedAndTheModeKept) {
    ScratchDirectory dir;
    dir.Write("target.txt", "old");
    chmod(dir.Path("target.txt").c_str(), 0640);
    // Both link targets are relative, so they must be resolved from the link's own directory and
    // not from the working directory.
    ASSERT_EQ(symlink("target.txt", dir.Path("link.txt").c_str()), 0);
    ASSERT_EQ(symlink("made.txt", dir.Path("dangling.txt").c_str()), 0);
    std::string problem;
    ASSERT_TRUE(WriteOutputFile(dir.Path("link.txt"), "through", problem)) << problem;
    ASSERT_TRUE(WriteOutputFile(dir.Path("dangling.txt"), "made", problem)) << problem;
    // Renaming a new file onto the link's name would replace the link with a plain file; the write
    // has to go to its target.
    EXPECT_TRUE(std::filesystem::is_symlink(dir.Path("link.txt")));
    EXPECT_TRUE(std::filesystem::is_symlink(dir.Path("dangling.txt")));
    EXPECT_EQ(dir.Read("target.txt"), "through");
    EXPECT_EQ(dir.Read("made.txt"), "made");
    struct stat info;
    ASSERT_EQ(stat(dir.Path("target.txt").c_str(), &info), 0);
    // The mask drops the file type bits that st_mode also carries, leaving the permissions to
    // compare.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_TRUE(SameHostFile(dir.Path("link.txt"), dir.Path("./target.txt")));
    EXPECT_FALSE(SameHostFile(dir.Path("made.txt"), dir.Path("target.txt")));
    // A file that does not exist is not the same as any other, not even under the same name.
    EXPECT_FALSE(SameHostFile(dir.Path("absent.txt"), dir.Path("absent.txt")));
}

} // namespace

namespace {

// The names of a series of files, one a puzzle: a folder's numbered files,
// or the number put where the name holds %d with its width.
TEST(OutputSeries, NamesOfEachPuzzle) {
    ScratchDirectory dir;
    // Made for real, because the first case names it without a trailing slash and nothing in the
    // name itself tells it from a file.
    std::filesystem::create_directory(dir.Path("week"));
    struct {
        std::string Output;
        bool Series;
        int Number;
        std::string Name;
    } cases[] = {
        {dir.Path("week"), true, 7, dir.Path("week") + "/puzzle-007.ipuz"},
        {dir.Path("week") + "/", true, 1234, dir.Path("week") + "/puzzle-1234.ipuz"},
        {"day-%d.ipuz", true, 12, "day-12.ipuz"},
        {"day-%03d.ipuz", true, 5, "day-005.ipuz"},
        {"100%-%d.ipuz", true, 2, "100%-2.ipuz"},
        {"one.ipuz", false, 0, ""},
        {"100%.ipuz", false, 0, ""},
        {"", false, 0, ""},
    };
    // In a folder the number is padded to three digits but never cut: 7 gives 007 and 1234 stays
    // whole. A % that does not begin a number's place is kept as it is, so "100%-%d.ipuz" with 2
    // gives "100%-2.ipuz".
    for (const auto& c : cases) {
        EXPECT_EQ(OutputIsSeries(c.Output), c.Series) << c.Output;
        // A name is asked for only when the output is a series; the other cases leave Number and
        // Name unused.
        if (c.Series) {
            EXPECT_EQ(SeriesFileName(c.Output, c.Number, "ipuz"), c.Name) << c.Output;
        }
    }
}

} // namespace
