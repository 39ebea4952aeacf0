// The recovery file as the signal path writes it: the armed name, or the
// next free one, never an existing file; with all ten names taken or the
// folder closed, the private state folder, else the temporary folder; each
// noted in the private folder's log; nothing when the text is unchanged or
// the file was disarmed; a message saying where, or that it failed.
#include "platform/program/RecoveryFile.h"
#include "platform/dos/Dos.h"
#include "support/FaultSupport.h"
#include "support/HostFiles.h"
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

class RecoveryFileTest : public ::testing::Test {
  protected:
    ScratchDirectory Scratch;
    uint8_t Bytes[32] = {'d', 'e', 'a', 'r', '\r', '\n', 't', 'e', 'x', 't'};
    uint8_t* Text = Bytes;
    uint16_t Length = 10;
    bool Modified = true;

    ScratchDirectory Private; // XDG_STATE_HOME and TMPDIR
    std::string State, Temp;

    void SetUp() override {
        DosReset();
        DosMount('R', Scratch.Host);
        State = Private.Path("state") + "/skelvane";
        Temp = Private.Path("tmp");
        std::filesystem::create_directory(Temp);
        setenv("XDG_STATE_HOME", Private.Path("state").c_str(), 1);
        setenv("TMPDIR", Temp.c_str(), 1);
    }
    void TearDown() override {
        RecoveryDisarm();
        DosReset();
        unsetenv("XDG_STATE_HOME");
        unsetenv("TMPDIR");
    }
    void Arm(const std::string& name) { RecoveryArm(name, &Text, &Length, &Modified); }
    static std::vector<std::string> Files(const std::string& folder) {
        std::vector<std::string> found;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(folder, error))
            found.push_back(entry.path().filename().string());
        return found;
    }
    // The one recovery file in the folder, and its path.
    std::string OnlyRecovery(const std::string& folder) {
        std::string found;
        for (const std::string& leaf : Files(folder))
            if (leaf.size() > 4 && leaf.substr(leaf.size() - 4) == ".SAV") {
                EXPECT_TRUE(found.empty()) << "a second file " << leaf;
                found = folder;
                found += "/" + leaf;
            }
        return found;
    }
    std::string Write() {
        char message[9000];
        int n = RecoveryWrite(message, sizeof message);
        return std::string(message, static_cast<size_t>(n));
    }
};

TEST_F(RecoveryFileTest, WritesTheTextUnderTheArmedName) {
    Arm("R:\\NOTES.TXT");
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
    Arm("R:\\NOTES.TXT");
    EXPECT_NE(Write().find("R:\\NOTES.SV2"), std::string::npos);
    EXPECT_EQ(Scratch.Read("NOTES.SAV"), "older recovery");
    EXPECT_EQ(Scratch.Read("NOTES.SV1"), "older still");
    EXPECT_EQ(Scratch.Read("NOTES.SV2"), "dear\r\ntext");

    // One recovery file per arming: a second way out writes nothing more.
    EXPECT_EQ(Write(), "");
    EXPECT_FALSE(std::filesystem::exists(Scratch.Path("NOTES.SV3")));
    Arm("R:\\NOTES.TXT");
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
        Arm("R:\\NOTES.TXT");
        if (!c.Armed) RecoveryDisarm();
        EXPECT_EQ(Write(), "");
        EXPECT_FALSE(std::filesystem::exists(Scratch.Path("NOTES.SAV")));
    }
}

TEST_F(RecoveryFileTest, AFailureIsSaidAndLeavesNoFile) {
    Arm("R:\\NOTES.TXT");
    std::string said;
    {
        FileSizeLimit limit(3); // the disk full after three bytes
        said = Write();
    }
    EXPECT_EQ(said, "skelvn: the editor's unsaved text of R:\\NOTES.TXT could not be written "
                    "anywhere and is lost\n");
    EXPECT_FALSE(std::filesystem::exists(Scratch.Path("NOTES.SAV"))) << "no cut-short copy";
    EXPECT_EQ(OnlyRecovery(State), "");
    EXPECT_EQ(OnlyRecovery(Temp), "");
}

TEST_F(RecoveryFileTest, TenTakenNamesSendTheTextToThePrivateFolder) {
    Scratch.Write("NOTES.SAV", "taken");
    for (int k = 1; k <= 9; ++k)
        Scratch.Write("NOTES.SV" + std::to_string(k), "taken");
    Arm("R:\\NOTES.TXT");
    std::string said = Write();
    std::string kept = OnlyRecovery(State);
    ASSERT_NE(kept, "") << said;
    EXPECT_EQ(ReadHostFile(kept), "dear\r\ntext");
    EXPECT_EQ(said, "skelvn: the editor's unsaved text of R:\\NOTES.TXT could not be kept beside "
                    "it; it is in " +
                        kept + "\n");
    EXPECT_EQ(kept.rfind(State + "/NOTES-", 0), 0u) << kept;
    struct stat info {};
    ASSERT_EQ(stat(State.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u) << "the private folder is made for the user alone";
    ASSERT_EQ(stat(kept.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0077, 0u);
    for (int k = 1; k <= 9; ++k)
        EXPECT_EQ(Scratch.Read("NOTES.SV" + std::to_string(k)), "taken");

    // The log notes each recovery, where it went: a second one beside it.
    std::filesystem::remove(Scratch.Path("NOTES.SV4"));
    Arm("R:\\NOTES.TXT");
    EXPECT_NE(Write().find("R:\\NOTES.SV4"), std::string::npos);
    std::string log = ReadHostFile(State + "/recovery.log");
    size_t first = log.find("  R:\\NOTES.TXT  unsaved text kept in " + kept + "\n");
    size_t second = log.find("  R:\\NOTES.TXT  unsaved text kept in " + Scratch.Path("NOTES.SV4"));
    EXPECT_NE(first, std::string::npos) << log;
    EXPECT_NE(second, std::string::npos) << log;
    EXPECT_LT(first, second);
    EXPECT_EQ(log.substr(0, 2), "20") << "each line starts with its time";
}

TEST_F(RecoveryFileTest, AClosedFolderAndNoPrivateFolderLeaveTheTemporaryFolder) {
    // A folder the user may not write to, and a private folder that cannot be
    // made (its parent is a file): the temporary folder takes the text. As an
    // unprivileged user, as the super-user writes anywhere.
    std::filesystem::create_directory(Scratch.Path("shut"));
    chmod(Scratch.Host.c_str(), 0755);
    chmod(Private.Host.c_str(), 0755);
    chmod(Temp.c_str(), 01777);
    chmod(Scratch.Path("shut").c_str(), 0555);
    Private.Write("state", "a file where the state folder would be");
    std::string outcome = AsUnprivilegedUser([&]() -> std::string {
        Arm("R:\\SHUT\\NOTES.TXT");
        std::string said = Write();
        std::string kept = OnlyRecovery(Temp);
        if (kept.rfind(Temp + "/skelvane-NOTES-", 0) != 0) return "kept in '" + kept + "': " + said;
        if (ReadHostFile(kept) != "dear\r\ntext") return "the text is wrong";
        if (said.find("it is in " + kept + "\n") == std::string::npos) return "said: " + said;
        return "";
    });
    if (outcome.rfind("skip:", 0) == 0) GTEST_SKIP() << outcome;
    EXPECT_EQ(outcome, "");
    EXPECT_TRUE(Files(Scratch.Path("shut")).empty());
}

} // namespace
