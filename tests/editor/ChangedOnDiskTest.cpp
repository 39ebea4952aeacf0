// The open file changed on disk by another program before a save: the save
// asks first, and only Y writes over the other program's text (kept then in
// the backup); a file replaced by another of the same size and time counts,
// as does one that appeared under a new file's name; the editor's own saves
// never ask.
#include "EditorShellFixture.h"
#include "support/FaultSupport.h"
#include "support/HostFiles.h"
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <sys/stat.h>

namespace {

class ChangedOnDisk : public EditorShellTest {
  protected:
    // Edits A.TXT with the keys, the other program's change made just before
    // the key numbered 1 is read; the visit is cut when the keys run out.
    void EditWithChange(const std::string& keys, const std::function<void()>& change) {
        NewScript(keys);
        BeforeKey(1, change);
        std::string name = "a.txt";
        try {
            EditFile(name);
        } catch (const KeyScriptEnded&) {
            return;
        }
        ADD_FAILURE() << "the visit ended before its keys ran out\n" << ScreenDump();
    }
};

const std::string Question = "File changed on disk. Overwrite it? (Y/N) [N] ";

TEST_F(ChangedOnDisk, TheSaveAsksAndOnlyYWritesOver) {
    const struct {
        const char* Keys;
        const char* File;   // what A.TXT holds afterwards
        const char* Backup; // "" for none
    } cases[] = {
        {"x<F2>N<F10>N<Enter>", "theirs", ""},
        {"x<F2><Enter><F10>N<Enter>", "theirs", ""}, // N is the default
        {"x<F2><Esc><F10>N<Enter>", "theirs", ""},
        {"x<F2>Y<F10><Enter>", "xtext\x1A", "theirs"},
        {"x<F10>YY<Enter>", "xtext\x1A", "theirs"}, // the save question of F10 too
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Keys);
        std::filesystem::remove(HostPath("A.BAK"));
        MakeFile("A.TXT", "text");
        NewScript(c.Keys);
        BeforeKey(1, [&] { MakeFile("A.TXT", "theirs"); });
        std::string name = "a.txt";
        EditFile(name);
        EXPECT_EQ(HeadlessKeysLeft(), 0) << ScreenDump();
        EXPECT_EQ(name, "a.txt");
        EXPECT_EQ(ReadFile("A.TXT"), c.File);
        EXPECT_EQ(HostExists("A.BAK") ? ReadFile("A.BAK") : "", c.Backup);
    }
}

TEST_F(ChangedOnDisk, TheQuestionStandsOnRow25AndGoesAfterTheAnswer) {
    MakeFile("A.TXT", "text");
    EditWithChange("x<F2>", [&] { MakeFile("A.TXT", "theirs"); });
    EXPECT_EQ(Row(25).substr(0, Question.size() + 1), Question + "\xDB") << ScreenDump();
    EndCutVisit();

    MakeFile("A.TXT", "text");
    EditWithChange("x<F2>N", [&] { MakeFile("A.TXT", "theirs"); });
    EXPECT_EQ(Row(25).find("Overwrite"), std::string::npos) << ScreenDump();
    EXPECT_TRUE(EditorModified(Editor));
    EndCutVisit();
}

TEST_F(ChangedOnDisk, AReplacedFileOrANewOneCounts) {
    // Another file renamed over it, of the same size and time: a new inode.
    MakeFile("A.TXT", "text");
    MakeFile("B.TXT", "TEXT");
    struct stat info {};
    ASSERT_EQ(stat(HostPath("A.TXT").c_str(), &info), 0);
    NewScript("x<F2>N<F10>N<Enter>");
    BeforeKey(1, [&] {
        timespec times[2] = {info.st_atim, info.st_mtim};
        utimensat(AT_FDCWD, HostPath("B.TXT").c_str(), times, 0);
        std::rename(HostPath("B.TXT").c_str(), HostPath("A.TXT").c_str());
    });
    std::string name = "a.txt";
    EditFile(name);
    EXPECT_EQ(HeadlessKeysLeft(), 0) << ScreenDump();
    EXPECT_EQ(ReadFile("A.TXT"), "TEXT");

    // A file that appears under the name of a new text.
    NewScript("x<F2>N<F10>N<Enter>");
    BeforeKey(1, [&] { MakeFile("NEW.TXT", "theirs"); });
    name = "new.txt";
    EditFile(name);
    EXPECT_EQ(HeadlessKeysLeft(), 0) << ScreenDump();
    EXPECT_EQ(ReadFile("NEW.TXT"), "theirs");
}

TEST_F(ChangedOnDisk, TheEditorsOwnSavesDoNotAsk) {
    MakeFile("A.TXT", "text");
    EXPECT_EQ(Edit("a.txt", "x<F2>y<F2><Ctrl-K><Ctrl-D><Enter>"), "a.txt");
    EXPECT_EQ(ReadFile("A.TXT"), "xytext\x1A");
    EXPECT_EQ(ReadFile("A.BAK"), "xytext\x1A") << "Ctrl-K Ctrl-D saved once more";
}

} // namespace
