// The eraser under faults: a marked file that vanished before Alt-E, one that
// became a directory, and a directory the user may not write (as an
// unprivileged user). Each failure is reported, the other marked files still
// go, and nothing else is touched.
#include "files/FileTable.h"
#include "files/FilesFixture.h"
#include "platform/screen/Headless.h"
#include "support/FaultSupport.h"
#include <filesystem>
#include <sys/stat.h>

namespace {

using EraserFaults = FilesFixture;

TEST_F(EraserFaults, AVanishedMarkedFileIsReportedAndTheOthersGo) {
    for (const char* name : {"A.TXT", "B.TXT", "C.TXT"})
        MakeFile(name);
    // B.TXT goes after it was marked, before the erase is asked for (key 4).
    BeforeKey(4, [&] { std::filesystem::remove(HostPath("B.TXT")); });
    Pick("D:\\", "<Space><Space><Space><Alt-E>y<Alt-E>");
    ASSERT_TRUE(Ended) << "the report waits for a key";
    EXPECT_EQ(At(21, 5, 43), "  Cannot erase: B.TXT       .. press a key ") << ScreenDump();
    EXPECT_FALSE(HostExists("A.TXT"));
    // Again, with a key for the report: the erase goes on with C.TXT.
    MakeFile("A.TXT");
    MakeFile("B.TXT");
    BeforeKey(4, [&] { std::filesystem::remove(HostPath("B.TXT")); });
    Pick("D:\\", "<Space><Space><Space><Alt-E>y<Alt-E><Wait 1>x");
    EXPECT_FALSE(HostExists("A.TXT"));
    EXPECT_FALSE(HostExists("C.TXT"));
}

TEST_F(EraserFaults, AFileThatBecameADirectoryIsNotErased) {
    MakeFile("A.TXT");
    MakeFile("B.TXT");
    BeforeKey(3, [&] {
        std::filesystem::remove(HostPath("B.TXT"));
        MakeDir("B.TXT");
        MakeFile("B.TXT/INSIDE.TXT", "keep");
    });
    Pick("D:\\", "<Space><Space><Alt-E>y<Alt-E>");
    ASSERT_TRUE(Ended);
    EXPECT_EQ(At(21, 5, 43), "  Cannot erase: B.TXT       .. press a key ") << ScreenDump();
    EXPECT_FALSE(HostExists("A.TXT"));
    EXPECT_TRUE(HostExists("B.TXT/INSIDE.TXT"));
}

TEST_F(EraserFaults, ReadOnlyDirectoryIsReportedAndKeepsItsFiles) {
    MakeDir("RO");
    MakeFile("RO/A.TXT", "keep");
    chmod(HostPath("RO/A.TXT").c_str(), 0666); // the file may be written, not unlinked
    chmod(Root.c_str(), 0755);
    chmod(HostPath("RO").c_str(), 0555);
    std::string outcome = AsUnprivilegedUser([&]() -> std::string {
        // A failed erase of a marked file is reported (a single one is not).
        Pick("D:\\RO", "<Down><Space><Alt-E>y<Alt-E>");
        if (!Ended) return "the erase ended without a report";
        if (At(21, 5, 43) != "  Cannot erase: A.TXT       .. press a key ")
            return "no report: " + ScreenDump();
        return "";
    });
    chmod(HostPath("RO").c_str(), 0755);
    if (outcome.rfind("skip:", 0) == 0) GTEST_SKIP() << outcome;
    EXPECT_EQ(outcome, "");
    EXPECT_TRUE(HostExists("RO/A.TXT"));
}

} // namespace
