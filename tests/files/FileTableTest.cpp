// The listing table: the sort order and the kinds of entries.
#include "files/FileTable.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// Checks how the global file table is sorted and how directory, file and erased entries are told
// apart. FillTable empties the table and refills it from slot 1, SortFileTable reorders it in
// place, and TableTexts reads it back up to FileCount. The table outlives a test, so the sorting
// tests clear it again at their end.
void FillTable(const std::vector<std::string>& texts) {
    ClearFileTable();
    for (const std::string& text : texts) {
        FileCount++;
        FileTable[FileCount] = new FileEntry{text, 0};
    }
}

std::vector<std::string> TableTexts() {
    std::vector<std::string> texts;
    for (int i = 1; i <= FileCount; i++)
        texts.push_back(FileTable[i]->Text);
    return texts;
}

TEST(FileTable, SortPutsDirectoriesFirstInByteOrder) {
    FillTable({"ZETA.TXT    ", " <SUB>", "A.TXT       ", " <..>", "\x82T.TXT      ", " <A1>",
               "AB          ", "A           ", "_X          ", " <ZZ>", "1.DAT       "});
    // A directory goes in with a leading blank (0x20) and comes out without it. By its own "<"
    // (0x3C) it would land after "1.DAT", as "1" is 0x31.
    SortFileTable();
    const std::vector<std::string> want = {
        "<..>",         "<A1>",         "<SUB>",           "<ZZ>",
        "1.DAT       ", "A           ", "A.TXT       ",    "AB          ",
        "ZETA.TXT    ", "_X          ", "\x82T.TXT      ",
    };
    EXPECT_EQ(TableTexts(), want);
    ClearFileTable();
}

TEST(FileTable, ATextSortsBeforeALongerOneItBegins) {
    FillTable({" <ABC>", " <AB>", " <ABCD>"});
    SortFileTable();
    // "<AB>" against "<ABC>": ">" (0x3E) is below "C" (0x43), so byte order
    // already decides; the prefix rule shows with the names themselves.
    EXPECT_EQ(TableTexts(), (std::vector<std::string>{"<AB>", "<ABC>", "<ABCD>"}));
    FillTable({"ABC", "AB", "A"});
    SortFileTable();
    EXPECT_EQ(TableTexts(), (std::vector<std::string>{"A", "AB", "ABC"}));
    ClearFileTable();
}

TEST(FileTable, EntryKindsAndNames) {
    // File names are padded with blanks to 12 characters, and EntryName drops that padding. The
    // star of an erased entry stays part of its name.
    FileEntry dir{"<SUB>", 0}, file{"A.TXT       ", 0}, erased{"*A.TXT       ", 0};
    EXPECT_TRUE(IsDirectoryEntry(dir));
    EXPECT_FALSE(IsDirectoryEntry(file));
    EXPECT_TRUE(IsErasedEntry(erased));
    EXPECT_FALSE(IsErasedEntry(file));
    EXPECT_EQ(EntryName(file), "A.TXT");
    EXPECT_EQ(EntryName(dir), "<SUB>");
    EXPECT_EQ(EntryName(erased), "*A.TXT");
}

} // namespace
