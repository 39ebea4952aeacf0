// Directory search by mask and attributes, and what each entry tells.
#include "DosTree.h"
#include <algorithm>
#include <ctime>
#include <sys/time.h>

namespace {

// Builds one tree on D: with plain, hidden and read-only files, a directory, a pipe, and links to
// a file, to a directory and to nothing, then checks how searches and single lookups report them.
// SetUp makes the tree afresh for each test, so a test may change modes or times without
// disturbing the next. Wildcard searches go mostly through Names, which drops the error code; the
// tests of failures and times call DosFindAll directly to see it.
class DosSearch : public DosTree {
  protected:
    void SetUp() override {
        // Must come first: it creates Root and mounts it, and the helpers below build their paths
        // from Root.
        DosTree::SetUp();
        MakeFile("a.dat", "12345");
        MakeFile("B.TXT");
        MakeFile(".hidden");
        MakeFile("ro.dat");
        chmod(Host("ro.dat").c_str(), 0444);
        MakeDir("SUB");
        MakeFile("SUB/inner.dat");
        ASSERT_EQ(mkfifo(Host("pipe").c_str(), 0644), 0);
        ASSERT_EQ(symlink("nowhere", Host("dead").c_str()), 0);
        ASSERT_EQ(symlink("a.dat", Host("tofile").c_str()), 0);
        ASSERT_EQ(symlink("SUB", Host("todir").c_str()), 0);
    }

