// Files by DOS name: open, create, append, read lines, seek, erase, rename,
// directories, and the DOS error numbers of their failures.
#include "DosTree.h"

namespace {

// Runs the DOS file calls against a real host directory mounted as D: and compares their results
// and error numbers with what is then on the host. Most tests make host files first, act on them
// by DOS name, and look at the host again through ReadHost or HostExists. Lines gathers a whole
// file through DosReadLine, and Write makes a file through DosCreate, DosWrite and DosClose.
// Mounts, current directories, the read watch and the DOS version are state outside a single
// handle, so the order of calls within a test matters.
class DosFiles : public DosTree {
  protected:
    std::vector<std::string> Lines(const std::string& bytes, int maxLength) {
        MakeFile("lines.txt", bytes);
        DosFile f;
        EXPECT_EQ(DosOpen("D:\\LINES.TXT", DosForReading, f), DosOk);
        std::vector<std::string> lines;
        std::string line;
        int error = 0;
        // The loop ends on false for the end of the file and for a failure alike; the error
        // checked after it tells the two apart.
        while (DosReadLine(f, line, maxLength, error))
            lines.push_back(line);
        EXPECT_EQ(error, DosOk);
        DosClose(f);
        return lines;
    }
    void Write(const std::string& name, const std::string& bytes) {
        DosFile f;
        // A failed ASSERT leaves this helper only, and the calling test goes on.
        ASSERT_EQ(DosCreate(name, f), DosOk) << name;
        int written = 0;
        EXPECT_EQ(DosWrite(f, bytes.data(), static_cast<int>(bytes.size()), written), DosOk);
        EXPECT_EQ(written, static_cast<int>(bytes.size()));
        EXPECT_EQ(DosClose(f), DosOk);
    }
};

// A lone CR ends a line too, and a last line without an end still counts. What goes beyond the
// maximum is skipped up to the line's end: abcdef with a maximum of 3 gives abc, and the next line
// is xy, not def.
TEST_F(DosFiles, ReadsLinesEndedByCrLfLfOrCtrlZ) {
    using V = std::vector<std::string>;
    std::string longLine(600, 'x');
    std::string edge(511, 'e'); // CR is the last byte of the first read, LF the first of the next
    // With 65535 letters the CR is the last byte of a 64 KB block, so the reader must look into
    // the next block to learn whether an LF belongs to it. In the second such case a z stands
    // there and must not be lost.
    struct {
        std::string Bytes;
        int Max;
        V Lines;
    } cases[] = {
        {"a\r\nb\nc", 255, V{"a", "b", "c"}},
        {"", 255, V{}},
        {"\n\r\n", 255, V{"", ""}},
        {"x\x1Ay\n", 255, V{"x"}},
        {"\x1A"
         "after",
         255, V{}},
        {"abc\r\n\x1A", 255, V{"abc"}},
        {"a\rb", 255, V{"a", "b"}},
        {"abcdef\r\nxy", 3, V{"abc", "xy"}},
        {longLine + "\r\nnext", 255, V{std::string(255, 'x'), "next"}},
        {edge + "\r\nz", 1000, V{edge, "z"}},
        {"caf\x82\r\n", 255, V{"caf\x82"}},
        // The reader's blocks are 64 KB: line ends split between two blocks.
        {std::string(65535, 'b') + "\r\nz", 70000, V{std::string(65535, 'b'), "z"}},
        {std::string(65535, 'b') + "\rz", 70000, V{std::string(65535, 'b'), "z"}},
        {std::string(65536, 'b') + "\nz", 70000, V{std::string(65536, 'b'), "z"}},
        {std::string(200000, 'l') + "\nz", 70000, V{std::string(70000, 'l'), "z"}},
    };
    for (auto& c : cases)
        EXPECT_EQ(Lines(c.Bytes, c.Max), c.Lines) << c.Bytes.substr(0, 20);
}

TEST_F(DosFiles, ReadLineTellsTheLinesBytesCutAndFirstHighByte) {
    // Each line: its bytes in the file with its end, whether it was cut, and
    // where its first byte above 127 is (kept or skipped), never one after
    // its end in the same block of sixteen or thirty-two.
    std::string a(40, 'a');
    struct Fact {
        // Counts the line end and the skipped part, but not an end-of-file mark: ab with CR LF is
        // 4 bytes, ab before a Ctrl-Z is 2.
        long Bytes;
        bool Cut;
        // Counted from 0 at the start of the line, and -1 when there is none.
        long FirstHigh;
    };
    struct {
        const char* Name;
        std::string Bytes;
        int Max;
        // One fact for each line of the file, in order. In the skipped-part case the first line is
        // 40 + 1 + 40 letters and an LF, so 82 bytes; it is cut at 10, yet the high byte at 40 is
        // still reported.
        std::vector<Fact> Facts;
    } cases[] = {
        {"line ends",
         "ab\r\ncd\nef\rg",
         255,
         {{4, false, -1}, {3, false, -1}, {3, false, -1}, {1, false, -1}}},
        {"high byte first, in a block and at its end",
         "\x82x\n" + a + "\xE9\n" + a.substr(0, 15) + "\x80\x81\n" + a.substr(0, 31) + "\xC3\xA9\n",
         255,
         {{3, false, 0}, {42, false, 40}, {18, false, 15}, {34, false, 31}}},
        {"high byte just after the end",
         "ab\n\x82" + a + "\n" + a + "\n\x82",
         255,
         {{3, false, -1}, {42, false, 0}, {41, false, -1}, {1, false, 0}}},
        {"high byte in the skipped part",
         a + "\x82" + a + "\nz\n",
         10,
         {{82, true, 40}, {2, false, -1}}},
        {"a high byte after an end mark is not the line's", "ab\x1A\x82", 255, {{2, false, -1}}},
        {"across blocks",
         std::string(65530, 'b') + "\xC3\xA9" + a + "\r\n",
         70000,
         {{65574, false, 65530}}},
        {"the first of two blocks",
         std::string(65530, 'b') + "\xC3" + a + "\xA9\r\n",
         70000,
         {{65574, false, 65530}}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.Name);
        MakeFile("facts.txt", c.Bytes);
        DosFile f;
        ASSERT_EQ(DosOpen("D:\\FACTS.TXT", DosForReading, f), DosOk);
        std::string line;
        int error = 0;
        DosLineFacts facts;
        for (const Fact& want : c.Facts) {
            ASSERT_TRUE(DosReadLine(f, line, c.Max, error, &facts));
            EXPECT_EQ(facts.Bytes, want.Bytes);
            EXPECT_EQ(facts.Cut, want.Cut);
            EXPECT_EQ(facts.FirstHigh, want.FirstHigh);
        }
        // One more read must fail, which proves that the facts listed cover all the lines.
        EXPECT_FALSE(DosReadLine(f, line, c.Max, error, &facts));
        DosClose(f);
    }
}

TEST_F(DosFiles, ReadLineMixesWithTheOtherCallsOnAHandle) {
    std::string bytes;
    // The file comes to 53890 bytes, less than one 64 KB block, so a reader that works in blocks
    // can hold all of it while the caller is still at the first lines.
    for (int i = 0; i < 5000; i++)
        bytes += "line " + std::to_string(i) + "\r\n";
    MakeFile("many.txt", bytes);
    DosFile a, b;
    ASSERT_EQ(DosOpen("D:\\MANY.TXT", DosForReading, a), DosOk);
    ASSERT_EQ(DosOpen("D:\\MANY.TXT", DosForReading, b), DosOk);
    std::string line;
    int error;
    // Two handles read by lines in turn keep their own places.
    for (int i = 0; i < 3; i++) {
        ASSERT_TRUE(DosReadLine(a, line, 80, error));
        EXPECT_EQ(line, "line " + std::to_string(i));
    }
    ASSERT_TRUE(DosReadLine(b, line, 80, error));
    EXPECT_EQ(line, "line 0");
    // The position told and a plain read start right after the last line.
    long at = -1;
    ASSERT_EQ(DosTell(a, at), DosOk);
    // Three lines of 8 bytes have been read, so the place told is 24, however far the reader has
    // read ahead.
    EXPECT_EQ(at, static_cast<long>(bytes.find("line 3")));
    char piece[8] = {};
    int got = 0;
    // Takes the 6 letters of the line and leaves its CR LF, which the next DosReadLine returns as
    // an empty line.
    ASSERT_EQ(DosRead(a, piece, 6, got), DosOk);
    EXPECT_EQ(std::string(piece, 6), "line 3");
    ASSERT_TRUE(DosReadLine(a, line, 80, error));
    EXPECT_EQ(line, "");
    ASSERT_TRUE(DosReadLine(a, line, 80, error));
    EXPECT_EQ(line, "line 4");
    // A seek starts the lines afresh.
    ASSERT_EQ(DosSeek(a, 0), DosOk);
    ASSERT_TRUE(DosReadLine(a, line, 80, error));
    EXPECT_EQ(line, "line 0");
    // The seek on a has not moved b, which goes on with its second line.
    ASSERT_TRUE(DosReadLine(b, line, 80, error));
    EXPECT_EQ(line, "line 1");
    DosClose(a);
    DosClose(b);
}

TEST_F(DosFiles, AReadWatchEndsReadsAsTheFileEnd) {
    MakeFile("long.txt", std::string(300000, 'w') + "\n" + std::string(300000, 'v'));
    // Says stop from 131072 bytes on, which is two blocks of 64 KB and well inside the first line
    // of 300000.
    DosSetReadWatch([](long bytesRead) { return bytesRead >= 131072; });
    DosFile f;
    ASSERT_EQ(DosOpen("D:\\LONG.TXT", DosForReading, f), DosOk);
    std::string line;
    // Starts at -1 so that the check for DosOk proves the call has set it.
    int error = -1;
    // Ten letters would fill the line, but the reader must still skip to its end, and the watch
    // stops it on the way; the line is then not given at all.
    EXPECT_FALSE(DosReadLine(f, line, 10, error)) << "stopped inside the first line";
    EXPECT_EQ(error, DosOk);
    // A stop looks like the end of the file to the caller, with no error, so this is how to tell
    // one from the other.
    EXPECT_TRUE(DosReadStopped());
    char buffer[16];
    int got = -1;
    EXPECT_EQ(DosRead(f, buffer, sizeof buffer, got), DosOk);
    EXPECT_EQ(got, 0) << "plain reads end as well";
    // The watch is not tied to a handle, so it has to be taken away before other reads; that also
    // clears the stopped state.
    DosSetReadWatch(nullptr);
    EXPECT_FALSE(DosReadStopped());
    EXPECT_TRUE(DosReadLine(f, line, 10, error)) << "reads go on once the watch is gone";
    DosClose(f);
}

TEST_F(DosFiles, ReadLineLeavesTheHandleAfterTheLine) {
    MakeFile("two.txt", "ab\r\ncd\x1A"
                        "ef");
    DosFile f;
    ASSERT_EQ(DosOpen("D:\\TWO.TXT", DosForReading, f), DosOk);
    std::string line;
    int error;
    long at = -1;
    ASSERT_TRUE(DosReadLine(f, line, 80, error));
    DosTell(f, at);
    // Two letters and CR LF: the handle stands on the c.
    EXPECT_EQ(at, 4);
    ASSERT_TRUE(DosReadLine(f, line, 80, error));
    EXPECT_EQ(line, "cd");
    DosTell(f, at);
    EXPECT_EQ(at, 6); // on the end-of-file mark
    EXPECT_FALSE(DosReadLine(f, line, 80, error));
    // Asked twice, because the handle stays on the mark and each later read must end there again.
    EXPECT_FALSE(DosReadLine(f, line, 80, error));
    EXPECT_EQ(error, DosOk);
    DosClose(f);
}

TEST_F(DosFiles, CreateWriteSeekTruncate) {
    Write("D:\\NEW.DAT", "hello world");
    EXPECT_EQ(ReadHost("NEW.DAT"), "hello world");
    DosFile f;
    ASSERT_EQ(DosOpen("d:\\new.dat", DosForReadWrite, f), DosOk);
    long size = 0, at = -1;
    EXPECT_EQ(DosFileSize(f, size), DosOk);
    EXPECT_EQ(size, 11);
    EXPECT_EQ(DosSeek(f, 6), DosOk);
    char buffer[16];
    int got = 0;
    // Asks for 16 bytes where 5 are left: a short read is no error, and got tells how many came.
    EXPECT_EQ(DosRead(f, buffer, 16, got), DosOk);
    EXPECT_EQ(std::string(buffer, got), "world");
    EXPECT_EQ(DosSeek(f, 5), DosOk);
    // Cuts at the handle's present place, here 5, and leaves the handle there.
    EXPECT_EQ(DosTruncate(f), DosOk);
    EXPECT_EQ(DosTell(f, at), DosOk);
    EXPECT_EQ(at, 5);
    DosClose(f);
    EXPECT_EQ(ReadHost("NEW.DAT"), "hello");
    Write("D:\\NEW.DAT", "x"); // creating an existing file empties it first
    EXPECT_EQ(ReadHost("NEW.DAT"), "x");

    ASSERT_EQ(DosOpen("D:\\NEW.DAT", DosForReading, f), DosOk);
    int written = 0;
    // The handle was opened for reading, so the write is refused though the file itself could be
    // written.
    EXPECT_EQ(DosWrite(f, "y", 1, written), DosAccessDenied);
    DosClose(f);
    // -1 is what a failed DosOpen leaves in the handle, so closing it must give an error and do no
    // harm.
    EXPECT_EQ(DosClose(-1), DosInvalidHandle);
}

// Everything from the first mark in that window on is dropped, the bytes after it as well: the q
// behind the mark is lost, and three marks in a row go together. A mark further back stays as
// text.
TEST_F(DosFiles, AppendCutsAtAnEndOfFileMarkInTheLast128Bytes) {
    struct {
        std::string Before;
        std::string After;
    } cases[] = {
        {"abc", "abc+"},
        {"abc\x1A", "abc+"},
        {"abc\x1A\x1A\x1A", "abc+"},
        {"ab\x1A" + std::string(200, 'z'), "ab\x1A" + std::string(200, 'z') + "+"},
        {std::string(200, 'z') + "\x1A" + "q", std::string(200, 'z') + "+"},
        // The window's edge: the mark 128 bytes from the end is the first
        // byte looked at, the one 129 bytes back is text.
        {"a\x1A" + std::string(60, 'z'), "a+"},
        {"a\x1A" + std::string(127, 'z'), "a+"},
        {"a\x1A" + std::string(128, 'z'), "a\x1A" + std::string(128, 'z') + "+"},
        {"", "+"},
    };
    for (auto& c : cases) {
        MakeFile("log.txt", c.Before);
        DosFile f;
        ASSERT_EQ(DosAppend("D:\\LOG.TXT", f), DosOk);
        int written;
        DosWrite(f, "+", 1, written);
        DosClose(f);
        // Compares the whole file, so a cut at the wrong place shows as well as a missing plus
        // sign.
        EXPECT_EQ(ReadHost("log.txt"), c.After)
            << c.Before.substr(0, 10) << " (" << c.Before.size() << " bytes)";
    }
    DosFile f;
    // Appending does not create a file that is missing.
    EXPECT_EQ(DosAppend("D:\\NONE.TXT", f), DosFileNotFound);
}

TEST_F(DosFiles, FailuresGiveDosErrorNumbers) {
    MakeFile("ro.dat", "keep");
    chmod(Host("ro.dat").c_str(), 0444);
    MakeDir("SUB");
    // Opening a pipe for reading normally waits on the host until a writer comes, so a DosOpen
    // that did not refuse it could hang the test.
    ASSERT_EQ(mkfifo(Host("pipe").c_str(), 0644), 0);
    struct {
        const char* Name;
        DosOpenMode Mode;
        int Error;
    } opens[] = {
        {"D:\\NONE.DAT", DosForReading, DosFileNotFound},
        {"D:\\NOSUCH\\X.DAT", DosForReading, DosPathNotFound},
        {"D:\\RO.DAT\\X.DAT", DosForReading, DosPathNotFound},
        {"Q:\\X.DAT", DosForReading, DosInvalidDrive},
        {"D:\\RO.DAT", DosForWriting, DosAccessDenied},
        {"D:\\RO.DAT", DosForReadWrite, DosAccessDenied},
        {"D:\\RO.DAT", DosForReading, DosOk},
        {"D:\\SUB", DosForReading, DosAccessDenied},
        {"D:\\", DosForReading, DosAccessDenied},
        {"D:\\PIPE", DosForReading, DosAccessDenied}, // and does not wait for a writer
        {"D:\\A*.DAT", DosForReading, DosFileNotFound},
    };
    for (auto o : opens) {
        // Starts at 99, so that the -1 expected after a failure must have been written by DosOpen.
        DosFile f = 99;
        EXPECT_EQ(DosOpen(o.Name, o.Mode, f), o.Error) << o.Name << " mode " << o.Mode;
        if (o.Error == DosOk)
            DosClose(f);
        else
            EXPECT_EQ(f, -1) << o.Name;
    }
    struct {
        const char* Name;
        int Error;
    } creates[] = {
        {"D:\\RO.DAT", DosAccessDenied},        {"D:\\SUB", DosAccessDenied},
        {"D:\\NOSUCH\\X.DAT", DosPathNotFound}, {"Q:\\X.DAT", DosInvalidDrive},
        {"D:\\A?.DAT", DosPathNotFound},        {"D:\\PIPE", DosAccessDenied},
    };
    // The same name can fail with another number than in DosOpen: a wildcard is a missing file
    // when opening, but a missing path when creating.
    for (auto c : creates) {
        DosFile f;
        EXPECT_EQ(DosCreate(c.Name, f), c.Error) << c.Name;
    }
    // Creating empties an existing file, so this shows that the refusal came before the file was
    // touched.
    EXPECT_EQ(ReadHost("ro.dat"), "keep");

    // "Exists" opens for reading and writing: a read-only file counts as absent.
    MakeFile("rw.dat");
    EXPECT_TRUE(DosFileExists("D:\\RW.DAT"));
    EXPECT_FALSE(DosFileExists("D:\\RO.DAT"));
    EXPECT_TRUE(DosFileReadable("D:\\RO.DAT"));
    EXPECT_FALSE(DosFileExists("D:\\NONE.DAT"));
    EXPECT_FALSE(DosFileExists("D:\\SUB"));
    EXPECT_FALSE(DosFileReadable("D:\\PIPE"));

    if (geteuid() != 0) { // the host refuses these only to an ordinary user
        MakeFile("secret.dat");
        chmod(Host("secret.dat").c_str(), 0);
        DosFile f;
        EXPECT_EQ(DosOpen("D:\\SECRET.DAT", DosForReading, f), DosAccessDenied);
        // Without write permission on the directory the host lets no new name be made in it.
        chmod(Host("SUB").c_str(), 0555);
        EXPECT_EQ(DosCreate("D:\\SUB\\X.DAT", f), DosAccessDenied);
    }
}

TEST_F(DosFiles, EraseRemovesEntriesNeverLinkTargets) {
    MakeFile("a.dat", "a");
    MakeFile("target.dat", "t");
    MakeFile("ro.dat");
    chmod(Host("ro.dat").c_str(), 0444);
    MakeDir("SUB");
    ASSERT_EQ(symlink("target.dat", Host("link").c_str()), 0);
    ASSERT_EQ(symlink("SUB", Host("dirlink").c_str()), 0);
    ASSERT_EQ(symlink("nowhere", Host("dead").c_str()), 0);
    // The rows run in order and build on each other: the second A.DAT is not found because the
    // first row erased it.
    struct {
        const char* Name;
        int Error;
    } cases[] = {
        {"D:\\A.DAT", DosOk},
        {"D:\\A.DAT", DosFileNotFound},
        {"D:\\NOSUCH\\A.DAT", DosPathNotFound},
        {"Q:\\A.DAT", DosInvalidDrive},
        {"D:\\SUB", DosAccessDenied},
        {"D:\\DIRLINK", DosAccessDenied},
        {"D:\\RO.DAT", DosAccessDenied},
        {"D:\\LINK", DosOk},
        {"D:\\DEAD", DosOk},
    };
    for (auto c : cases)
        EXPECT_EQ(DosErase(c.Name), c.Error) << c.Name;
    EXPECT_FALSE(HostExists("a.dat"));
    EXPECT_FALSE(HostExists("link"));
    EXPECT_FALSE(HostExists("dead"));
    // Erasing LINK took away the link alone; the file it pointed to keeps its content.
    EXPECT_EQ(ReadHost("target.dat"), "t");
    EXPECT_TRUE(HostExists("SUB"));
    EXPECT_TRUE(HostExists("dirlink"));
    EXPECT_TRUE(HostExists("ro.dat"));
}

TEST_F(DosFiles, RenameNeverReplaces) {
    MakeFile("old.dat", "old");
    MakeFile("other.dat", "other");
    MakeDir("SUB");
    // The host's own rename would silently replace the target, so DosRename has to refuse an
    // existing name.
    EXPECT_EQ(DosRename("D:\\OLD.DAT", "D:\\OTHER.DAT"), DosAccessDenied);
    // The same target in other letter case: names are matched without regard to case, so this also
    // counts as existing.
    EXPECT_EQ(DosRename("D:\\OLD.DAT", "d:\\Other.Dat"), DosAccessDenied);
    EXPECT_EQ(DosRename("D:\\NONE.DAT", "D:\\X.DAT"), DosFileNotFound);
    EXPECT_EQ(DosRename("D:\\OLD.DAT", "D:\\NOSUCH\\X.DAT"), DosPathNotFound);
    // A rename stays within one drive letter, even where the host could move the file between the
    // two directories.
    EXPECT_EQ(DosRename("D:\\OLD.DAT", "C:\\TMP\\X.DAT"), DosNotSameDevice);
    EXPECT_EQ(ReadHost("other.dat"), "other");
    EXPECT_EQ(DosRename("D:\\OLD.DAT", "D:\\OLD.BAK"), DosOk);
    EXPECT_EQ(ReadHost("OLD.BAK"), "old");
    // A new name in another directory of the same drive moves the file.
    EXPECT_EQ(DosRename("D:\\OLD.BAK", "D:\\SUB\\MOVED.DAT"), DosOk);
    EXPECT_EQ(ReadHost("SUB/MOVED.DAT"), "old");
    EXPECT_FALSE(HostExists("old.dat"));
}

TEST_F(DosFiles, MakeChangeAndRemoveDirectories) {
    EXPECT_EQ(DosMakeDirectory("D:\\WORK"), DosOk);
    EXPECT_TRUE(HostExists("WORK"));
    // The directory exists already, whatever the case of the letters.
    EXPECT_EQ(DosMakeDirectory("d:\\work"), DosAccessDenied);
    EXPECT_EQ(DosMakeDirectory("D:\\NOSUCH\\WORK"), DosPathNotFound);
    EXPECT_EQ(DosMakeDirectory("Q:\\WORK"), DosInvalidDrive);
    MakeFile("WORK/f.dat");
    MakeFile("plain.dat");

    EXPECT_EQ(DosChangeDirectory("D:\\WORK"), DosOk);
    EXPECT_EQ(DosCurrentDrive(), 'C'); // changing D:'s directory does not change drive
    EXPECT_EQ(DosCurrentDirectory('D'), "D:\\WORK");
    EXPECT_EQ(DosChangeDirectory("D:\\PLAIN.DAT"), DosPathNotFound);
    EXPECT_EQ(DosChangeDirectory("D:\\NOSUCH"), DosPathNotFound);
    EXPECT_EQ(DosChangeDirectory("Q:\\"), DosInvalidDrive);
    // The three failed changes above have left the directory of D: as it was.
    EXPECT_EQ(DosCurrentDirectory('D'), "D:\\WORK");
    EXPECT_EQ(DosRemoveDirectory("D:\\WORK"), DosRemoveCurrentDir);
    // A drive's current directory cannot be removed, so the test steps out of WORK first; D:.. is
    // taken from the current directory of D:, not of C:.
    EXPECT_EQ(DosChangeDirectory("D:.."), DosOk);
    EXPECT_EQ(DosCurrentDirectory('D'), "D:\\");
    EXPECT_EQ(DosRemoveDirectory("D:\\WORK"), DosAccessDenied); // not empty
    // The file has to go before the directory can be removed below.
    EXPECT_EQ(DosErase("D:\\WORK\\F.DAT"), DosOk);
    EXPECT_EQ(DosRemoveDirectory("D:\\PLAIN.DAT"), DosPathNotFound);
    EXPECT_EQ(DosRemoveDirectory("D:\\WORK"), DosOk);
    EXPECT_FALSE(HostExists("WORK"));
    EXPECT_EQ(DosRemoveDirectory("D:\\WORK"), DosPathNotFound);
}

TEST_F(DosFiles, DrivesAndSystemFacts) {
    EXPECT_FALSE(DosSetDrive('Q'));
    // A refused change of drive leaves the current one in place.
    EXPECT_EQ(DosCurrentDrive(), 'C');
    EXPECT_EQ(DosCurrentDirectory('Q'), "");
    EXPECT_TRUE(DosDriveExists('d'));
    EXPECT_FALSE(DosDriveExists('E'));
    EXPECT_TRUE(DosSetDrive('d'));
    EXPECT_EQ(DosCurrentDrive(), 'D');
    // Without an argument the directory is that of the current drive, now D:.
    EXPECT_EQ(DosCurrentDirectory(), "D:\\");

    EXPECT_EQ(DosVersionMajor(), 5);
    EXPECT_EQ(DosVersionMinor(), 0);
    EXPECT_GE(DosLargestFreeBlock(), 100000);
    DosSetVersion(2, 11);
    DosSetLargestFreeBlock(60);
    EXPECT_EQ(DosVersionMajor(), 2);
    EXPECT_EQ(DosVersionMinor(), 11);
    EXPECT_EQ(DosLargestFreeBlock(), 60);
    // Puts back the version and the memory size set above, drops the mount of D: and returns to
    // C:, so nothing on D: can be reached after it.
    DosReset();
    EXPECT_EQ(DosVersionMajor(), 5);
    EXPECT_GE(DosLargestFreeBlock(), 100000);
    EXPECT_FALSE(DosDriveExists('D'));
    EXPECT_EQ(DosCurrentDrive(), 'C');
}

TEST_F(DosFiles, PathAndProgramFile) {
    MakeDir("bin");
    MakeDir("My Tools");
    const char* saved = getenv("PATH");
    std::string keep = saved ? saved : "";
    // Of the four entries the empty one and the missing directory must drop out, and the other two
    // keep their order.
    setenv("PATH", (Host("bin") + "::/no/such/dir:" + Host("My Tools")).c_str(), 1);
    DosMount('D', Root); // the tree is also under C:, the longest mount names it
    // The blank is dropped from My Tools and the name is cut to six letters before the ~1, as it
    // is longer than a DOS name allows in this form.
    EXPECT_EQ(DosPathDirectories(), (std::vector<std::string>{"D:\\BIN", "D:\\MYTOOL~1"}));
    // PATH belongs to the whole process, so it is put back for the tests that follow; the check
    // above is an EXPECT, so a failure there still reaches this line.
    setenv("PATH", keep.c_str(), 1);

    std::string self = DosProgramPath();
    ASSERT_EQ(self.substr(0, 3), "C:\\");
    std::string host;
    ASSERT_EQ(DosHostPath(self, host), DosOk);
    struct stat a, b;
    ASSERT_EQ(stat(host.c_str(), &a), 0);
    ASSERT_EQ(stat("/proc/self/exe", &b), 0);
    // Compares inodes and not path texts: stat follows /proc/self/exe to the running program,
    // which the host path may spell in another way.
    EXPECT_EQ(a.st_ino, b.st_ino);
}

} // namespace
