// The replace routine: the new content lands in the very host file the name
// stands for (mode, owner, link kept), and every failure leaves the old file
// byte for byte as it was with no work file beside it; what a rename would
// lose (a hard link, another user's ownership, a closed folder) written in
// place; work files removed by the signal path and, when a crash left them,
// at the next save. The backup keeper: lower-case names, the file's mode, a
// full disk.
#include "DosTree.h"
#include "support/FaultSupport.h"
#include <cerrno>
#include <dirent.h>
#include <functional>
#include <set>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

class DosReplace : public DosTree {
  protected:
    // Every entry of a host directory (hidden ones included).
    std::set<std::string> Entries(const std::string& relative = "") const {
        std::set<std::string> names;
        DIR* dir = opendir(Host(relative).c_str());
        while (dirent* e = dir ? readdir(dir) : nullptr)
            if (std::string(e->d_name) != "." && std::string(e->d_name) != "..")
                names.insert(e->d_name);
        if (dir) closedir(dir);
        return names;
    }

    // Replaces the content of a DOS name; the DOS error of the first step that fails.
    int Replace(const std::string& name, const std::string& bytes) {
        DosReplacement r;
        int error = DosReplaceBegin(name, r);
        if (error) return error;
        int written = 0;
        error = DosWrite(r.File, bytes.data(), static_cast<int>(bytes.size()), written);
        if (error) {
            DosReplaceCancel(r);
            return error;
        }
        return DosReplaceFinish(r);
    }

    mode_t Mode(const std::string& relative) const {
        struct stat info;
        return stat(Host(relative).c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
    }
    bool IsLink(const std::string& relative) const {
        struct stat info;
        return lstat(Host(relative).c_str(), &info) == 0 && S_ISLNK(info.st_mode);
    }
};

TEST_F(DosReplace, TheHostFileKeepsItsNameModeOwnerAndLink) {
    struct {
        const char* Host;
        const char* Dos;
        mode_t Mode;
    } cases[] = {
        {"notes.txt", "D:\\NOTES.TXT", 0600},
        {"run.sh", "D:\\RUN.SH", 0755},
        {"My Notes.txt", "D:\\MYNOTE~1.TXT", 0640},
        {"shared.dat", "D:\\SHARED.DAT", 02664},
    };
    for (auto c : cases) {
        SCOPED_TRACE(c.Host);
        MakeFile(c.Host, "old");
        ASSERT_EQ(chmod(Host(c.Host).c_str(), c.Mode), 0);
        ASSERT_EQ(chown(Host(c.Host).c_str(), 65534, 65534), 0); // as root the owner goes back
        EXPECT_EQ(Replace(c.Dos, "new text"), DosOk);
        EXPECT_EQ(ReadHost(c.Host), "new text");
        EXPECT_EQ(Mode(c.Host), c.Mode);
        struct stat info;
        ASSERT_EQ(stat(Host(c.Host).c_str(), &info), 0);
        EXPECT_EQ(info.st_uid, 65534u);
        EXPECT_EQ(info.st_gid, 65534u);
    }
    // Nothing else appeared: no upper-case twin, no work file.
    EXPECT_EQ(Entries(),
              (std::set<std::string>{"notes.txt", "run.sh", "My Notes.txt", "shared.dat"}));
}

TEST_F(DosReplace, ALinkStaysAndItsTargetTakesTheText) {
    MakeDir("real");
    MakeFile("real/target.txt", "old");
    ASSERT_EQ(chmod(Host("real/target.txt").c_str(), 0640), 0);
    ASSERT_EQ(symlink("real/target.txt", Host("hop.txt").c_str()), 0);
    ASSERT_EQ(symlink("hop.txt", Host("link.txt").c_str()), 0); // a chain of two
    ASSERT_EQ(symlink("real/absent.txt", Host("dangle.txt").c_str()), 0);

    EXPECT_EQ(Replace("D:\\LINK.TXT", "through two links"), DosOk);
    EXPECT_TRUE(IsLink("link.txt"));
    EXPECT_TRUE(IsLink("hop.txt"));
    EXPECT_EQ(ReadHost("real/target.txt"), "through two links");
    EXPECT_EQ(Mode("real/target.txt"), 0640u);

    // A dangling link: its target is made, the link stays.
    DosReplacement r;
    ASSERT_EQ(DosReplaceBeginHost(Host("dangle.txt"), r), DosOk);
    int written = 0;
    ASSERT_EQ(DosWrite(r.File, "made", 4, written), DosOk);
    ASSERT_EQ(DosReplaceFinish(r), DosOk);
    EXPECT_TRUE(IsLink("dangle.txt"));
    EXPECT_EQ(ReadHost("real/absent.txt"), "made");
    EXPECT_EQ(Entries("real"), (std::set<std::string>{"target.txt", "absent.txt"}));
}

TEST_F(DosReplace, EveryFailureLeavesTheOldFileAndNoWorkFile) {
    struct Case {
        const char* What;
        const char* Name;
        std::function<void()> Arrange; // run before the begin
        int Expected;
    };
    MakeDir("sub");
    Case cases[] = {
        {"a directory", "D:\\SUB", [] {}, DosAccessDenied},
        {"a read-only file", "D:\\OLD.TXT", [&] { chmod(Host("old.txt").c_str(), 0444); },
         DosAccessDenied},
        {"a missing directory", "D:\\NODIR\\OLD.TXT", [] {}, DosPathNotFound},
        {"a link loop", "D:\\LOOP.TXT", [&] { symlink("loop.txt", Host("loop.txt").c_str()); },
         DosPathNotFound},
        {"a link to a device", "D:\\NULL.TXT",
         [&] { symlink("/dev/null", Host("null.txt").c_str()); }, DosAccessDenied},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.What);
        MakeFile("old.txt", "old bytes");
        chmod(Host("old.txt").c_str(), 0644);
        c.Arrange();
        std::set<std::string> before = Entries();
        EXPECT_EQ(Replace(c.Name, "new"), c.Expected);
        EXPECT_EQ(ReadHost("old.txt"), "old bytes");
        EXPECT_EQ(Entries(), before);
        EXPECT_EQ(Entries("sub"), std::set<std::string>{});
    }
}

