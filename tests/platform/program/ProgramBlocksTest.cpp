// Blocks of a program file on disk found by their symbols, tried on copies of
// this test program: the offsets agree with those the running program finds
// for itself, a copy carries exactly the named blocks, and files that are not
// such programs are refused without a byte written.
#include "platform/program/ProgramBlocks.h"
#include "platform/program/ProgramFile.h"
#include "support/HostFiles.h"
#include <gtest/gtest.h>
#include <string>

// Initialised data of this program, as the settings record is of the real one.
__attribute__((used)) unsigned char CarriedBlock[16] = {'c', 'a', 'r', 'r', 'i', 'e', 'd', 1, 2, 3};
__attribute__((used)) unsigned char OtherBlock[16] = {'o', 't', 'h', 'e', 'r'};

namespace {

const std::string Self = ReadHostFile("/proc/self/exe");

long OffsetIn(const std::string& path, const std::string& name) {
    long offset = -1;
    std::string reason;
    EXPECT_TRUE(ProgramFileBlock(path, name, 16, offset, reason)) << reason;
    return offset;
}

TEST(ProgramBlocks, OffsetsAgreeWithTheRunningProgram) {
    ASSERT_FALSE(Self.empty());
    for (const unsigned char* block : {CarriedBlock, OtherBlock}) {
        long running = -1;
        ASSERT_TRUE(ProgramDataOffset(block, 16, running));
        std::string name = block == CarriedBlock ? "CarriedBlock" : "OtherBlock";
        EXPECT_EQ(OffsetIn("/proc/self/exe", name), running) << name;
        EXPECT_EQ(Self.substr(static_cast<size_t>(running), 16),
                  std::string(reinterpret_cast<const char*>(block), 16));
    }
}

TEST(ProgramBlocks, CopyCarriesTheNamedBlocksOnly) {
    ScratchDirectory dir;
    long carried = OffsetIn("/proc/self/exe", "CarriedBlock");
    long other = OffsetIn("/proc/self/exe", "OtherBlock");
    std::string saved = Self;
    saved.replace(static_cast<size_t>(carried), 16, "saved settings..");
    saved.replace(static_cast<size_t>(other), 16, "other settings..");
    std::string from = dir.Write("from", saved);
    std::string to = dir.Write("to", Self);
    const std::string names[] = {"CarriedBlock"};
    std::string reason;
    ASSERT_TRUE(CopyProgramBlocks(from, to, names, 1, 16, reason)) << reason;
    std::string want = Self;
    want.replace(static_cast<size_t>(carried), 16, "saved settings..");
    EXPECT_TRUE(dir.Read("to") == want) << "only the named block changes";
}

TEST(ProgramBlocks, FilesThatAreNotSuchProgramsAreRefused) {
    ScratchDirectory dir;
    struct Case {
        std::string Name;
        std::string Bytes;
        std::string Block;
        std::string Reason;
    } cases[] = {
        {"text", "QUOTES\r\n", "CarriedBlock", "not a program of this machine"},
        {"cut", Self.substr(0, 4096), "CarriedBlock", "not a program of this machine"},
        {"other", Self, "NoSuchBlock", "holds no NoSuchBlock (16 bytes)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        std::string path = dir.Write(c.Name, c.Bytes);
        long offset = -1;
        std::string reason;
        EXPECT_FALSE(ProgramFileBlock(path, c.Block, 16, offset, reason));
        EXPECT_EQ(reason, path + ": " + c.Reason);
        // Neither as the source nor as the target is anything written.
        std::string to = dir.Write("to", Self);
        const std::string names[] = {c.Block};
        EXPECT_FALSE(CopyProgramBlocks(path, to, names, 1, 16, reason));
        EXPECT_TRUE(dir.Read("to") == Self);
        EXPECT_FALSE(CopyProgramBlocks(dir.Path("to"), path, names, 1, 16, reason));
        EXPECT_TRUE(dir.Read(c.Name) == c.Bytes);
    }
    long offset = -1;
    std::string reason;
    EXPECT_FALSE(ProgramFileBlock(dir.Path("missing"), "CarriedBlock", 16, offset, reason));
    EXPECT_EQ(reason, dir.Path("missing") + ": No such file or directory");
}

} // namespace
