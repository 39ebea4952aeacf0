// A UTF-8 file in the editor: shown in CP437, saved back in UTF-8 with its
// own byte-order mark, end mark and line ends; the file's own bytes kept
// outside the stretch the user changed, so a character without a CP437 form
// is replaced only when an edit reaches it, and counted first.
#include "EditorFixture.h"
#include "platform/dos/Dos.h"
#include <cstring>

namespace {

class EditorUtf8Files : public EditorTest {
  protected:
    // Loads a file of these bytes from D:\T.TXT.
    void Load(const std::string& bytes) {
        MakeFile("T.TXT", bytes);
        ASSERT_EQ(EditorLoad(Ed, "D:\\T.TXT"), EditorLoadOk);
    }
    // Saves (no backup) and gives the file's bytes.
    std::string Save() {
        EXPECT_EQ(EditorSave(Ed, false), EditorSaveOk);
        return ReadFile("T.TXT");
    }
    // Replaces the text's bytes at pos (n of them) by the given ones, as an edit does.
    void Edit(int pos, int n, const std::string& bytes) {
        std::string text = Bytes();
        text.replace(static_cast<size_t>(pos), static_cast<size_t>(n), bytes);
        std::memcpy(Ed.Text, text.data(), text.size());
        Ed.Length = static_cast<uint16_t>(text.size());
        Ed.Modified = true;
    }
};

TEST_F(EditorUtf8Files, AnUnchangedTextSavesTheSameBytes) {
    struct {
        const char* Name;
        std::string File;
        std::string Shown; // the text in CP437
        bool Utf8;
        int Unmappable;
    } cases[] = {
        {"accents, LF", "caf\xC3\xA9 \xE2\x94\x80\xE2\x94\x90 na\xC3\xAFve\n",
         "caf\x82 \xC4\xBF na\x8Bve\n", true, 0},
        {"CR LF, no end mark", "\xC3\x85ngstr\xC3\xB6m\r\nline\r\n", "\x8Fngstr\x94m\r\nline\r\n",
         true, 0},
        {"byte-order mark and end mark", "\xEF\xBB\xBFplain\r\n\x1A", "plain\r\n", true, 0},
        {"control pictures and controls", "\xC2\xA7 1\t\xC2\xB6 \xE2\x98\xBA\n",
         "\x15 1\t\x14 \x01\n", true, 0},
        {"no CP437 form", "\xE2\x80\x9Cquoted\xE2\x80\x9D 5\xE2\x82\xAC \xE2\x80\xA6\n",
         "\"quoted\" 5? ...\n", true, 4},
        {"a control byte held both ways", "\x15 and \xC2\xA7 \xC3\xA9\n", "\x15 and ? \x82\n", true,
         1},
        {"CP437", "caf\x82 \xC4\xBF\r\n", "caf\x82 \xC4\xBF\r\n", false, 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Load(c.File);
        EXPECT_EQ(Bytes(), c.Shown);
        EXPECT_EQ(Ed.Coding.Utf8, c.Utf8);
        EXPECT_EQ(Ed.Coding.Unmappable, c.Unmappable);
        EXPECT_EQ(EditorReplacedOnSave(Ed), 0);
        // A CP437 file is saved as ever, with its one Ctrl-Z.
        EXPECT_EQ(Save(), c.Utf8 ? c.File : c.File + "\x1A");
    }
}

TEST_F(EditorUtf8Files, EditsAreSavedInUtf8AndKeepTheRest) {
    // "“Hi” said Zoë … at 5€" and a second line; shown as "\"Hi\" said Zo\x89 ... at 5?".
    const std::string file =
        "\xE2\x80\x9CHi\xE2\x80\x9D said Zo\xC3\xAB \xE2\x80\xA6 at 5\xE2\x82\xAC\n"
        "second line\n";
    Load(file);
    ASSERT_EQ(Bytes(), "\"Hi\" said Zo\x89 ... at 5?\nsecond line\n");
    ASSERT_EQ(Ed.Coding.Unmappable, 4);
    // Typed on the second line: "é" and "§" go in as UTF-8, the first line keeps its bytes.
    int second = static_cast<int>(Bytes().find("second"));
    Edit(second, 0, "\x82\x15 ");
    EXPECT_EQ(EditorReplacedOnSave(Ed), 0);
    std::string saved = Save();
    EXPECT_EQ(saved, file.substr(0, file.find("second")) + "\xC3\xA9\xC2\xA7 second line\n");
    // The next save compares with what was saved: nothing to replace.
    EXPECT_EQ(EditorReplacedOnSave(Ed), 0);
    // Two edits: the stretch from the first change to the last is written
    // from the text, so the closing quote and the ellipsis between them go.
    Edit(1, 2, "Ho");
    Edit(static_cast<int>(Bytes().find("at 5")), 4, "for");
    EXPECT_EQ(EditorReplacedOnSave(Ed), 2); // the closing quote and the ellipsis
    saved = Save();
    // The opening quote before the change and the euro sign after it stay.
    EXPECT_EQ(saved.substr(0, saved.find('\n') + 1),
              "\xE2\x80\x9CHo\" said Zo\xC3\xAB ... for\xE2\x82\xAC\n");
    EXPECT_EQ(Ed.Coding.Unmappable, 2);
}

TEST_F(EditorUtf8Files, ABlockReadIsConvertedAndABlockWrittenIsInTheFilesCoding) {
    MakeFile("B.TXT", "\xC3\xA9t\xC3\xA9 \xE2\x80\x94 ok");
    Load("\xC3\xA9\n");
    ASSERT_EQ(Run("<Ctrl-K>rB.TXT<Enter>"), 1);
    EXPECT_EQ(Bytes(), "\x82t\x82 - ok\x82\n");
    Ed.BlockStart = 0;
    Ed.BlockEnd = 3;
    ASSERT_EQ(Run("<Ctrl-K>wW.TXT<Enter>"), 1);
    EXPECT_EQ(ReadFile("W.TXT"), "\xC3\xA9t\xC3\xA9");
}

} // namespace