// What the host calls of a replacement found when each was made.
std::vector<std::string> HostSteps;
std::string StepTarget; // the host path replaced

std::string ReadAll(int fd) {
    std::string bytes;
    char buffer[256];
    ssize_t n;
    for (off_t at = 0; (n = pread(fd, buffer, sizeof buffer, at)) > 0; at += n)
        bytes.append(buffer, static_cast<size_t>(n));
    return bytes;
}

std::string ReadPath(const std::string& path) {
    int fd = open(path.c_str(), O_RDONLY);
    std::string bytes = fd >= 0 ? ReadAll(fd) : "(missing)";
    if (fd >= 0) close(fd);
    return bytes;
}

int WatchedSync(int fd) {
    struct stat info;
    fstat(fd, &info);
    if (S_ISDIR(info.st_mode)) {
        struct stat dir;
        stat(StepTarget.substr(0, StepTarget.rfind('/')).c_str(), &dir);
        HostSteps.push_back(std::string("sync directory") +
                            (info.st_ino == dir.st_ino ? " of the target" : " elsewhere") +
                            ", target " + ReadPath(StepTarget));
    } else {
        HostSteps.push_back("sync file " + ReadAll(fd) + ", target " + ReadPath(StepTarget));
    }
    return fsync(fd);
}

int WatchedRename(const char* from, const char* to) {
    HostSteps.push_back(std::string("rename ") +
                        (std::string(to) == StepTarget ? "over the target" : "elsewhere"));
    return rename(from, to);
}

// The new text reaches the disk before it takes the old name, and the name
// before the call returns: write, sync the work file, rename, sync the
// directory.
TEST_F(DosReplace, TheTextIsSyncedThenRenamedThenTheDirectorySynced) {
    MakeFile("order.txt", "old");
    StepTarget = Host("order.txt");
    HostSteps.clear();
    DosReplaceHostCalls host = DosReplaceHost;
    DosReplaceHost = {WatchedSync, WatchedRename};
    int error = Replace("D:\\ORDER.TXT", "new");
    DosReplaceHost = host;
    EXPECT_EQ(error, DosOk);
    EXPECT_EQ(HostSteps,
              (std::vector<std::string>{"sync file new, target old", "rename over the target",
                                        "sync directory of the target, target new"}));
}

TEST_F(DosReplace, AFailureWhileWritingOrRenamingLeavesTheOldFile) {
    MakeFile("old.txt", "the old text");
    // A full disk (a file-size limit): the write fails, Cancel tidies up.
    {
        FileSizeLimit limit(4);
        EXPECT_EQ(Replace("D:\\OLD.TXT", "a text longer than the limit"), DosWriteFault);
    }
    EXPECT_EQ(ReadHost("old.txt"), "the old text");
    EXPECT_EQ(Entries(), std::set<std::string>{"old.txt"});

    // The entry turns into a directory before the rename: Finish fails and
    // removes its work file.
    MakeFile("gone.txt", "x");
    DosReplacement r;
    ASSERT_EQ(DosReplaceBegin("D:\\GONE.TXT", r), DosOk);
    int written = 0;
    ASSERT_EQ(DosWrite(r.File, "new", 3, written), DosOk);
    ASSERT_EQ(unlink(Host("gone.txt").c_str()), 0);
    MakeDir("gone.txt");
    MakeFile("gone.txt/inside", "kept");
    EXPECT_NE(DosReplaceFinish(r), DosOk);
    EXPECT_EQ(ReadHost("gone.txt/inside"), "kept");
    EXPECT_EQ(Entries(), (std::set<std::string>{"old.txt", "gone.txt"}));

    // Cancelled after writing: as if nothing happened.
    ASSERT_EQ(DosReplaceBegin("D:\\OLD.TXT", r), DosOk);
    ASSERT_EQ(DosWrite(r.File, "new", 3, written), DosOk);
    DosReplaceCancel(r);
    EXPECT_EQ(ReadHost("old.txt"), "the old text");
    EXPECT_EQ(Entries(), (std::set<std::string>{"old.txt", "gone.txt"}));
}

