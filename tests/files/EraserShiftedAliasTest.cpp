// The eraser when another program changes the directory while the listing is
// on the screen. A new file leaves the names given as they are; a file
// renamed away frees its alias for the next new entry, so a listed name can
// come to stand for another file. Nothing the user did not choose is erased,
// and the refusal is reported as any failed erase of marked files is.
#include "files/FileTable.h"
#include "files/FilesFixture.h"
#include "platform/dos/Dos.h"
#include "platform/screen/Headless.h"
#include "support/HostFiles.h"
#include "ui/Windows.h"
#include <cstdio>
#include <filesystem>

namespace {

class EraserShiftedAlias : public FilesFixture {
  protected:
    void SetUp() override {
        FilesFixture::SetUp();
        MakeFile("My Quotes 2024.txt", "2024");
        MakeFile("My Quotes 2025.txt", "2025");
    }

    // Another program adds the file that sorts before both.
    void AddEarlierFile() { MakeFile("My Quotes 2023.txt", "2023"); }

    // Another program swaps the two files' host names: the DOS names stay with
    // the host names, so each listed name now stands for the other file.
    void SwapNames() {
        Rename("My Quotes 2024.txt", "swap.tmp");
        Rename("My Quotes 2025.txt", "My Quotes 2024.txt");
        Rename("swap.tmp", "My Quotes 2025.txt");
    }
    void Rename(const std::string& from, const std::string& to) {
        ASSERT_EQ(std::rename(HostPath(from).c_str(), HostPath(to).c_str()), 0);
    }

    std::string ReadHost(const std::string& rel) { return ReadHostFile(HostPath(rel)); }

    // The host file a DOS name stands for now, by its contents.
    std::string ReadDos(const std::string& name) {
        DosFile f;
        if (DosOpen(name, DosForReading, f) != DosOk) return "<cannot open>";
        char buffer[16];
        int got = 0;
        DosRead(f, buffer, sizeof buffer, got);
        DosClose(f);
        return std::string(buffer, got);
    }

    void ExpectBothKept() {
        EXPECT_EQ(ReadHost("My Quotes 2024.txt"), "2025");
        EXPECT_EQ(ReadHost("My Quotes 2025.txt"), "2024");
    }
};

TEST_F(EraserShiftedAlias, ANewFileLeavesTheListedNamesWhereTheyWere) {
    // Both files marked; the new file comes before Alt-E (key 3): both go.
    BeforeKey(3, [&] { AddEarlierFile(); });
    Pick("D:\\", "<Space><Space><Alt-E>y<Alt-E>");
    ASSERT_TRUE(Ended);
    EXPECT_FALSE(HostExists("My Quotes 2024.txt"));
    EXPECT_FALSE(HostExists("My Quotes 2025.txt"));
    EXPECT_EQ(ReadHost("My Quotes 2023.txt"), "2023");
    EXPECT_EQ(ReadDos("D:\\MYQUOT~3.TXT"), "2023") << "the new file takes a free name";
}

TEST_F(EraserShiftedAlias, MarkedFilesWhoseNamesShiftedAreReportedAndKept) {
    // Both files marked; the names change hands before Alt-E (key 3).
    BeforeKey(3, [&] { SwapNames(); });
    Pick("D:\\", "<Space><Space><Alt-E>y<Alt-E>");
    ASSERT_TRUE(Ended);
    ExpectBothKept();
    EXPECT_EQ(At(21, 5, 43), "  Cannot erase: MYQUOT~1.TXT.. press a key ") << ScreenDump();
    EXPECT_EQ(FileTable[1]->Text, "MYQUOT~1.TXT");
    EXPECT_EQ(FileTable[2]->Text, "MYQUOT~2.TXT");

    // Again to the end: the second file is refused as well and both stay marked.
    BeforeKey(3, [&] { SwapNames(); });
    Pick("D:\\", "<Space><Space><Alt-E>y<Alt-E><Wait 1>x");
    ASSERT_TRUE(Ended);
    EXPECT_EQ(At(21, 5, 43), "  Cannot erase: MYQUOT~2.TXT.. press a key ") << ScreenDump();
    EXPECT_EQ(ReadHost("My Quotes 2024.txt"), "2024");
    EXPECT_EQ(ReadHost("My Quotes 2025.txt"), "2025");
    EXPECT_EQ(FileTable[1]->Marked, 1);
    EXPECT_EQ(FileTable[2]->Marked, 1);
}

TEST_F(EraserShiftedAlias, ASingleEraseOfAShiftedNameErasesNothing) {
    // The bar on the 2025 file; the names change hands before Alt-E (key 2).
    BeforeKey(2, [&] { SwapNames(); });
    Pick("D:\\", "<Down><Alt-E>y");
    ASSERT_TRUE(Ended);
    ExpectBothKept();
    EXPECT_EQ(FileTable[2]->Text, "MYQUOT~2.TXT") << "not shown as erased";
    EXPECT_EQ(FileTable[2]->Marked, 0);
    EXPECT_EQ(OpenWindowCount(), 2) << "a failed single erase shows no message";
}

} // namespace
