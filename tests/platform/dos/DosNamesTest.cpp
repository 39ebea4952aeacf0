// DOS names as text: expansion against the drive table, the 8.3 cut, path
// parts, validity and wildcard masks.
#include "DosTree.h"
#include <sys/stat.h>

namespace {

// Feeds tables of literal names to the DOS layer's text functions and compares each result
// exactly. The expansion and shortest-name tests first make directories on D: and move there,
// since their answers depend on the current drive and directory. The tests of the cut, the parts,
// validity and masks make no host entries and set no directory. Setup steps use ASSERT and table
// rows use EXPECT, so one wrong row does not hide the rows after it.
class DosNames : public DosTree {};

// Climbing stops at the root: from D:\QUOTES the first ".." of "..\..\..\a" reaches D:\, the other
// two stay there, and the result is D:\A. Byte 0x82 must come out as 0x90, so upper-casing reaches
// beyond ASCII.
TEST_F(DosNames, ExpandsAgainstTheCurrentDriveAndDirectory) {
    MakeDir("QUOTES");
    MakeDir("QUOTES/OLD");
    ASSERT_EQ(DosChangeDirectory("D:\\QUOTES"), DosOk);
    // Rows without a drive letter resolve against the current drive, so D: has to be current as
    // well as have QUOTES as its directory.
    ASSERT_TRUE(DosSetDrive('D'));
    struct {
        const char* Name;
        const char* Full;
    } cases[] = {
        {"my.dat", "D:\\QUOTES\\MY.DAT"},
        {"\\top.txt", "D:\\TOP.TXT"},
        {"d:old\\x.dat", "D:\\QUOTES\\OLD\\X.DAT"},
        {"D:", "D:\\QUOTES"},
        {"", "D:\\QUOTES"},
        {".", "D:\\QUOTES"},
        {"..", "D:\\"},
        {"..\\..\\..\\a", "D:\\A"},
        {"D:\\..", "D:\\"},
        {"d:/quotes/./old/../my.dat", "D:\\QUOTES\\MY.DAT"},
        {"/quotes/old/", "D:\\QUOTES\\OLD"},
        {"\\\\double\\\\sep", "D:\\DOUBLE\\SEP"},
        {"c:\\quotes\\my.dat", "C:\\QUOTES\\MY.DAT"},
        {"long.name", "D:\\QUOTES\\LONG.NAM"},
        {"verylongname.text", "D:\\QUOTES\\VERYLONG.TEX"},
        {"\\averylongdir\\a.b.c", "D:\\AVERYLON\\A.B"},
        {"abc.", "D:\\QUOTES\\ABC"},
        {"caf\x82.txt", "D:\\QUOTES\\CAF\x90.TXT"},
        {"*.*", "D:\\QUOTES\\*.*"},
        {"e:x", "E:\\X"}, // an absent drive expands from its root; using it fails later
    };
    for (auto c : cases)
        EXPECT_EQ(DosFullName(c.Name), c.Full) << c.Name;
    // The current directory of C: depends on where the tests are run, so this compares two calls
    // instead of a fixed string.
    EXPECT_EQ(DosFullName("c:"), DosCurrentDirectory('C'));
}

// The candidates compete by length. From D:\AAAAAAAA\BBBBBBBB, "..\X.DAT" (8 characters) beats
// "\AAAAAAAA\X.DAT" (15), while "\OTHER\X.DAT" (12) beats "..\..\OTHER\X.DAT" (17). The long
// directory names keep these rows clear of ties.
TEST_F(DosNames, TheShortestNameOfAnEntry) {
    MakeDir("AAAAAAAA");
    MakeDir("AAAAAAAA/BBBBBBBB");
    MakeDir("AAAAAAAA/BBBBBBBB/CCCCCCCC");
    MakeDir("OTHER");
    ASSERT_TRUE(DosSetDrive('D'));
    ASSERT_EQ(DosChangeDirectory("D:\\AAAAAAAA\\BBBBBBBB"), DosOk);
    struct {
        const char* Name;
        const char* Shortest;
    } cases[] = {
        {"D:\\AAAAAAAA\\BBBBBBBB\\CCCCCCCC\\QUOTES.DAT", "CCCCCCCC\\QUOTES.DAT"},
        {"D:\\AAAAAAAA\\BBBBBBBB\\Q.DAT", "Q.DAT"},
        {"D:\\AAAAAAAA\\X.DAT", "..\\X.DAT"},
        {"D:\\OTHER\\X.DAT", "\\OTHER\\X.DAT"}, // shorter from the root than by ..\\..
        {"D:\\AAAAAAAA\\BBBBBBBB", "."},
        {"C:\\TMP\\X.DAT", "C:\\TMP\\X.DAT"}, // another drive keeps its letter
        {"cccccccc\\q.dat", "CCCCCCCC\\Q.DAT"},
    };
    for (auto c : cases) {
        EXPECT_EQ(DosShortestName(c.Name), c.Shortest) << c.Name;
        // Shortening must lose nothing: expanded again from the same current directory, the short
        // form gives the same full name.
        EXPECT_EQ(DosFullName(DosShortestName(c.Name)), DosFullName(c.Name)) << c.Name;
    }
}

TEST_F(DosNames, DriveCStartsAtTheHostWorkingDirectory) {
    std::string current = DosCurrentDirectory('C');
    ASSERT_EQ(current.substr(0, 3), "C:\\");
    std::string host;
    ASSERT_EQ(DosHostPath(current, host), DosOk);
    struct stat a, b;
    ASSERT_EQ(stat(host.c_str(), &a), 0);
    ASSERT_EQ(stat(".", &b), 0);
    // Compares the files and not the path strings, which may differ for one directory. An inode
    // number is unique only within its device, so both are checked.
    EXPECT_EQ(a.st_ino, b.st_ino);
    EXPECT_EQ(a.st_dev, b.st_dev);
    EXPECT_EQ(DosCurrentDrive(), 'C');
    EXPECT_EQ(DosFullName("\\etc\\passwd"), "C:\\ETC\\PASSWD");
}

// The cut works on the text alone: case, separators, ".." and the drive prefix stay as typed, and
// "d:" does not count towards the eight characters. A second dot ends the extension, so "a.b.c"
// becomes "a.b".
TEST_F(DosNames, CutsEveryComponentTo83KeepingCase) {
    struct {
        const char* Name;
        const char* Cut;
    } cases[] = {
        {"long.name", "long.nam"},
        {"c:\\quotes\\my.dat", "c:\\quotes\\my.dat"},
        {"C:\\averylongdir\\file.text", "C:\\averylon\\file.tex"},
        {"d:/abcdefghij/x", "d:/abcdefgh/x"},
        {"..\\x.y", "..\\x.y"},
        {"a.b.c", "a.b"},
        {"abc.", "abc"},
        {"d:verylongname", "d:verylong"},
        {"", ""},
    };
    for (auto c : cases)
        EXPECT_EQ(DosCut83(c.Name), c.Cut) << c.Name;
}

// A colon ends the directory part just as a separator does, and the part keeps that last
// character, so directory and name joined give back the path.
TEST_F(DosNames, SplitsNameAndDirectoryParts) {
    struct {
        const char* Path;
        const char* Name;
        const char* Dir;
    } cases[] = {
        {"C:\\QUOTES\\MY.DAT", "MY.DAT", "C:\\QUOTES\\"},
        {"D:X.DAT", "X.DAT", "D:"},
        {"X.DAT", "X.DAT", ""},
        {"C:\\", "", "C:\\"},
        {"a/b/c.txt", "c.txt", "a/b/"},
    };
    for (auto c : cases) {
        EXPECT_EQ(DosNamePart(c.Path), c.Name) << c.Path;
        EXPECT_EQ(DosDirectoryPart(c.Path), c.Dir) << c.Path;
    }
}

TEST_F(DosNames, ValidNames) {
    for (const char* good : {"A", "README.TXT", "readme.txt", "A~1.B", "12345678.123", "CAF\x90",
                             "#$%&'()-.@^_", "{}~!`"})
        EXPECT_TRUE(DosValidName(good)) << good;
    // Stricter than expansion, which accepts "abc." and drops the dot; here a trailing dot, an
    // empty base and the dot entries are all refused.
    for (const char* bad : {"", ".", "..", "TOOLONGNAME", "A.TOOL", "A B", "A.B.C", "A*", "A?",
                            "A+B", "ABC.", ".BAS", "A|B", "A\\B", "A/B", "C:A", "A\x1F"})
        EXPECT_FALSE(DosValidName(bad)) << bad;
}

TEST_F(DosNames, MatchesMasksByDosRules) {
    struct {
        const char* Name;
        const char* Mask;
        bool Match;
    } cases[] = {
        {"README.TXT", "*.*", true},
        {"README", "*.*", true},
        {"README.TXT", "*.TXT", true},
        {"README.TXT", "*.DAT", false},
        {"README.TXT", "READ????.TXT", true},
        {"READ.TXT", "READ????.TXT", true},
        {"READMEXY.TXT", "READ??.TXT", false},
        {"README.TXT", "?EADME.*", true},
        {"README", "*", true},
        {"README.TXT", "*", false},
        {"README", "*.", true},
        {"readme.txt", "README.TXT", true},
        {"AB.TXT", "A*B.TXT", true},
        {"AX.TXT", "A*B.TXT", true},
        {".", "*.*", true},
        {"..", "*.*", true},
        {".", "*.DAT", false},
        {"A.B", "A.?", true},
        {"A", "A.?", true},
        {"A.BC", "A.?", false},
        {"QUOTES.DAT", "QUOTES.DAT", true},
        {"QUOTES.DA", "QUOTES.DAT", false},
    };
    for (auto c : cases)
        EXPECT_EQ(DosMatchMask(c.Name, c.Mask), c.Match) << c.Name << " against " << c.Mask;
}

} // namespace
