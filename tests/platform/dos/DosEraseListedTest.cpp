// Erasing by a name as it was listed: the erase goes ahead only while the
// name still stands for the host entry the listing showed under it, so a
// directory changed meanwhile by another program never costs another file.
#include "DosTree.h"

namespace {

using ErasingListed = DosTree;

// The entry DosFindAll lists under a DOS name (a failure when there is none).
DosDirEntry Listed(const std::string& pattern, const std::string& name) {
    std::vector<DosDirEntry> found;
    DosFindAll(pattern, 0x16, found);
    for (const DosDirEntry& e : found)
        if (e.Name == name) return e;
    ADD_FAILURE() << name << " is not listed";
    return DosDirEntry();
}

TEST_F(ErasingListed, AShiftedAliasIsRefusedAndEveryFileStays) {
    MakeFile("My Quotes 2024.txt", "2024");
    MakeFile("My Quotes 2025.txt", "2025");
    DosDirEntry chosen = Listed("D:\\*.*", "MYQUOT~2.TXT"); // the 2025 file

    // Another program adds a file that sorts first: the names given stay put
    // and the new file takes a free one.
    MakeFile("My Quotes 2023.txt", "2023");
    EXPECT_EQ(Names("D:\\*.*"),
              (std::vector<std::string>{"MYQUOT~1.TXT", "MYQUOT~2.TXT", "MYQUOT~3.TXT"}));
    std::string host;
    ASSERT_EQ(DosHostPath("D:\\MYQUOT~3.TXT", host), DosOk);
    EXPECT_EQ(host, Host("My Quotes 2023.txt"));

    // Then it renames the 2025 file: the name it had is free and goes to the
    // next new entry, the file under its new name.
    ASSERT_EQ(rename(Host("My Quotes 2025.txt").c_str(), Host("My Quotes 2026.txt").c_str()), 0);
    ASSERT_EQ(DosHostPath("D:\\MYQUOT~2.TXT", host), DosOk);
    ASSERT_EQ(host, Host("My Quotes 2026.txt")) << "the listed name now stands for 2026";

    EXPECT_EQ(DosEraseListed("D:\\MYQUOT~2.TXT", chosen), DosFileNotFound);
    EXPECT_EQ(ReadHost("My Quotes 2023.txt"), "2023");
    EXPECT_EQ(ReadHost("My Quotes 2024.txt"), "2024");
    EXPECT_EQ(ReadHost("My Quotes 2026.txt"), "2025");
}

TEST_F(ErasingListed, OnlyTheVeryEntryListedGoes) {
    MakeFile("a.dat", "a");
    ASSERT_EQ(link(Host("a.dat").c_str(), Host("b.dat").c_str()), 0); // one file, two names
    MakeFile("c.dat", "old");
    DosDirEntry a = Listed("D:\\*.*", "A.DAT");
    DosDirEntry c = Listed("D:\\*.*", "C.DAT");
    // c.dat replaced by another file under the same name (both exist at once,
    // so the new one cannot take the old one's inode).
    MakeFile("new.tmp", "new");
    ASSERT_EQ(rename(Host("new.tmp").c_str(), Host("c.dat").c_str()), 0);

    EXPECT_EQ(DosEraseListed("D:\\B.DAT", a), DosFileNotFound) << "another name of the file";
    EXPECT_EQ(DosEraseListed("D:\\C.DAT", c), DosFileNotFound) << "another file of the name";
    EXPECT_EQ(DosEraseListed("D:\\A.DAT", DosDirEntry()), DosFileNotFound) << "never listed";
    EXPECT_TRUE(HostExists("a.dat"));
    EXPECT_TRUE(HostExists("b.dat"));
    EXPECT_EQ(ReadHost("c.dat"), "new");

    DosDirEntry one;
    ASSERT_EQ(DosGetEntry("d:\\b.dat", one), DosOk);
    EXPECT_EQ(DosEraseListed("D:\\B.DAT", one), DosOk);
    EXPECT_EQ(DosEraseListed("D:\\A.DAT", a), DosOk);
    EXPECT_FALSE(HostExists("a.dat"));
    EXPECT_FALSE(HostExists("b.dat"));
}

TEST_F(ErasingListed, KeepsTheRulesOfErase) {
    MakeFile("target.dat", "t");
    MakeFile("ro.dat");
    chmod(Host("ro.dat").c_str(), 0444);
    MakeDir("SUB");
    ASSERT_EQ(symlink("target.dat", Host("link").c_str()), 0);
    ASSERT_EQ(symlink("SUB", Host("dirlink").c_str()), 0);
    DosDirEntry link = Listed("D:\\*.*", "LINK");
    DosDirEntry target = Listed("D:\\*.*", "TARGET.DAT");
    EXPECT_NE(link.HostInode, target.HostInode) << "a link is identified as the link";
    EXPECT_EQ(DosEraseListed("D:\\SUB", Listed("D:\\*.*", "SUB")), DosAccessDenied);
    EXPECT_EQ(DosEraseListed("D:\\DIRLINK", Listed("D:\\*.*", "DIRLINK")), DosAccessDenied);
    EXPECT_EQ(DosEraseListed("D:\\RO.DAT", Listed("D:\\*.*", "RO.DAT")), DosAccessDenied);
    EXPECT_EQ(DosEraseListed("D:\\NOSUCH\\A.DAT", target), DosPathNotFound);
    EXPECT_EQ(DosEraseListed("D:\\LINK", link), DosOk);
    EXPECT_EQ(DosEraseListed("D:\\LINK", link), DosFileNotFound);
    EXPECT_FALSE(HostExists("link"));
    EXPECT_EQ(ReadHost("target.dat"), "t");
    EXPECT_TRUE(HostExists("SUB"));
    EXPECT_TRUE(HostExists("dirlink"));
    EXPECT_TRUE(HostExists("ro.dat"));
}

} // namespace
