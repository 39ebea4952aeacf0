// skelvn-batch's output file: written through links (dangling ones too) with
// the old file's mode kept, and every refusal naming what is wrong with the
// name, with nothing left behind.
#include "batch/OutputFile.h"
#include "support/HostFiles.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The tests here write to real paths in a scratch directory, then check both the returned problem
// text and what is on disk afterwards. The refusal test loops over bad paths, compares each whole
// message, and then makes sure that the old content and the number of directory entries are
// unchanged. The link test writes once through a link to an existing file and once through a link
// whose target is absent, and then inspects links, contents and mode.
TEST(OutputFile, RefusalsSayWhatIsWrong) {
    ScratchDirectory dir;
    std::filesystem::create_directory(dir.Path("sub"));
    dir.Write("ro.txt", "old");
    chmod(dir.Path("ro.txt").c_str(), 0444);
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
    // Only sub and ro.txt were created above, so a third entry could only come from one of the
    // refused writes.
    std::size_t entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.Host)) {
        (void)e;
        entries++;
    }
    EXPECT_EQ(entries, 2u) << "a work file was left behind";
}

TEST(OutputFile, LinksAreFollowedAndTheModeKept) {
    ScratchDirectory dir;
    dir.Write("target.txt", "old");
    chmod(dir.Path("target.txt").c_str(), 0640);
    // Both link texts are relative, so they resolve against the scratch directory that holds the
    // links, not the working directory.
    ASSERT_EQ(symlink("target.txt", dir.Path("link.txt").c_str()), 0);
    ASSERT_EQ(symlink("made.txt", dir.Path("dangling.txt").c_str()), 0);
    std::string problem;
    ASSERT_TRUE(WriteOutputFile(dir.Path("link.txt"), "through", problem)) << problem;
    ASSERT_TRUE(WriteOutputFile(dir.Path("dangling.txt"), "made", problem)) << problem;
    EXPECT_TRUE(std::filesystem::is_symlink(dir.Path("link.txt")));
    EXPECT_TRUE(std::filesystem::is_symlink(dir.Path("dangling.txt")));
    EXPECT_EQ(dir.Read("target.txt"), "through");
    EXPECT_EQ(dir.Read("made.txt"), "made");
    struct stat info;
    ASSERT_EQ(stat(dir.Path("target.txt").c_str(), &info), 0);
    // The mask drops the file type bits of st_mode and leaves the permission bits to compare.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    // A different spelling of one path must still match, while a missing file does not even match
    // itself.
    EXPECT_TRUE(SameHostFile(dir.Path("link.txt"), dir.Path("./target.txt")));
    EXPECT_FALSE(SameHostFile(dir.Path("made.txt"), dir.Path("target.txt")));
    EXPECT_FALSE(SameHostFile(dir.Path("absent.txt"), dir.Path("absent.txt")));
}

} // namespace
