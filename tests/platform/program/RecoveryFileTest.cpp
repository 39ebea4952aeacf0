// The recovery file as the signal path writes it: the armed name, or the
// next free one, never an existing file; nothing when the text is unchanged
// or the file was disarmed; a message saying where, or that it failed.
#include "platform/program/RecoveryFile.h"
#include "platform/dos/Dos.h"
#include "support/FaultSupport.h"
#include "support/HostFiles.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>

namespace {

class RecoveryFileTest : public ::testing::Test {
  protected:
    ScratchDirectory Scratch;
    uint8_t Bytes[32] = {'d', 'e', 'a', 'r', '\r', '\n', 't', 'e', 'x', 't'};
    uint8_t* Text = Bytes;
    uint16_t Length = 10;
    bool Modified = true;

    void SetUp() override {
        DosReset();
        DosMount('R', Scratch.Host);
    }
    void TearDown() override {
        RecoveryDisarm();
        DosReset();
    }
    void Arm(const std::string& name) { RecoveryArm(name, &Text, &Length, &Modified); }
    std::string Write() {
        char message[9000];
        int n = RecoveryWrite(message, sizeof message);
        return std::string(message, static_cast<size_t>(n));
    }
};

TEST_F(RecoveryFileTest, WritesTheTextUnderTheArmedName) {
    Arm("R:\\NOTES.SAV");
    Length = 6; // read when the signal comes, not when armed
    EXPECT_EQ(Write(), "skelvn: the editor's unsaved text is in R:\\NOTES.SAV (" +
                           Scratch.Path("NOTES.SAV") + ")\n");
    EXPECT_EQ(Scratch.Read("NOTES.SAV"), "dear\r\n");
    struct stat info {};
    ASSERT_EQ(stat(Scratch.Path("NOTES.SAV").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0077, 0u) << "the text is the user's alone";
}

TEST_F(RecoveryFileTest, AnExistingFileIsNeverReplaced) {
    Scratch.Write("NOTES.SAV", "older recovery");
    Scratch.Write("NOTES.SV1", "older still");
    Arm("R:\\NOTES.SAV");
    EXPECT_NE(Write().find("R:\\NOTES.SV2"), std::string::npos);
    EXPECT_EQ(Scratch.Read("NOTES.SAV"), "older recovery");
    EXPECT_EQ(Scratch.Read("NOTES.SV1"), "older still");
    EXPECT_EQ(Scratch.Read("NOTES.SV2"), "dear\r\ntext");

    // One recovery file per arming: a second way out writes nothing more.
    EXPECT_EQ(Write(), "");
    EXPECT_FALSE(std::filesystem::exists(Scratch.Path("NOTES.SV3")));
    Arm("R:\\NOTES.SAV");
    EXPECT_NE(Write().find("R:\\NOTES.SV3"), std::string::npos);
}

TEST_F(RecoveryFileTest, NothingWithoutAChangedText) {
    const struct {
        const char* Name;
        bool Modified, Armed, HasText;
    } cases[] = {
        {"unchanged", false, true, true},
        {"disarmed", true, false, true},
        {"text released", true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Modified = c.Modified;
        Text = c.HasText ? Bytes : nullptr;
        Arm("R:\\NOTES.SAV");
        if (!c.Armed) RecoveryDisarm();
        EXPECT_EQ(Write(), "");
        EXPECT_FALSE(std::filesystem::exists(Scratch.Path("NOTES.SAV")));
    }
}

TEST_F(RecoveryFileTest, AFailureIsSaidAndLeavesNoFile) {
    Arm("R:\\NOTES.SAV");
    std::string said;
    {
        FileSizeLimit limit(3); // the disk full after three bytes
        said = Write();
    }
    EXPECT_EQ(said, "skelvn: the editor's unsaved text could not be written to R:\\NOTES.SAV "
                    "and is lost\n");
    EXPECT_FALSE(std::filesystem::exists(Scratch.Path("NOTES.SAV"))) << "no cut-short copy";
}

} // namespace
