// Save Setup for real: a copy of this test program, run on this test alone,
// changes its settings record and copyright notice and saves them into its
// own file; the copy must then hold both new blocks at their offsets and be
// otherwise unchanged.
#include "settings/SaveSetup.h"
#include "SettingsFixture.h"
#include "platform/program/ProgramFile.h"
#include "support/HostFiles.h"
#include <algorithm>
#include <cstdlib>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Set in the environment of the copy: it is the run that saves.
const char* const SavingRun = "SKELVN_SAVE_SETUP_RUN";

// The changes the copy makes before it saves.
void ChangeBothBlocks(SetupRecord& record, CopyrightRecord& notice) {
    record.BlockChar = 'X';
    record.StrictCheck = 0;
    const std::string text = "(c) 2026 Saved Notice";
    notice = CopyrightRecord{};
    notice.Length = static_cast<uint8_t>(text.size());
    std::copy(text.begin(), text.end(), notice.Chars);
}

// Runs the program file with only the current test and the saving mark; its
// exit status (-1 when it could not be run).
int RunCopy(const std::string& program) {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string filter =
        std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name();
    pid_t child = fork();
    if (child == 0) {
        setenv(SavingRun, "1", 1);
        execl(program.c_str(), program.c_str(), filter.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

TEST_F(SettingsTest, SaveSetupWritesTheRecordAndTheNoticeIntoTheProgramFile) {
    if (std::getenv(SavingRun) != nullptr) {
        ChangeBothBlocks(SetupBlock, CopyrightNotice);
        Run(" ", [] { SaveSetup(); });
        EXPECT_NE(ScreenDump().find("Changes written to "), std::string::npos) << ScreenDump();
        return;
    }
    ScratchDirectory dir;
    const std::string program = dir.Path("prog");
    const std::string original = ReadHostFile("/proc/self/exe");
    ASSERT_GT(original.size(), 1000u);
    WriteHostFile(program, original);
    ASSERT_EQ(chmod(program.c_str(), 0755), 0);

    ASSERT_EQ(RunCopy(program), 0) << "the copy's run failed";

    long recordAt = -1, noticeAt = -1;
    ASSERT_TRUE(ProgramDataOffset(&SetupBlock, sizeof SetupBlock, recordAt));
    ASSERT_TRUE(ProgramDataOffset(&CopyrightNotice, sizeof CopyrightNotice, noticeAt));
    SetupRecord record = DeliveredRecord();
    CopyrightRecord notice = DeliveredNotice();
    ChangeBothBlocks(record, notice);
    std::string expected = original;
    expected.replace(static_cast<size_t>(recordAt), sizeof record,
                     reinterpret_cast<const char*>(&record), sizeof record);
    expected.replace(static_cast<size_t>(noticeAt), sizeof notice,
                     reinterpret_cast<const char*>(&notice), sizeof notice);
    const std::string saved = ReadHostFile(program);
    ASSERT_EQ(saved.size(), original.size());
    EXPECT_EQ(saved.substr(static_cast<size_t>(recordAt), sizeof record),
              expected.substr(static_cast<size_t>(recordAt), sizeof record))
        << "the settings record";
    EXPECT_EQ(saved.substr(static_cast<size_t>(noticeAt), sizeof notice),
              expected.substr(static_cast<size_t>(noticeAt), sizeof notice))
        << "the copyright notice";
    EXPECT_TRUE(saved == expected) << "bytes outside the two blocks changed";
}

} // namespace
