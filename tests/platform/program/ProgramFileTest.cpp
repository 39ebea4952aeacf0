// The program-file rewrite, tried on copies of this test program: the block's
// offset found from the running program, the copy that replaces the original
// only after every write, and the refusals that leave the original untouched.
#include "platform/program/ProgramFile.h"
#include "platform/dos/Dos.h"
#include "support/HostFiles.h"
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

// Initialised data of this program, as the settings record is of the real one.
__attribute__((used)) unsigned char ProbeBlock[24] = {'P',  'r',  'o',  'b',  'e', 0x01, 0x02, 0x03,
                                                      0xFA, 0xB3, 0x20, 0xDB, 'e', 'n',  'd'};
// Without an initialiser this array takes up memory but no bytes in the program file, so it has no
// offset there.
__attribute__((used)) unsigned char ZeroBlock[64];

namespace {

// A set makes the comparison independent of the order of the directory. If the directory cannot be
// opened the loop ends at once and the result is empty.
std::set<std::string> Entries(const std::string& dir) {
    std::set<std::string> names;
    DIR* d = opendir(dir.c_str());
    while (dirent* e = d ? readdir(d) : nullptr) {
        std::string n = e->d_name;
        if (n != "." && n != "..") names.insert(n);
    }
    if (d) closedir(d);
    return names;
}

// Each test works on a copy of the running program in a directory of its own, so offsets found in
// memory also fit the copy, and a leftover file shows up in the listing.
class ProgramFileTest : public ::testing::Test {
  protected:
    std::string Dir, Prog, Original;
    unsigned char Saved[sizeof ProbeBlock];

