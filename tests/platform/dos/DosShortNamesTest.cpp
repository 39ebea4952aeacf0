// Host entries as DOS entries: upper-cased short names, generated aliases,
// lookups by either, and no DOS name ever reaching a host file other than the
// one it is listed for.
#include "DosTree.h"
#include <algorithm>
#include <set>

namespace {

class DosShortNames : public DosTree {
  protected:
    // Reads a whole file by DOS name ("" and a failure when it cannot).
    std::string ReadDos(const std::string& name) {
        DosFile f;
        if (DosOpen(name, DosForReading, f) != DosOk) return "<cannot open>";
        char buffer[256];
        int got = 0;
        DosRead(f, buffer, sizeof buffer, got);
        DosClose(f);
        return std::string(buffer, got);
    }
};

TEST_F(DosShortNames, ListsShortNamesAndAliases) {
    struct {
        const char* Host;
        const char* Dos;
    } cases[] = {
        {"lower.dat", "LOWER.DAT"},
        {"MiXeD", "MIXED"},
        {"My Documents", "MYDOCU~1"},
        {"archive.tar.gz", "ARCHIV~1.GZ"},
        {"caf\xC3\xA9.txt", "CAF_~1.TXT"},
        {"\xE6\x97\xA5\xE6\x9C\xAC", "__~1"},
        {".bashrc", "BASHRC~1"},
        {"notes.text", "NOTES~1.TEX"},
        {"name.", "NAME~1"},
        {"a+b=c", "A_B_C~1"},
    };
    for (auto c : cases)
        MakeFile(c.Host, c.Host);
    std::vector<std::string> names = Names("D:\\*.*");
    for (auto c : cases) {
        EXPECT_NE(std::find(names.begin(), names.end(), c.Dos), names.end()) << c.Host;
        EXPECT_EQ(ReadDos(std::string("D:\\") + c.Dos), c.Host) << c.Dos;
        EXPECT_EQ(DosNameOfHostPath(Host(c.Host)), std::string("D:\\") + c.Dos) << c.Host;
    }
    EXPECT_EQ(names.size(), std::size(cases));
    for (const std::string& n : names)
        EXPECT_TRUE(DosValidName(n)) << n;
    EXPECT_EQ(Names("D:\\*.*"), names); // the same again while nothing changes
}

TEST_F(DosShortNames, AliasesAreUniqueInTheirDirectory) {
    MakeFile("verylongname.txt", "1");
    MakeFile("verylongnumber.txt", "2");
    MakeFile("VERYLO~1.TXT", "3"); // a real entry that holds the first alias already
    std::vector<std::string> names = Names("D:\\*.*");
    EXPECT_EQ(names, (std::vector<std::string>{"VERYLO~1.TXT", "VERYLO~2.TXT", "VERYLO~3.TXT"}));
    EXPECT_EQ(ReadDos("D:\\VERYLO~1.TXT"), "3");
    EXPECT_EQ(ReadDos("D:\\VERYLO~2.TXT"), "1");
    EXPECT_EQ(ReadDos("D:\\VERYLO~3.TXT"), "2");

    for (int i = 0; i < 12; i++)
        MakeFile("manyfiles" + std::to_string(100 + i) + ".dat");
    names = Names("D:\\MANY*.*");
    ASSERT_EQ(names.size(), 12u);
    EXPECT_EQ(names[0], "MANYFI~1.DAT");
    EXPECT_EQ(names[9], "MANYF~10.DAT"); // the base gives way to a longer number
    std::set<std::string> distinct(names.begin(), names.end());
    EXPECT_EQ(distinct.size(), names.size());
}

TEST_F(DosShortNames, CollisionsIgnoringCaseNeverReachTheWrongFile) {
    MakeFile("README.TXT", "upper");
    MakeFile("Readme.txt", "mixed");
    EXPECT_EQ(Names("D:\\*.*"), (std::vector<std::string>{"README.TXT", "README~1.TXT"}));
    EXPECT_EQ(ReadDos("d:\\readme.txt"), "upper");
    EXPECT_EQ(ReadDos("D:\\README~1.TXT"), "mixed");
    std::string host;
    ASSERT_EQ(DosHostPath("D:\\Readme.txt", host), DosOk);
    EXPECT_EQ(host, Host("README.TXT"));

    DosFile f;
    int written;
    ASSERT_EQ(DosCreate("D:\\readme.txt", f), DosOk);
    DosWrite(f, "new", 3, written);
    DosClose(f);
    EXPECT_EQ(ReadHost("README.TXT"), "new");
    EXPECT_EQ(ReadHost("Readme.txt"), "mixed");
}

TEST_F(DosShortNames, NamesSharedOnlyIgnoringCaseAllGetAliases) {
    MakeFile("Readme.txt", "first");
    MakeFile("readme.txt", "second");
    EXPECT_EQ(Names("D:\\*.*"), (std::vector<std::string>{"README~1.TXT", "README~2.TXT"}));
    EXPECT_EQ(ReadDos("D:\\README.TXT"), "<cannot open>");
    EXPECT_FALSE(DosFileExists("D:\\README.TXT"));

    // A new file of that DOS name is a new host file; neither old one changes.
    DosFile f;
    int written;
    ASSERT_EQ(DosCreate("D:\\README.TXT", f), DosOk);
    DosWrite(f, "third", 5, written);
    DosClose(f);
    EXPECT_EQ(ReadHost("README.TXT"), "third");
    EXPECT_EQ(ReadHost("Readme.txt"), "first");
    EXPECT_EQ(ReadHost("readme.txt"), "second");
    EXPECT_EQ(ReadDos("D:\\README.TXT"), "third");
}

TEST_F(DosShortNames, DirectoriesWithAliasesCanBeEnteredAndNamed) {
    MakeDir("My Documents");
    MakeFile("My Documents/Letter.txt", "dear");
    EXPECT_EQ(DosChangeDirectory("d:/mydocu~1"), DosOk);
    EXPECT_EQ(DosCurrentDirectory('D'), "D:\\MYDOCU~1");
    EXPECT_EQ(DosFullName("D:letter.txt"), "D:\\MYDOCU~1\\LETTER.TXT");
    EXPECT_EQ(ReadDos("D:letter.txt"), "dear");
    EXPECT_EQ(DosNameOfHostPath(Host("My Documents/Letter.txt")), "D:\\MYDOCU~1\\LETTER.TXT");
    EXPECT_EQ(DosNameOfHostPath(Host("My Documents/none.txt")), "");
    EXPECT_EQ(DosNameOfHostPath(Root), "D:\\");

    DosFile f;
    ASSERT_EQ(DosCreate("D:\\MYDOCU~1\\new.txt", f), DosOk);
    DosClose(f);
    EXPECT_TRUE(HostExists("My Documents/NEW.TXT")); // created under the DOS name as given
    std::string host;
    EXPECT_EQ(DosHostPath("d:\\mydocu~1\\later.txt", host), DosOk); // a name yet to be made
    EXPECT_EQ(host, Host("My Documents/LATER.TXT"));
    EXPECT_EQ(DosHostPath("D:\\NOSUCH\\X.TXT", host), DosPathNotFound);
    EXPECT_EQ(DosHostPath("Q:\\X.TXT", host), DosInvalidDrive);
}

TEST_F(DosShortNames, LooksUpIgnoringCase) {
    MakeDir("Sub");
    MakeFile("Sub/Data.Dat", "x");
    for (const char* name : {"D:\\SUB\\DATA.DAT", "d:\\sub\\data.dat", "D:/Sub/Data.Dat",
                             "d:\\sub\\..\\SUB\\.\\data.dat"})
        EXPECT_EQ(ReadDos(name), "x") << name;
}

TEST_F(DosShortNames, ArgumentsNamingHostFilesBecomeTheirDosNames) {
    MakeFile("h\xC3\xA9llo.dat", "accented");
    MakeFile("with space.dat", "spaced");
    MakeFile("QUOTES.DAT", "plain");
    MakeDir("sub");
    struct {
        const char* Argument;
        const char* Name; // the DOS name it becomes
        const char* Bytes;
    } cases[] = {
        {"h\xC3\xA9llo.dat", "H_LLO~1.DAT", "accented"},
        {"with space.dat", "WITHSP~1.DAT", "spaced"},
        {"sub/../with space.dat", "WITHSP~1.DAT", "spaced"},
        {"quotes.dat", "quotes.dat", "plain"}, // the DOS lookup reaches it as typed
        {"nosuch.dat", "nosuch.dat", nullptr}, // kept for the program to report
        {"sub", "sub", nullptr},               // a directory is no quote file
    };
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    ASSERT_EQ(chdir(Root.c_str()), 0);
    DosReset();
    DosMount('D', Root);
    ASSERT_TRUE(DosSetDrive('D'));
    for (auto c : cases) {
        std::string name = DosArgumentName(c.Argument);
        EXPECT_EQ(name, c.Name) << c.Argument;
        if (c.Bytes) {
            EXPECT_EQ(ReadDos(name), c.Bytes) << c.Argument;
        }
    }
    ASSERT_EQ(chdir(cwd), 0);
}

} // namespace
