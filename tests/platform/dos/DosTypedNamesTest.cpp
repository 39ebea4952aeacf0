// Names the user types: real host names (long, blanks, accents typed in
// CP437, another case, dot folders, "~/", absolute host paths) become the
// DOS names of their entries; anything else comes back exactly as typed.
#include "DosTree.h"
#include <cctype>
#include <cstdlib>

namespace {

class DosTypedNames : public DosTree {
  protected:
    void SetUp() override {
        DosTree::SetUp();
        MakeFile("newsletter-quotes.txt");
        MakeFile("My Quotes.dat");
        MakeFile("QUOTES.DAT");
        MakeFile("Notes.md");
        MakeFile("Mixed-Case.txt");
        MakeFile("mixed-case.txt");
        MakeFile("Long-Name.txt");
        MakeDir("Documents");
        MakeFile("Documents/caf\xC3\xA9.txt");
        MakeDir(".local");
        MakeDir(".local/share");
        MakeDir(".local/share/skelvane");
        MakeFile(".local/share/skelvane/QUOTES.DAT");
        MakeDir("home");
        MakeFile("home/Poems and Quotes.txt");
        const char* home = std::getenv("HOME");
        SavedHome = home ? home : "";
        HadHome = home != nullptr;
        setenv("HOME", Host("home").c_str(), 1);
        ASSERT_TRUE(DosSetDrive('D'));
    }
    void TearDown() override {
        if (HadHome)
            setenv("HOME", SavedHome.c_str(), 1);
        else
            unsetenv("HOME");
        DosTree::TearDown();
    }
    std::string SavedHome;
    bool HadHome = false;
};

TEST_F(DosTypedNames, RealNamesGiveTheDosNamesOfTheirEntries) {
    struct {
        const char* Typed;
        const char* Dos;
    } cases[] = {
        {"newsletter-quotes.txt", "D:\\NEWSLE~1.TXT"},
        {"My Quotes.dat", "D:\\MYQUOT~1.DAT"},
        {"  My Quotes.dat  ", "D:\\MYQUOT~1.DAT"},
        {"NEWSLETTER-QUOTES.TXT", "D:\\NEWSLE~1.TXT"}, // one match in any case
        {"long-name.TXT", "D:\\LONG-N~1.TXT"},
        {"mixed-case.txt", "D:\\MIXED-~2.TXT"}, // the exact name picks one of two
        {"Documents/caf\x82.txt", "D:\\DOCUME~1\\CAF_~1.TXT"},
        {"documents\\CAF\x90.TXT", "D:\\DOCUME~1\\CAF_~1.TXT"},
        {"\\Documents\\.\\caf\x82.txt", "D:\\DOCUME~1\\CAF_~1.TXT"},
        {"d:Documents", "D:\\DOCUME~1"},
        {".local/share/skelvane/QUOTES.DAT", "D:\\LOCAL~1\\SHARE\\SKELVANE\\QUOTES.DAT"},
        {"~/Poems and Quotes.txt", "D:\\HOME\\POEMSA~1.TXT"},
        {"~", "D:\\HOME"},
        {"~/../Documents/caf\x82.txt", "D:\\DOCUME~1\\CAF_~1.TXT"},
        {"Documents/../My Quotes.dat", "D:\\MYQUOT~1.DAT"},
        // Folders found by their real names, a new file in them named as typed.
        {"Documents/new-notes.txt", "D:\\DOCUME~1\\new-notes.txt"},
    };
    for (auto c : cases)
        EXPECT_EQ(DosTypedName(c.Typed), c.Dos) << c.Typed;
}

TEST_F(DosTypedNames, OtherNamesComeBackAsTyped) {
    const char* cases[] = {
        "missing-file.txt",         // no entry: cut to 8.3 later, as always
        "Nowhere/x.txt",            // a missing folder on the way
        "MIXED-CASE.TXT",           // two entries match in another case
        "QUOTES.DAT",               // the DOS lookup reaches it
        "quotes.dat",               // so it does in any case
        "notes.md",                 // an 8.3 host name in another case
        "d:\\docume~1\\caf_~1.txt", // aliases as typed
        "My Quotes.dat/x",          // a file used as a folder
        "e:My Quotes.dat",          // an absent drive
        "",
        "   ",
    };
    for (const char* typed : cases)
        EXPECT_EQ(DosTypedName(typed), typed) << typed;
}

TEST_F(DosTypedNames, AbsoluteHostPathsAndTheHomeFolderOnDriveC) {
    ASSERT_TRUE(DosSetDrive('C'));
    // The tree's folder as drive C: lists it (its name is valid as 8.3).
    std::string folder = "C:\\TMP\\";
    for (char c : Root.substr(5))
        folder += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(DosTypedName(Root + "/Documents/caf\x82.txt"), folder + "\\DOCUME~1\\CAF_~1.TXT");
    EXPECT_EQ(DosTypedName(Root + "/.local/share/skelvane"), folder + "\\LOCAL~1\\SHARE\\SKELVANE");
    // HOME lies on drive D: as well as C:; the mount, the longer root, wins.
    EXPECT_EQ(DosTypedName("~/Poems and Quotes.txt"), "D:\\HOME\\POEMSA~1.TXT");
    unsetenv("HOME");
    EXPECT_EQ(DosTypedName("~/Poems and Quotes.txt"), "~/Poems and Quotes.txt");
}

} // namespace