    void SetUp() override {
        // mkdtemp writes the final name over the X's, so the pattern must be a writable array.
        char pattern[] = "/tmp/progfileXXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        Dir = pattern;
        Prog = Dir + "/prog";
        Original = ReadHostFile("/proc/self/exe");
        ASSERT_GT(Original.size(), 1000u);
        WriteHostFile(Prog, Original);
        // An unusual mode shows whether a rewrite carries the permissions over or falls back to
        // common ones.
        chmod(Prog.c_str(), 0751);
        // The tests change ProbeBlock in the running process, so its bytes are kept here and put
        // back in TearDown for the next test.
        std::memcpy(Saved, ProbeBlock, sizeof Saved);
    }
    void TearDown() override {
        // Drops a rewrite that a failed assertion may have left open, before its directory is
        // cleared.
        ProgramRewriteFinish(false);
        std::memcpy(ProbeBlock, Saved, sizeof Saved);
        // A test may have stopped while the directory was read-only, and then its entries could
        // not be deleted.
        chmod(Dir.c_str(), 0700);
        for (const std::string& n : Entries(Dir))
            unlink((Dir + "/" + n).c_str());
        rmdir(Dir.c_str());
    }
    void ExpectUntouched() {
        EXPECT_TRUE(ReadHostFile(Prog) == Original) << "the program file changed";
        EXPECT_EQ(Entries(Dir), std::set<std::string>{"prog"}) << "a copy was left behind";
    }
};

TEST_F(ProgramFileTest, BlockOffsetPointsAtItsBytesInTheFile) {
    long offset = -1;
    ASSERT_TRUE(ProgramDataOffset(ProbeBlock, sizeof ProbeBlock, offset));
    // Checked first, so that the comparison below cannot read past the end of the file's bytes.
    ASSERT_LE(offset + sizeof ProbeBlock, Original.size());
    EXPECT_EQ(std::memcmp(Original.data() + offset, ProbeBlock, sizeof ProbeBlock), 0);
}

TEST_F(ProgramFileTest, MemoryOutsideTheFileHasNoOffset) {
    long offset = -1;
    unsigned char onStack[8] = {};
    EXPECT_FALSE(ProgramDataOffset(onStack, sizeof onStack, offset));
    EXPECT_FALSE(ProgramDataOffset(ZeroBlock, sizeof ZeroBlock, offset)); // zero-filled, no bytes
}

TEST_F(ProgramFileTest, RewriteChangesOnlyTheBlockAndKeepsPermissions) {
    long offset = -1;
    ASSERT_TRUE(ProgramDataOffset(ProbeBlock, sizeof ProbeBlock, offset));
    // The first and the last of the 24 bytes change, so a write that is shifted or too short is
    // noticed at either end.
    ProbeBlock[0] = 'Q';
    ProbeBlock[23] = 0x7E;
    ASSERT_EQ(ProgramRewriteBeginHost(Prog), 0);
    EXPECT_TRUE(ProgramRewriteOpen());
    EXPECT_TRUE(ReadHostFile(Prog) == Original) << "the original changed before the rename";
    EXPECT_EQ(ProgramRewriteBlock(ProbeBlock, sizeof ProbeBlock), 0);
    EXPECT_EQ(ProgramRewriteFinish(true), 0);
    EXPECT_FALSE(ProgramRewriteOpen());

    std::string after = ReadHostFile(Prog);
    std::string expected = Original;
    std::memcpy(expected.data() + offset, ProbeBlock, sizeof ProbeBlock);
    EXPECT_TRUE(after == expected) << "bytes outside the block changed";
    struct stat st;
    ASSERT_EQ(stat(Prog.c_str(), &st), 0);
    // The mask drops the file type and leaves the permission bits.
    EXPECT_EQ(st.st_mode & 07777, 0751u);
    EXPECT_EQ(Entries(Dir), std::set<std::string>{"prog"});
}

TEST_F(ProgramFileTest, UnchangedBlockRewritesTheSameFile) {
    ASSERT_EQ(ProgramRewriteBeginHost(Prog), 0);
    EXPECT_EQ(ProgramRewriteBlock(ProbeBlock, sizeof ProbeBlock), 0);
    EXPECT_EQ(ProgramRewriteFinish(true), 0);
    ExpectUntouched();
}

TEST_F(ProgramFileTest, FailedOrDroppedRewriteLeavesTheOriginal) {
    // The changed byte makes the block differ from the file, so a rewrite that went through by
    // mistake would be seen.
    ProbeBlock[0] = 'Z';
    // Dropped on purpose.
    ASSERT_EQ(ProgramRewriteBeginHost(Prog), 0);
    EXPECT_EQ(ProgramRewriteBlock(ProbeBlock, sizeof ProbeBlock), 0);
    EXPECT_EQ(ProgramRewriteFinish(false), 0);
    ExpectUntouched();
    // A second block that cannot be written spoils the whole rewrite.
    unsigned char onStack[4] = {1, 2, 3, 4};
    ASSERT_EQ(ProgramRewriteBeginHost(Prog), 0);
    EXPECT_EQ(ProgramRewriteBlock(ProbeBlock, sizeof ProbeBlock), 0);
    EXPECT_EQ(ProgramRewriteBlock(onStack, sizeof onStack), ProgramFileBadFormat);
    // Finishing returns 0 even though nothing was replaced, so a caller learns of the failure only
    // from the result of ProgramRewriteBlock.
    EXPECT_EQ(ProgramRewriteFinish(true), 0);
    ExpectUntouched();
}

TEST_F(ProgramFileTest, RefusalsGiveDosErrorsAndTouchNothing) {
    // Renaming a copy over the file needs write permission on the directory only, so the file's
    // own read-only mode has to be checked separately.
    chmod(Prog.c_str(), 0555);
    EXPECT_EQ(ProgramRewriteBeginHost(Prog), DosAccessDenied) << "read-only file";
    EXPECT_FALSE(ProgramRewriteOpen());
    chmod(Prog.c_str(), 0751);
    Original = ReadHostFile(Prog);
    ExpectUntouched();

    // Now the file is writable but its directory is not, so no copy can be created beside it.
    chmod(Dir.c_str(), 0555);
    EXPECT_EQ(ProgramRewriteBeginHost(Prog), DosAccessDenied) << "read-only directory";
    chmod(Dir.c_str(), 0700);
    ExpectUntouched();

    // A missing file and a missing folder on the way to it give different DOS errors.
    EXPECT_EQ(ProgramRewriteBeginHost(Dir + "/absent"), DosFileNotFound);
    EXPECT_EQ(ProgramRewriteBeginHost(Dir + "/nodir/prog"), DosPathNotFound);
    EXPECT_EQ(ProgramRewriteBeginHost(""), DosFileNotFound);
    EXPECT_EQ(ProgramRewriteBegin(""), DosFileNotFound) << "the program's file not found";
    EXPECT_FALSE(ProgramRewriteOpen());
    EXPECT_EQ(ProgramRewriteBlock(ProbeBlock, sizeof ProbeBlock), 6) << "no rewrite open";
    ExpectUntouched();
}

TEST_F(ProgramFileTest, AnotherProgramIsNotPatched) {
    std::string other = Dir + "/other";
    // The literal is split because \x would otherwise take the E as another hex digit. The file
    // starts with the ELF signature but continues as plain text, so the signature alone must not
    // be enough.
    std::ofstream(other, std::ios::binary) << "\x7F"
                                              "ELF not this program at all, just bytes";
    EXPECT_EQ(ProgramRewriteBeginHost(other), ProgramFileBadFormat);
    // ExpectUntouched allows only prog in the directory, so this file has to go first.
    unlink(other.c_str());
    ExpectUntouched();
}

} // namespace
