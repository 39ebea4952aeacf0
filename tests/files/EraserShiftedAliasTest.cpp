// The eraser when another program changes the directory while the listing is
// on the screen: a new file shifts the generated aliases, so a listed name
// comes to stand for another file. Nothing the user did not choose is erased,
// and the refusal is reported as any failed erase of marked files is.
#include "files/FileTable.h"
#include "files/FilesFixture.h"
#include "platform/Headless.h"
#include "platform/dos/Dos.h"
#include "support/HostFiles.h"
#include "ui/Windows.h"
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

    void ExpectAllThreeKept() {
        EXPECT_EQ(ReadHost("My Quotes 2023.txt"), "2023");
        EXPECT_EQ(ReadHost("My Quotes 2024.txt"), "2024");
        EXPECT_EQ(ReadHost("My Quotes 2025.txt"), "2025");
    }
};

TEST_F(EraserShiftedAlias, MarkedFilesWhoseNamesShiftedAreReportedAndKept) {
    // Both files marked; the new file comes before Alt-E (key 3).
    BeforeKey(3, [&] { AddEarlierFile(); });
    Pick("D:\\", "<Space><Space><Alt-E>y<Alt-E>");
    ASSERT_TRUE(Ended);
    ExpectAllThreeKept();
    EXPECT_EQ(At(21, 5, 43), "  Cannot erase: MYQUOT~1.TXT.. press a key ") << ScreenDump();
    EXPECT_EQ(FileTable[1]->Text, "MYQUOT~1.TXT");
    EXPECT_EQ(FileTable[2]->Text, "MYQUOT~2.TXT");
    EXPECT_EQ(ReadDos("D:\\MYQUOT~1.TXT"), "2023") << "the aliases have shifted";
    EXPECT_EQ(ReadDos("D:\\MYQUOT~2.TXT"), "2024");

    // Again to the end: the second file is refused as well and both stay marked.
    std::filesystem::remove(HostPath("My Quotes 2023.txt"));
    BeforeKey(3, [&] { AddEarlierFile(); });
    Pick("D:\\", "<Space><Space><Alt-E>y<Alt-E><Wait 1>x");
    ASSERT_TRUE(Ended);
    EXPECT_EQ(At(21, 5, 43), "  Cannot erase: MYQUOT~2.TXT.. press a key ") << ScreenDump();
    ExpectAllThreeKept();
    EXPECT_EQ(FileTable[1]->Marked, 1);
    EXPECT_EQ(FileTable[2]->Marked, 1);
}

TEST_F(EraserShiftedAlias, ASingleEraseOfAShiftedNameErasesNothing) {
    // The bar on the 2025 file; the new file comes before Alt-E (key 2).
    BeforeKey(2, [&] { AddEarlierFile(); });
    Pick("D:\\", "<Down><Alt-E>y");
    ASSERT_TRUE(Ended);
    ExpectAllThreeKept();
    EXPECT_EQ(FileTable[2]->Text, "MYQUOT~2.TXT") << "not shown as erased";
    EXPECT_EQ(FileTable[2]->Marked, 0);
    EXPECT_EQ(OpenWindowCount(), 2) << "a failed single erase shows no message";
}

} // namespace