    uint8_t AttrOf(const std::string& name) {
        // Starts at a value no row expects, so a failed call that leaves it untouched cannot pass
        // for a plain file's 0.
        uint8_t attr = 0xFF;
        EXPECT_EQ(DosGetAttributes(name, attr), DosOk) << name;
        return attr;
    }
};

// Attributes add kinds to the result and do not filter it: plain and read-only files appear even
// with 0. Links count as what they lead to, and a dead one needs the system bit, like the pipe.
// The dot entries appear in SUB but not in the root, and must fit the mask too, so *.DAT leaves
// them out. The vectors are compared in order, so the sorting is tested as well.
TEST_F(DosSearch, AttributesSelectWhatIsFound) {
    using V = std::vector<std::string>;
    struct {
        const char* Pattern;
        uint8_t Attr;
        V Names;
    } cases[] = {
        {"D:\\*.*", 0, V{"A.DAT", "B.TXT", "RO.DAT", "TOFILE"}},
        {"D:\\*.*", DosAttrDirectory, V{"A.DAT", "B.TXT", "RO.DAT", "SUB", "TODIR", "TOFILE"}},
        {"D:\\*.*", DosAttrHidden, V{"A.DAT", "B.TXT", "HIDDEN~1", "RO.DAT", "TOFILE"}},
        {"D:\\*.*", DosAttrSystem, V{"A.DAT", "B.TXT", "DEAD", "PIPE", "RO.DAT", "TOFILE"}},
        {"D:\\*.DAT", 0x16, V{"A.DAT", "RO.DAT"}},
        {"d:/sub/*.*", DosAttrDirectory, V{".", "..", "INNER.DAT"}},
        {"D:\\SUB\\*.*", 0, V{"INNER.DAT"}},
        {"D:\\SUB\\*.DAT", DosAttrDirectory, V{"INNER.DAT"}},
        {"D:\\TODIR\\*.*", DosAttrDirectory, V{".", "..", "INNER.DAT"}},
        {"D:\\SUB", DosAttrDirectory, V{"SUB"}},
        {"D:\\SUB", 0, V{}},
    };
    // The cast prints the attribute as a number; a uint8_t would be streamed as a character.
    for (auto& c : cases)
        EXPECT_EQ(Names(c.Pattern, c.Attr), c.Names) << c.Pattern << " " << int(c.Attr);
}

TEST_F(DosSearch, EntriesCarryAttributesSizeAndLocalTime) {
    struct {
        const char* Name;
        uint8_t Attr;
    } cases[] = {
        {"D:\\A.DAT", 0},
        {"D:\\RO.DAT", DosAttrReadOnly},
        {"D:\\HIDDEN~1", DosAttrHidden},
        {"D:\\SUB", DosAttrDirectory},
        {"D:\\TODIR", DosAttrDirectory},
        {"D:\\TOFILE", 0},
        {"D:\\PIPE", DosAttrSystem},
        {"D:\\DEAD", DosAttrSystem},
        {"D:\\", DosAttrDirectory},
    };
    for (auto c : cases)
        EXPECT_EQ(AttrOf(c.Name), c.Attr) << c.Name;

    // A directory nobody may write is still listed as a plain directory.
    chmod(Host("SUB").c_str(), 0555);
    EXPECT_EQ(AttrOf("D:\\SUB"), DosAttrDirectory);

    struct tm when = {};
    when.tm_year = 2001 - 1900;
    // Months count from 0 here, so 1 is February and must come back as Month 2.
    when.tm_mon = 1;
    when.tm_mday = 3;
    when.tm_hour = 4;
    when.tm_min = 5;
    when.tm_sec = 6;
    // Lets mktime work out daylight saving for that date; a wrong fixed value could shift the
    // hour.
    when.tm_isdst = -1;
    struct timeval times[2] = {{mktime(&when), 0}, {mktime(&when), 0}};
    ASSERT_EQ(utimes(Host("a.dat").c_str(), times), 0);
    std::vector<DosDirEntry> found;
    ASSERT_EQ(DosFindAll("D:\\A.DAT", 0, found), DosOk);
    // Fatal on purpose, because found[0] is read next.
    ASSERT_EQ(found.size(), 1u);
    const DosDirEntry& e = found[0];
    EXPECT_EQ(e.Name, "A.DAT");
    EXPECT_EQ(e.Size, 5u);
    EXPECT_EQ(e.Year, 2001);
    EXPECT_EQ(e.Month, 2);
    EXPECT_EQ(e.Day, 3);
    EXPECT_EQ(e.Hour, 4);
    EXPECT_EQ(e.Minute, 5);
    EXPECT_EQ(e.Second, 6);
    DosDirEntry one;
    ASSERT_EQ(DosGetEntry("d:\\a.dat", one), DosOk);
    EXPECT_EQ(one.Name, "A.DAT");
    EXPECT_EQ(one.Size, 5u);
}

// The error tells which step failed: a good directory with no match gives DosFileNotFound, a
// missing directory or a file used as one gives DosPathNotFound, and an unmounted letter gives
// DosInvalidDrive.
TEST_F(DosSearch, FailuresGiveDosErrors) {
    std::vector<DosDirEntry> found;
    EXPECT_EQ(DosFindAll("D:\\*.XYZ", 0x16, found), DosFileNotFound);
    EXPECT_TRUE(found.empty());
    EXPECT_EQ(DosFindAll("D:\\NOSUCH\\*.*", 0x16, found), DosPathNotFound);
    EXPECT_EQ(DosFindAll("D:\\A.DAT\\*.*", 0x16, found), DosPathNotFound);
    EXPECT_EQ(DosFindAll("Q:\\*.*", 0x16, found), DosInvalidDrive);
    DosDirEntry e;
    EXPECT_EQ(DosGetEntry("D:\\NONE.DAT", e), DosFileNotFound);
    EXPECT_EQ(DosGetEntry("D:\\NOSUCH\\NONE.DAT", e), DosPathNotFound);
}

TEST_F(DosSearch, TheRootOfDriveCListsNoDotEntries) {
    std::vector<std::string> names = Names("C:\\*.*");
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(std::count(names.begin(), names.end(), "."), 0);
    EXPECT_EQ(std::count(names.begin(), names.end(), ".."), 0);
    // The fixture keeps its tree under /tmp, so this entry has to exist; a count of 1 also rules
    // out a double listing.
    EXPECT_EQ(std::count(names.begin(), names.end(), "TMP"), 1);
}

} // namespace
