// The component's file work: set-up against the free memory, the full form of
// a name, the load rules (Ctrl-Z in the last 512 bytes, the room of 60,656
// bytes), and saving with a backup copy, including saves that fail.
#include "EditorFixture.h"
#include "platform/dos/Dos.h"
#include "support/FaultSupport.h"
#include "support/HostFiles.h"
#include <filesystem>
#include <set>
#include <sys/stat.h>

namespace {

class EditorFiles : public EditorTest {
  protected:
    // The host names in the drive's root directory.
    std::set<std::string> HostNames() const {
        std::set<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(Root))
            if (e.path().filename() != "real") names.insert(e.path().filename().string());
        return names;
    }
};

TEST_F(EditorFiles, InitNeedsTheWholeBufferOfFreeMemory) {
    TextEditor ed;
    DosSetLargestFreeBlock(EditorBufferSize - 1);
    EXPECT_EQ(EditorInit(ed, EditorBufferSize, 1, 1, 80, 24, true, 3, "", ShellExitKeys),
              EditorInitNoMemory);
    EXPECT_EQ(ed.Text, nullptr);
    DosSetLargestFreeBlock(EditorBufferSize);
    ASSERT_EQ(EditorInit(ed, EditorBufferSize, 1, 1, 80, 24, true, 3, "", ShellExitKeys),
              EditorInitOk);
    EXPECT_EQ(ed.Room, EditorTextRoom);
    EXPECT_EQ(ed.Length, 0);
    EXPECT_EQ(ed.Cursor, 0);
    EXPECT_FALSE(EditorModified(ed));
    EXPECT_FALSE(ed.BlockStart < ed.BlockEnd);
    EditorRelease(ed);
    EditorRelease(ed); // twice is harmless
    EXPECT_EQ(ed.Text, nullptr);
}

TEST_F(EditorFiles, FullNames) {
    std::filesystem::create_directory(HostPath("SUB"));
    struct {
        const char* Name;
        const char* Ext;
        const char* Full;
    } cases[] = {
        {"quotes.dat", "", "D:\\QUOTES.DAT"},
        {"sub\\x.txt", "", "D:\\SUB\\X.TXT"},
        {"C:\\DATA\\QUOTES.DAT", "", "C:\\DATA\\QUOTES.DAT"},
        {"\\abc", "", "D:\\ABC"},
        {"d:rel.txt", "", "D:\\REL.TXT"},
        {"my file.txt", "", "D:\\MY"},
        {"a+b", "", "D:\\A"},
        {"a,b", "", "D:\\A"},
        {"a/b", "", "D:\\A\\B"}, // "/" separates as "\\" does
        {"nodir/x.txt", "", "D:\\NODIR\\X.TXT"},
        {"/top/x", "", "D:\\TOP\\X"},
        {"a;b", "", "D:\\A"},
        {"a<b", "", "D:\\A"},
        {"a=b", "", "D:\\A"},
        {"a>b", "", "D:\\A"},
        {"a[b", "", "D:\\A"},
        {"a]b", "", "D:\\A"},
        {"a|b", "", "D:\\A"},
        {"a\"b", "", "D:\\A"},
        {"a\tb", "", "D:\\A"},
        {"caf\x82.txt", "", "D:\\CAF\x90.TXT"},
        {"readme", "", "D:\\README"},
        {"readme", "TXT", "D:\\README.TXT"},
        {"notes.doc", "TXT", "D:\\NOTES.DOC"},
    };
    for (auto& c : cases)
        EXPECT_EQ(EditorMakeFullName(c.Name, c.Ext), c.Full) << c.Name;
    ASSERT_EQ(DosChangeDirectory("D:\\SUB"), DosOk);
    EXPECT_EQ(EditorMakeFullName("x.txt", ""), "D:\\SUB\\X.TXT");
    EXPECT_EQ(EditorMakeFullName("d:y", ""), "D:\\SUB\\Y");
    EXPECT_EQ(EditorLoad(Ed, "none.txt"), EditorLoadCannotOpen);
    EXPECT_EQ(EditorFullName(Ed), "D:\\SUB\\NONE.TXT");
}

TEST_F(EditorFiles, CtrlZEndsTheTextOnlyInTheLast512Bytes) {
    std::string tail(600, 'y');
    struct {
        std::string File;
        size_t Length;
    } cases[] = {
        {"abc\x1A", 3},
        {"abc\x1A\x1A", 3},
        {"ab\x1A"
         "c\x1A",
         2},
        {"x\x1A" + tail, 602},                                        // 600 bytes after it: kept
        {std::string(88, 'a') + "\x1A" + std::string(511, 'b'), 88},  // just inside
        {std::string(87, 'a') + "\x1A" + std::string(512, 'b'), 600}, // just outside
        {"", 0},
    };
    for (auto& c : cases) {
        MakeFile("T.TXT", c.File);
        EXPECT_EQ(EditorLoad(Ed, "T.TXT"), EditorLoadOk);
        EXPECT_EQ(Ed.Length, c.Length) << c.File.size();
        EXPECT_EQ(Bytes(), c.File.substr(0, c.Length));
        EXPECT_FALSE(EditorModified(Ed));
    }
}

