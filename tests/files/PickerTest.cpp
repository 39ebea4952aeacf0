// The picker on temporary trees: what the listing shows, the keys that move
// through it, what Enter and Esc give back and where they leave the current
// directory, the empty listing and the information panel.
#include "files/FileTable.h"
#include "files/FilesFixture.h"
#include "files/PickFile.h"
#include "platform/dos/Dos.h"
#include "platform/screen/Headless.h"
#include "support/ScreenAttrs.h"
#include "ui/Windows.h"
#include <ctime>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

namespace {

using PickerTest = FilesFixture;

// Texts of the items of the page from item 1, read off the screen (12 columns).
std::vector<std::string> ItemTexts(int count) {
    std::vector<std::string> texts;
    for (int k = 1; k <= count; k++) {
        int col = 6 + 14 * ((k - 1) / 15);
        int row = 4 + (k - 1) % 15;
        texts.push_back(At(row, col, 12));
    }
    return texts;
}

TEST_F(PickerTest, ListsParentThenDirectoriesThenFilesSorted) {
    MakeDir("DATA/ZDIR");
    MakeDir("DATA/ADIR");
    MakeDir("DATA/.git");
    MakeFile("DATA/b.txt");
    MakeFile("DATA/A.TXT");
    MakeFile("DATA/_U.TXT");
    MakeFile("DATA/1.DAT");
    MakeFile("DATA/.hidden");
    Pick("D:\\DATA", "");
    ASSERT_TRUE(Ended);
    const std::vector<std::string> want = {"<..>        ", "<ADIR>      ", "<ZDIR>      ",
                                           "1.DAT       ", "A.TXT       ", "B.TXT       ",
                                           "_U.TXT      "};
    EXPECT_EQ(ItemTexts(7), want) << ScreenDump();
    // The window is one column wide and seven rows high.
    EXPECT_EQ(ScreenChar(3, 4), 0xDA);
    EXPECT_EQ(ScreenChar(11, 20), 0xD9);
    // The bar covers the first item's twelve cells and no more; below it a
    // directory's text ("<ADIR>", unpadded) shows in white, the files in grey.
    EXPECT_TRUE(RowAttrsAre(4, 5, 19, {{5, 0x07}, {6, 0x70}, {18, 0x07}}));
    EXPECT_TRUE(RowAttrsAre(5, 5, 19, {{5, 0x07}, {6, 0x0F}, {12, 0x07}}));
    EXPECT_TRUE(RowAttrsAre(7, 5, 19, {{5, 0x07}}));
    EXPECT_EQ(FileCount, 7);
}

TEST_F(PickerTest, EnterOnAFileGivesThePathAndThePaddedName) {
    MakeDir("DATA");
    MakeFile("DATA/A.TXT");
    MakeFile("DATA/B.TXT");
    HeadlessStart("<Down><Enter>");
    CursorRow = 7;
    CursorCol = 9;
    CursorKind = CursorNormal;
    std::string before = ScreenRowBytes(4);
    EXPECT_EQ(PickFile("D:\\DATA\\", "*.*", true, true), "D:\\DATA\\A.TXT       ");
    EXPECT_EQ(OpenWindowCount(), 0);
    EXPECT_EQ(ScreenRowBytes(4), before);
    EXPECT_EQ(CursorKind, CursorNormal);
    EXPECT_EQ(CursorRow, 7);
    EXPECT_EQ(CursorCol, 9);
}

TEST_F(PickerTest, EnterWalksIntoASubdirectoryAndBackToItsParent) {
    MakeDir("DATA/SUB");
    MakeFile("DATA/SUB/IN.TXT");
    MakeFile("DATA/TOP.TXT");
    // Item 2 of DATA is <SUB>; in SUB item 2 is IN.TXT.
    EXPECT_EQ(Pick("D:\\DATA", "<Down><Enter><Down><Enter>"), "D:\\DATA\\SUB\\IN.TXT      ");
    EXPECT_EQ(DosCurrentDirectory(), "D:\\DATA\\SUB");
    // From SUB, Enter on ".." lists DATA again; there TOP.TXT is item 3.
    EXPECT_EQ(Pick("D:\\DATA\\SUB", "<Enter><Down><Down><Enter>"), "D:\\DATA\\TOP.TXT     ");
    EXPECT_EQ(DosCurrentDirectory(), "D:\\DATA");
}

TEST_F(PickerTest, EscGivesNothingAndKeepsTheDirectoryEntered) {
    MakeDir("DATA/SUB");
    MakeFile("DATA/SUB/IN.TXT");
    EXPECT_EQ(Pick("D:\\DATA", "<Down><Enter><Esc>"), "");
    EXPECT_FALSE(Ended);
    EXPECT_EQ(DosCurrentDirectory(), "D:\\DATA\\SUB");
    EXPECT_EQ(OpenWindowCount(), 0);
}

TEST_F(PickerTest, DirectoryEntryComesBackWhenEnteringIsSwitchedOff) {
    MakeDir("DATA/SUB");
    HeadlessStart("<Down><Enter>");
    EXPECT_EQ(PickFile("D:\\DATA", "*.*", false, false), "D:\\DATA\\<SUB>");
    EXPECT_EQ(DosCurrentDirectory(), "D:\\");
}

TEST_F(PickerTest, EmptyListingSaysNoFiles) {
    const struct {
        const char* What;
        bool Hidden;
    } cases[] = {{"empty root", false}, {"root of hidden and system entries", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        if (c.Hidden) {
            MakeFile(".profile");
            MakeDir(".cache");
            ASSERT_EQ(mkfifo(HostPath("PIPE").c_str(), 0600), 0);
        }
        Pick("D:\\", "");
        ASSERT_TRUE(Ended) << "the message waits for a key";
        EXPECT_EQ(At(4, 5, 10), "No Files. ");
        EXPECT_EQ(ScreenChar(3, 4), 0xDA);
        EXPECT_EQ(ScreenChar(5, 20), 0xD9);
        EXPECT_EQ(Pick("D:\\", "x"), "");
        EXPECT_FALSE(Ended);
        EXPECT_EQ(OpenWindowCount(), 0);
    }
}

TEST_F(PickerTest, PagesChangeWithPgUpAndPgDnOnlyWhereThereIsAPage) {
    for (int i = 1; i <= 151; i++)
        MakeFile("F" + std::to_string(1000 + i) + ".TXT");
    // PgUp on page 1 stays; PgDn goes to page 2 with its first item lit.
    Pick("D:\\", "<Down><PgUp>");
    EXPECT_EQ(At(3, 38, 5), "< 1 >") << ScreenDump();
    EXPECT_EQ(At(19, 68, 6), "<PgDn>");
    EXPECT_EQ(ScreenAttr(5, 6), 0x70) << "PgUp on the first page keeps the item";
    Pick("D:\\", "<Down><PgDn>");
    EXPECT_EQ(At(3, 38, 5), "< 2 >");
    EXPECT_EQ(At(19, 63, 11), "<PgUp/PgDn>");
    EXPECT_EQ(At(4, 6, 12), "F1076.TXT   ");
    EXPECT_EQ(ScreenAttr(4, 6), 0x70);
    EXPECT_EQ(ScreenAttr(5, 6), 0x07);
    // The last page holds one entry; PgDn there does nothing.
    Pick("D:\\", "<PgDn><PgDn><PgDn>");
    EXPECT_EQ(CurrentPage, 3);
    EXPECT_EQ(At(4, 6, 12), "F1151.TXT   ");
    EXPECT_EQ(At(5, 12, 6), "<PgUp>");
    EXPECT_EQ(ScreenChar(5, 20), 0xD9);
    // Back to page 2: the wider window covers the smaller one again.
    Pick("D:\\", "<PgDn><PgDn><PgUp>");
    EXPECT_EQ(At(3, 38, 5), "< 2 >");
    EXPECT_EQ(ScreenChar(19, 76), 0xD9);
}

TEST_F(PickerTest, ArrowsMoveTheBarOnATwentyEntryPage) {
    for (int i = 1; i <= 20; i++)
        MakeFile("F" + std::to_string(100 + i) + ".TXT");
    Pick("D:\\", "<Down><Down><Down><Down><Right>");
    EXPECT_EQ(ScreenAttr(8, 20), 0x70) << "Right from item 5 goes to item 20";
    EXPECT_EQ(ScreenAttr(8, 6), 0x07);
    Pick("D:\\", "<Down><Down><Down><Down><Right><Right><Left>");
    EXPECT_EQ(ScreenAttr(8, 6), 0x70) << "Right from 20 stays, Left goes to 5";
    EXPECT_EQ(ScreenAttr(8, 20), 0x07);
    Pick("D:\\", "<Down><Down><Down><Down><Down><Right>");
    EXPECT_EQ(ScreenAttr(10, 6), 0x70) << "Right from item 6 goes to item 7";
    Pick("D:\\", "<Down><Down><Down><Down><Down><Down><Down><Down><Down><Down><Down>"
                 "<Down><Down><Down><Right>");
    EXPECT_EQ(ScreenAttr(4, 6), 0x70) << "Right from item 15 goes to item 1";
}

// The file's date and time as local time.
void SetLocalTime(const std::string& path, int year, int month, int day, int hour, int minute,
                  int second) {
    std::tm when{};
    when.tm_year = year - 1900;
    when.tm_mon = month - 1;
    when.tm_mday = day;
    when.tm_hour = hour;
    when.tm_min = minute;
    when.tm_sec = second;
    when.tm_isdst = -1;
    utimbuf times{mktime(&when), mktime(&when)};
    ASSERT_EQ(utime(path.c_str(), &times), 0);
}

TEST_F(PickerTest, InfoPanelShowsNameSizeDateAndTime) {
    MakeDir("DATA");
    MakeFile("DATA/INFO.TXT", std::string(1234, 'a'));
    SetLocalTime(HostPath("DATA/INFO.TXT"), 2021, 3, 4, 5, 6, 7);
    Pick("D:\\DATA", "<Down>");
    ASSERT_TRUE(Ended);
    EXPECT_EQ(At(21, 6, 14), "INFO.TXT      ") << ScreenDump();
    EXPECT_EQ(ScreenAttr(21, 6), 0x70);
    EXPECT_EQ(At(21, 20, 35), "   1234 bytes  03-04-2021  05:06:07");
    EXPECT_EQ(ScreenAttr(21, 20), 0x0F);
    EXPECT_EQ(At(22, 6, 52), "D:\\DATA\\INFO.TXT" + std::string(36, ' '));
    EXPECT_EQ(ScreenAttr(22, 6), 0x0F);
    EXPECT_EQ(ScreenChar(20, 4), 0xDA);
    EXPECT_EQ(ScreenChar(23, 58), 0xD9);
}

TEST_F(PickerTest, ADirectoryThatCannotBeEnteredIsListedAgain) {
    MakeDir("DATA/GONE");
    MakeFile("DATA/KEEP.TXT");
    // The directory goes away after the listing showed it.
    BeforeKey(2, [this] { std::filesystem::remove(HostPath("DATA/GONE")); });
    Pick("D:\\DATA", "<Down><Enter>");
    ASSERT_TRUE(Ended) << "the message waits for a key";
    EXPECT_NE(ScreenRowBytes(21).find("Cannot enter D:\\DATA\\GONE"), std::string::npos)
        << ScreenDump();
    BeforeKey(2, [this] { std::filesystem::remove(HostPath("DATA/GONE")); });
    MakeDir("DATA/GONE");
    Pick("D:\\DATA", "<Down><Enter>x");
    ASSERT_TRUE(Ended);
    EXPECT_EQ(DosCurrentDirectory(), "D:\\");
    EXPECT_EQ(ItemTexts(2), (std::vector<std::string>{"<..>        ", "KEEP.TXT    "}));
}

TEST_F(PickerTest, TheListingStopsAt450Entries) {
    for (int i = 1; i <= 460; i++)
        MakeFile("F" + std::to_string(1000 + i));
    Pick("D:\\", "");
    EXPECT_EQ(FileCount, 450);
    EXPECT_EQ(PageCount, 6);
}

TEST_F(PickerTest, TheListingKeepsItsMemoryReserve) {
    for (int i = 1; i <= 5; i++)
        MakeFile("F" + std::to_string(i));
    // Room for three entries above the 68-byte reserve.
    DosSetLargestFreeBlock(ListingReserve + 2L * FileEntryBytes);
    ListingPath = "D:\\";
    EXPECT_EQ(LoadFileTable("D:\\*.*"), 3);
    ClearFileTable();
    // Below the reserve nothing is listed; no window fits either, so the
    // picker gives nothing back without waiting.
    DosSetLargestFreeBlock(ListingReserve - 1);
    EXPECT_EQ(Pick("D:\\", ""), "");
    EXPECT_FALSE(Ended);
    EXPECT_EQ(OpenWindowCount(), 0);
}

} // namespace