TEST_F(DosReplace, WhatARenameWouldLoseIsWrittenInPlace) {
    // A hard link: both names take the new text, the file stays one file.
    MakeFile("linked.txt", "old linked text");
    ASSERT_EQ(link(Host("linked.txt").c_str(), Host("other.txt").c_str()), 0);
    struct stat before {
    }, after{};
    ASSERT_EQ(stat(Host("linked.txt").c_str(), &before), 0);
    EXPECT_EQ(Replace("D:\\LINKED.TXT", "new"), DosOk);
    ASSERT_EQ(stat(Host("linked.txt").c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_nlink, 2u);
    EXPECT_EQ(ReadHost("other.txt"), "new");
    EXPECT_EQ(Entries(), (std::set<std::string>{"linked.txt", "other.txt"}));

    // Its backup is a copy, which the save in place leaves with the old text.
    DosReplacement r;
    ASSERT_EQ(DosReplaceBegin("D:\\LINKED.TXT", r), DosOk);
    EXPECT_TRUE(r.InPlace);
    EXPECT_EQ(r.InPlaceReason, EMLINK);
    ASSERT_EQ(DosKeepBackup("D:\\LINKED.TXT", "D:\\LINKED.BAK"), DosOk);
    int written = 0;
    ASSERT_EQ(DosWrite(r.File, "newer", 5, written), DosOk);
    ASSERT_EQ(DosReplaceFinish(r), DosOk);
    EXPECT_EQ(ReadHost("linked.bak"), "new");
    EXPECT_EQ(ReadHost("other.txt"), "newer");

    // A full disk: room is reserved before a byte is written over the old.
    {
        FileSizeLimit limit(8);
        EXPECT_NE(Replace("D:\\LINKED.TXT", "a text longer than the limit"), DosOk);
    }
    EXPECT_EQ(ReadHost("other.txt"), "newer");
}

TEST_F(DosReplace, AnotherUsersFileAndAClosedFolderAreWrittenInPlace) {
    // As an unprivileged user, who cannot give a new file root's ownership and
    // may not make files in a folder of mode 555.
    MakeDir("shared");
    MakeFile("shared/theirs.txt", "their text");
    MakeDir("ro");
    MakeFile("ro/a.txt", "old");
    chmod(Root.c_str(), 0755);
    chmod(Host("shared").c_str(), 0777);
    chmod(Host("shared/theirs.txt").c_str(), 0666);
    chmod(Host("ro/a.txt").c_str(), 0666);
    chmod(Host("ro").c_str(), 0555);
    std::string outcome = AsUnprivilegedUser([&]() -> std::string {
        DosReplacement r;
        int error = DosReplaceBegin("D:\\SHARED\\THEIRS.TXT", r);
        if (error || !r.InPlace || r.InPlaceReason != EPERM)
            return "another user's file: not in place";
        DosReplaceCancel(r);
        if (Replace("D:\\SHARED\\THEIRS.TXT", "my text") != DosOk) return "another user's file";
        if (Replace("D:\\RO\\A.TXT", "new") != DosOk) return "a file in a closed folder";
        // A new file there cannot be made either way, and says why.
        error = DosReplaceBegin("D:\\RO\\NEW.TXT", r);
        if (error != DosAccessDenied || !r.FolderShut) return "a new file in a closed folder";
        return "";
    });
    if (outcome.rfind("skip:", 0) == 0) GTEST_SKIP() << outcome;
    EXPECT_EQ(outcome, "");
    struct stat info {};
    ASSERT_EQ(stat(Host("shared/theirs.txt").c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 0u) << "the file is still its owner's";
    EXPECT_EQ(ReadHost("shared/theirs.txt"), "my text");
    EXPECT_EQ(ReadHost("ro/a.txt"), "new");
    EXPECT_EQ(Entries("ro"), std::set<std::string>{"a.txt"});
    EXPECT_EQ(Entries("shared"), std::set<std::string>{"theirs.txt"});
}

TEST_F(DosReplace, WorkFilesGoOnEveryWayOut) {
    MakeFile("notes.txt", "old");
    // The signal path removes a work file being written.
    DosReplacement r;
    ASSERT_EQ(DosReplaceBegin("D:\\NOTES.TXT", r), DosOk);
    EXPECT_EQ(Entries().size(), 2u);
    EXPECT_EQ(r.Work.rfind(Host(".notes.txt.~skelvn-" + std::to_string(getpid()) + "-"), 0), 0u)
        << r.Work;
    DosRemovePendingWork();
    EXPECT_EQ(Entries(), std::set<std::string>{"notes.txt"});
    DosReplaceCancel(r);

    // Work files a crashed process left are removed at the next save; those
    // of a running process, and other hidden files, stay.
    pid_t gone = fork();
    if (gone == 0) _exit(0);
    ASSERT_GT(gone, 0);
    waitpid(gone, nullptr, 0);
    std::string left = ".notes.txt.~skelvn-" + std::to_string(gone) + "-a1b2c3";
    std::string linkLeft = ".notes.txt.~skelvn-" + std::to_string(gone) + "-link0";
    std::string running = ".notes.txt.~skelvn-1-d4e5f6";
    for (const std::string& name : {left, linkLeft, running, std::string(".notes.txt.swp")})
        MakeFile(name, "x");
    EXPECT_EQ(Replace("D:\\NOTES.TXT", "new"), DosOk);
    EXPECT_EQ(Entries(), (std::set<std::string>{"notes.txt", running, ".notes.txt.swp"}));
    EXPECT_EQ(ReadHost("notes.txt"), "new");
}

TEST_F(DosReplace, TheBackupKeepsTheOldTextUnderItsDosName) {
    struct {
        const char* File;
        const char* Name;
        const char* Backup;     // DOS name of the backup
        const char* BackupHost; // the host entry that holds it
    } cases[] = {
        {"notes.txt", "D:\\NOTES.TXT", "D:\\NOTES.BAK", "notes.bak"},
        {"README", "D:\\README", "D:\\README.BAK", "README.BAK"},
        {"My Notes.txt", "D:\\MYNOTE~1.TXT", "D:\\MYNOTE~1.BAK", "MYNOTE~1.BAK"},
        {"Mixed.txt", "D:\\MIXED.TXT", "D:\\MIXED.BAK", "MIXED.BAK"},
    };
    for (auto c : cases) {
        SCOPED_TRACE(c.File);
        MakeFile(c.File, std::string("old ") + c.File);
        chmod(Host(c.File).c_str(), 0600);
        EXPECT_EQ(DosKeepBackup(c.Name, c.Backup), DosOk);
        EXPECT_EQ(ReadHost(c.BackupHost), std::string("old ") + c.File);
        EXPECT_EQ(Mode(c.BackupHost), 0600u) << "the backup is no more readable than the file";
        std::string host;
        ASSERT_EQ(DosHostPath(c.Backup, host), DosOk);
        EXPECT_EQ(host, Host(c.BackupHost));
    }
    // An older backup is replaced; the backup of a link is of its target.
    MakeFile("data.dat", "first");
    MakeFile("DATA.BAK", "older");
    ASSERT_EQ(symlink("data.dat", Host("link.dat").c_str()), 0);
    EXPECT_EQ(DosKeepBackup("D:\\LINK.DAT", "D:\\DATA.BAK"), DosOk);
    EXPECT_EQ(ReadHost("DATA.BAK"), "first");
    EXPECT_FALSE(IsLink("DATA.BAK"));
    // An old backup that is a link: the link goes, the file it named stays.
    MakeFile("elsewhere.txt", "not a backup");
    ASSERT_EQ(symlink("elsewhere.txt", Host("NOTE2.BAK").c_str()), 0);
    MakeFile("NOTE2.TXT", "note");
    EXPECT_EQ(DosKeepBackup("D:\\NOTE2.TXT", "D:\\NOTE2.BAK"), DosOk);
    EXPECT_FALSE(IsLink("NOTE2.BAK"));
    EXPECT_EQ(ReadHost("NOTE2.BAK"), "note");
    EXPECT_EQ(ReadHost("elsewhere.txt"), "not a backup");

    // On a full disk the backup still takes no room.
    MakeFile("big.txt", std::string(4096, 'b'));
    {
        FileSizeLimit limit(16);
        EXPECT_EQ(DosKeepBackup("D:\\BIG.TXT", "D:\\BIG.BAK"), DosOk);
    }
    EXPECT_TRUE(ReadHost("big.bak") == std::string(4096, 'b')) << "the backup holds the old text";
    // A directory under the backup name is no backup.
    MakeDir("KEEP.BAK");
    MakeFile("keep.txt", "k");
    EXPECT_EQ(DosKeepBackup("D:\\KEEP.TXT", "D:\\KEEP.BAK"), DosAccessDenied);
}

} // namespace