TEST_F(EditorFiles, TheRoomIs60656Bytes) {
    MakeFile("FIT.TXT", std::string(60656, 'f'));
    EXPECT_EQ(EditorLoad(Ed, "fit.txt"), EditorLoadOk);
    EXPECT_EQ(Ed.Length, 60656);
    MakeFile("BIG.TXT", std::string(60657, 'b'));
    EXPECT_EQ(EditorLoad(Ed, "big.txt"), EditorLoadTooLarge);
    EXPECT_EQ(Ed.Length, 0);
    EXPECT_EQ(EditorFullName(Ed), "D:\\BIG.TXT");
    EXPECT_EQ(ReadFile("BIG.TXT").size(), 60657u); // nothing changed
}

TEST_F(EditorFiles, TheRoomCountsTheTextTheCtrlZRuleKeeps) {
    const std::string full(EditorTextRoom, 'f');
    const struct {
        const char* Name;
        std::string File;
        int Result;
        int Length;
    } cases[] = {
        {"a full text and its Ctrl-Z", full + "\x1A", EditorLoadOk, EditorTextRoom},
        {"a full text, Ctrl-Z and 511 bytes after it", full + "\x1A" + std::string(511, 'z'),
         EditorLoadOk, EditorTextRoom},
        {"Ctrl-Z one byte too late", full + "f\x1A", EditorLoadTooLarge, 0},
        {"Ctrl-Z outside the last 512 bytes", full + "\x1A" + std::string(512, 'z'),
         EditorLoadTooLarge, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        MakeFile("FULL.TXT", c.File);
        EXPECT_EQ(EditorLoad(Ed, "full.txt"), c.Result);
        EXPECT_EQ(Ed.Length, c.Length);
    }

    // Every text the editor saves loads again, also one that fills the room.
    Put(full);
    ASSERT_EQ(EditorLoad(Ed, "saved.txt"), EditorLoadCannotOpen);
    full.copy(reinterpret_cast<char*>(Ed.Text), full.size());
    Ed.Length = EditorTextRoom;
    ASSERT_EQ(EditorSave(Ed, true), EditorSaveOk);
    EXPECT_EQ(ReadFile("SAVED.TXT").size(), full.size() + 1);
    EXPECT_EQ(EditorLoad(Ed, "saved.txt"), EditorLoadOk);
    EXPECT_EQ(Bytes(), full);
}

// The user's guide, which Alt-F1 opens here: it loads whole, with room left
// for the user's notes, and is DOS text (every line ended by CR LF, no
// control character but those and the form feed) that the editor shows as
// it stands.
TEST_F(EditorFiles, TheDeliveredGuideLoadsWhole) {
    std::string guide = ReadHostFile(SKELVN_SOURCE_DIR "/data/SKELVN.DOC");
    ASSERT_FALSE(guide.empty());
    EXPECT_LT(guide.size(), 60000u);
    for (size_t i = 0; i < guide.size(); ++i) {
        auto b = static_cast<uint8_t>(guide[i]);
        if (b == '\n') {
            EXPECT_TRUE(i > 0 && guide[i - 1] == '\r') << "LF alone at byte " << i;
        } else if (b == '\r') {
            EXPECT_TRUE(i + 1 < guide.size() && guide[i + 1] == '\n') << "CR alone at " << i;
        }
        EXPECT_TRUE(b >= 32 || b == '\r' || b == '\n' || b == '\f')
            << "byte " << int(b) << " at " << i;
    }
    MakeFile("GUIDE.DOC", guide);
    ASSERT_EQ(EditorLoad(Ed, "guide.doc"), EditorLoadOk);
    EXPECT_EQ(Ed.Length, static_cast<int>(guide.size()));
    EXPECT_FALSE(Ed.Coding.Utf8) << "the guide is CP437 text";
    EXPECT_EQ(Bytes(), guide);
}

TEST_F(EditorFiles, BackupNames) {
    struct {
        const char* Full;
        const char* Backup;
    } cases[] = {
        {"C:\\DATA\\QUOTES.DAT", "C:\\DATA\\QUOTES.BAK"},
        {"C:\\DATA.V1\\README", "C:\\DATA.V1\\README.BAK"},
        {"C:README", "C:README.BAK"},
        {"C:\\A.B\\C.D.E", "C:\\A.B\\C.D.BAK"},
        {"C:\\X.", "C:\\X.BAK"},
    };
    for (auto& c : cases)
        EXPECT_EQ(EditorBackupName(c.Full), c.Backup) << c.Full;
}

TEST_F(EditorFiles, SaveKeepsTheOldFileAsTheBackup) {
    std::filesystem::create_directory(HostPath("DATA"));
    MakeFile("DATA/QUOTES.DAT", "old text\r\n\x1A");
    MakeFile("DATA/QUOTES.BAK", "older backup");
    ASSERT_EQ(EditorLoad(Ed, "D:\\DATA\\QUOTES.DAT"), EditorLoadOk);
    EditorStart(Ed);
    ASSERT_EQ(Run("new "), 1);
    EXPECT_TRUE(EditorModified(Ed));
    EXPECT_EQ(EditorSave(Ed, true), EditorSaveOk);
    EXPECT_FALSE(EditorModified(Ed));
    EXPECT_EQ(ReadFile("DATA/QUOTES.DAT"), "new old text\r\n\x1A");
    EXPECT_EQ(ReadFile("DATA/QUOTES.BAK"), "old text\r\n\x1A");

    std::filesystem::create_directory(HostPath("DATA.V1"));
    MakeFile("DATA.V1/README", "read me");
    ASSERT_EQ(EditorLoad(Ed, "D:\\DATA.V1\\README"), EditorLoadOk);
    EXPECT_EQ(EditorSave(Ed, true), EditorSaveOk);
    EXPECT_EQ(ReadFile("DATA.V1/README.BAK"), "read me");
    EXPECT_EQ(ReadFile("DATA.V1/README"), "read me\x1A");
    // Loading and saving again gives the same bytes.
    ASSERT_EQ(EditorLoad(Ed, "D:\\DATA.V1\\README"), EditorLoadOk);
    EXPECT_EQ(EditorSave(Ed, true), EditorSaveOk);
    EXPECT_EQ(ReadFile("DATA.V1/README"), "read me\x1A");
    EXPECT_EQ(ReadFile("DATA.V1/README.BAK"), "read me\x1A");
}

TEST_F(EditorFiles, ANewFileGetsNoBackup) {
    EXPECT_EQ(EditorLoad(Ed, "NEW.TXT"), EditorLoadCannotOpen);
    EditorStart(Ed);
    ASSERT_EQ(Run("hi"), 1);
    EXPECT_EQ(EditorSave(Ed, true), EditorSaveOk);
    EXPECT_EQ(ReadFile("NEW.TXT"), "hi\x1A");
    EXPECT_FALSE(HostExists("NEW.BAK"));
    // Without the backup flag an existing file is simply replaced.
    ASSERT_EQ(Run("!"), 1);
    EXPECT_EQ(EditorSave(Ed, false), EditorSaveOk);
    EXPECT_EQ(ReadFile("NEW.TXT"), "hi!\x1A");
    EXPECT_FALSE(HostExists("NEW.BAK"));
}

TEST_F(EditorFiles, AFailedSaveKeepsTheTextAndTheOldFile) {
    // A directory that does not exist: cannot be created.
    EditorLoad(Ed, "D:\\NOWHERE\\X.TXT");
    ASSERT_EQ(Run("text"), 1);
    EXPECT_EQ(EditorSave(Ed, true), EditorSaveCannotCreate);
    EXPECT_TRUE(EditorModified(Ed));
    EXPECT_EQ(Bytes(), "text");

    // A backup that cannot be erased (a directory of that name): nothing is
    // touched, the old file stays as it was.
    MakeFile("KEEP.TXT", "old");
    std::filesystem::create_directory(HostPath("KEEP.BAK"));
    ASSERT_EQ(EditorLoad(Ed, "KEEP.TXT"), EditorLoadOk);
    ASSERT_EQ(Run("new "), 1);
    EXPECT_EQ(EditorSave(Ed, true), EditorSaveCannotCreate);
    EXPECT_EQ(ReadFile("KEEP.TXT"), "old");
    EXPECT_TRUE(EditorModified(Ed));

    // A disk that fills up: the write fails, the old text stays in the backup.
    MakeFile("FULL.TXT", "the old text");
    ASSERT_EQ(EditorLoad(Ed, "FULL.TXT"), EditorLoadOk);
    ASSERT_EQ(Run("a longer new text for "), 1);
    {
        FileSizeLimit limit(16);
        EXPECT_EQ(EditorSave(Ed, true), EditorSaveWriteError);
    }
    EXPECT_TRUE(EditorModified(Ed));
    EXPECT_EQ(Bytes(), "a longer new text for the old text");
    EXPECT_EQ(ReadFile("FULL.BAK"), "the old text");
    // A second failed save must not turn the cut-off file into the backup.
    {
        FileSizeLimit limit(16);
        EXPECT_EQ(EditorSave(Ed, true), EditorSaveWriteError);
    }
    EXPECT_EQ(ReadFile("FULL.BAK"), "the old text");
    // Saving again once there is room works, and the backup keeps the old text.
    EXPECT_EQ(EditorSave(Ed, true), EditorSaveOk);
    EXPECT_EQ(ReadFile("FULL.TXT"), "a longer new text for the old text\x1A");
    EXPECT_EQ(ReadFile("FULL.BAK"), "the old text");
    EXPECT_FALSE(EditorModified(Ed));
    // The next save backs up the good file as usual.
    EXPECT_EQ(EditorSave(Ed, true), EditorSaveOk);
    EXPECT_EQ(ReadFile("FULL.BAK"), "a longer new text for the old text\x1A");
}

TEST_F(EditorFiles, ABackupFileSavedOverItself) {
    // The backup name of X.BAK is X.BAK itself: the new text replaces the file
    // and no scratch file is left behind.
    MakeFile("X.BAK", "backup text");
    ASSERT_EQ(EditorLoad(Ed, "X.BAK"), EditorLoadOk);
    ASSERT_EQ(Run("edited "), 1);
    EXPECT_EQ(EditorSave(Ed, true), EditorSaveOk);
    EXPECT_EQ(ReadFile("X.BAK"), "edited backup text\x1A");
    EXPECT_FALSE(HostExists("X.$$$"));
}

TEST_F(EditorFiles, ASaveKeepsTheUsersHostFile) {
    struct {
        const char* Host; // the file edited, by its host name
        const char* Name; // as the editor is given it
        mode_t Mode;
        const char* Backup; // host name of the backup
    } cases[] = {
        {"notes.txt", "notes.txt", 0600, "notes.bak"},
        {"run.sh", "RUN.SH", 0755, "run.bak"},
        {"My Notes.txt", "MYNOTE~1.TXT", 0640, "MYNOTE~1.BAK"},
    };
    for (auto c : cases) {
        SCOPED_TRACE(c.Host);
        MakeFile(c.Host, "old");
        chmod(HostPath(c.Host).c_str(), c.Mode);
        ASSERT_EQ(EditorLoad(Ed, c.Name), EditorLoadOk);
        ASSERT_EQ(Run("new "), 1);
        ASSERT_EQ(EditorSave(Ed, true), EditorSaveOk);
        EXPECT_EQ(ReadFile(c.Host), "new old\x1A");
        EXPECT_EQ(ReadFile(c.Backup), "old");
        struct stat info;
        ASSERT_EQ(stat(HostPath(c.Host).c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, c.Mode);
        ASSERT_EQ(stat(HostPath(c.Backup).c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, c.Mode) << "the backup is no more readable than the file";
    }
    EXPECT_EQ(HostNames(), (std::set<std::string>{"notes.txt", "notes.bak", "run.sh", "run.bak",
                                                  "My Notes.txt", "MYNOTE~1.BAK"}));

    // Through a symbolic link: the link stays and its target takes the edits.
    std::filesystem::create_directory(HostPath("real"));
    MakeFile("real/t.txt", "linked");
    std::filesystem::create_symlink("real/t.txt", HostPath("link.txt"));
    ASSERT_EQ(EditorLoad(Ed, "LINK.TXT"), EditorLoadOk);
    ASSERT_EQ(Run("edited "), 1);
    ASSERT_EQ(EditorSave(Ed, true), EditorSaveOk);
    EXPECT_TRUE(std::filesystem::is_symlink(HostPath("link.txt")));
    EXPECT_EQ(ReadFile("real/t.txt"), "edited linked\x1A");
    EXPECT_EQ(ReadFile("link.bak"), "linked");
}

TEST_F(EditorFiles, SavingABackupFileTouchesNoOtherFile) {
    // The work file of a save names no entry: FOO.$$$ is someone's own file.
    MakeFile("FOO.BAK", "backup text");
    MakeFile("FOO.$$$", "unrelated");
    ASSERT_EQ(EditorLoad(Ed, "FOO.BAK"), EditorLoadOk);
    ASSERT_EQ(Run("edited "), 1);
    EXPECT_EQ(EditorSave(Ed, true), EditorSaveOk);
    EXPECT_EQ(ReadFile("FOO.BAK"), "edited backup text\x1A");
    EXPECT_EQ(ReadFile("FOO.$$$"), "unrelated");
    EXPECT_EQ(HostNames(), (std::set<std::string>{"FOO.BAK", "FOO.$$$"}));
}

} // namespace
