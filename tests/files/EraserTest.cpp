// Marking and erasing in a listing: what Space marks, the questions Alt-E
// asks, the "Erase!" window and its scrolling list, aborting, files that
// cannot be erased, and that nothing but the listed entry itself goes.
#include "files/FileDialogs.h"
#include "files/FileTable.h"
#include "files/FilesFixture.h"
#include "platform/dos/Dos.h"
#include "platform/screen/Headless.h"
#include "support/ScreenAttrs.h"
#include "ui/Windows.h"
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using EraserTest = FilesFixture;

// Zero times gives an empty script part, which OnlyTheFileOfTheListedNameGoes needs when the alias
// is item 1 and no Down has to be typed.
std::string Repeat(const std::string& keys, int times) {
    std::string all;
    for (int i = 0; i < times; i++)
        all += keys;
    return all;
}

// Marked is added up as a number, so it has to stay 0 or 1. The table counts from 1, and Pick
// leaves it filled when the script runs out, so this can be called after such a Pick.
int MarkedCount() {
    int count = 0;
    for (int i = 1; i <= FileCount; i++)
        count += FileTable[i]->Marked;
    return count;
}

TEST_F(EraserTest, SpaceMarksARunDownwardsAndStaysOnTheLastItem) {
    for (const char* name : {"A.TXT", "B.TXT", "C.TXT"})
        MakeFile(name);
    Pick("D:\\", "<Space><Space>");
    ASSERT_TRUE(Ended);
    EXPECT_EQ(ScreenChar(4, 5), 0x11);
    EXPECT_EQ(ScreenChar(5, 5), 0x11);
    EXPECT_EQ(ScreenChar(6, 5), ' ');
    // Each pair gives a column and the attribute from there to the next pair: column 5 is the cell
    // of the mark, 6 to 17 the twelve cells of the name, 18 onwards the rest.
    EXPECT_TRUE(RowAttrsAre(4, 5, 19, {{5, 0x07}, {6, 0x3F}, {18, 0x07}}))
        << "a marked item takes the marked colour";
    EXPECT_TRUE(RowAttrsAre(6, 5, 19, {{5, 0x07}, {6, 0x70}, {18, 0x07}}))
        << "the bar moved on to item 3";
    EXPECT_TRUE(AnyMarked);
    // The third Space marks C.TXT, the last item, so all three are marked and the bar stays on
    // item 3.
    Pick("D:\\", "<Space><Space><Space>");
    EXPECT_EQ(MarkedCount(), 3);
    EXPECT_EQ(CurrentItem, 3);
    EXPECT_EQ(ScreenAttr(6, 6), 0x70) << "Down had nowhere to go";
}

TEST_F(EraserTest, SpaceDoesNothingOnADirectoryOrAnErasedFile) {
    MakeDir("DATA/SUB");
    MakeFile("DATA/A.TXT");
    // Item 1 is <..>, item 2 <SUB>.
    Pick("D:\\DATA", "<Space><Down><Space>");
    // Item 2 shows that neither Space moved the bar. Had the one on <..> done so, Down would have
    // gone on to A.TXT, item 3.
    EXPECT_EQ(MarkedCount(), 0);
    EXPECT_EQ(CurrentItem, 2);
    EXPECT_FALSE(AnyMarked);
    EXPECT_EQ(ScreenChar(5, 5), ' ');
    // A.TXT erased alone, then Space on it.
    Pick("D:\\DATA", "<Down><Down><Alt-E>y<Space>");
    // The star is put in front of the padded name, so the text grows from 12 to 13 characters. The
    // checks below mean nothing unless the erase worked.
    ASSERT_EQ(FileTable[3]->Text, "*A.TXT       ");
    EXPECT_EQ(MarkedCount(), 0);
    EXPECT_EQ(CurrentItem, 3);
    EXPECT_EQ(ScreenChar(6, 5), '*');
}

TEST_F(EraserTest, MarkingAndUnmarkingLeavesTheSingleEraseQuestion) {
    MakeFile("A.TXT");
    MakeFile("B.TXT");
    // The first Space marks A.TXT and moves to B.TXT, Up goes back, and the second Space takes the
    // mark off and moves down again. The last Up puts the bar on A.TXT for Alt-E.
    Pick("D:\\", "<Space><Up><Space><Up><Alt-E>");
    ASSERT_TRUE(Ended);
    EXPECT_FALSE(AnyMarked);
    // " Erase A.TXT       ?" is 20 long: the box is 30 wide from column 25.
    EXPECT_EQ(At(9, 27, 20), " Erase A.TXT       ?") << ScreenDump();
    EXPECT_EQ(ScreenAttr(9, 27), 0x0F);
    EXPECT_EQ(At(10, 27, 22), " Are you sure?  (y/n) ");
    EXPECT_EQ(ScreenAttr(10, 27), 0x70);
    EXPECT_NE(ScreenRowBytes(8).find("Confirm"), std::string::npos);
    EXPECT_EQ(ScreenChar(8, 25), 0xDA);
    EXPECT_EQ(ScreenChar(11, 55), 0xD9);
}

TEST_F(EraserTest, AltEAloneErasesTheHighlightedFileAfterAYes) {
    MakeFile("A.TXT");
    MakeFile("B.TXT");
    // The run answered with n has to come first, as the one answered with y takes the file away.
    Pick("D:\\", "<Down><Alt-E>n");
    EXPECT_TRUE(HostExists("B.TXT"));
    Pick("D:\\", "<Down><Alt-E>y");
    EXPECT_FALSE(HostExists("B.TXT"));
    EXPECT_TRUE(HostExists("A.TXT"));
    // The star stands in column 5, where a mark would be, so the name still begins in column 6.
    EXPECT_EQ(At(5, 5, 13), "*B.TXT       ");
    EXPECT_EQ(ScreenAttr(5, 5), 0x04);
    EXPECT_EQ(FileTable[2]->Marked, 0);
    // An erased entry cannot be chosen: Enter does nothing.
    MakeFile("B.TXT");
    Pick("D:\\", "<Down><Alt-E>y<Enter>");
    // Ended tells that the picker was still asking for keys after Enter. Had Enter chosen the
    // entry, PickFile would have returned and Ended would be false.
    EXPECT_TRUE(Ended);
    EXPECT_EQ(OpenWindowCount(), 2) << "still listing";
    EXPECT_EQ(CurrentItem, 2);
}

TEST_F(EraserTest, InfoPanelOfAnErasedEntryShowsNoOtherFile) {
    // The three sizes differ, so a figure on the panel tells which file it came from: 111 for
    // A.TXT, 222 for B.TXT, 3 for C.DAT.
    MakeFile("A.TXT", std::string(111, 'a'));
    MakeFile("B.TXT", std::string(222, 'b'));
    MakeFile("C.DAT", "ccc");
    // Erase B.TXT, look at C.DAT, then back at *B.TXT: its own file is gone,
    // and "*B.TXT" must not be taken as a pattern that finds A.TXT.
    // Each wait lets the panel catch up, as a pause between keys does.
    Pick("D:\\", "<Wait 1><Down><Wait 1><Alt-E>y<Down><Wait 1><Up>");
    ASSERT_TRUE(Ended);
    EXPECT_EQ(At(21, 6, 14), "*B.TXT        ") << ScreenDump();
    // These are still the figures of C.DAT, the last ones shown. Only the name and the path follow
    // the bar to the erased entry; 111 here would mean that A.TXT was found through the star.
    EXPECT_EQ(At(21, 20, 13), "      3 bytes");
    EXPECT_EQ(At(22, 6, 16), "D:\\*B.TXT       ");
    // Keys typed ahead skip the panel's updates: then no figures were ever
    // shown in this run, and none are now.
    MakeFile("B.TXT", std::string(222, 'b'));
    Pick("D:\\", "<Down><Alt-E>y<Down><Up>");
    EXPECT_EQ(At(21, 6, 14), "*B.TXT        ");
    EXPECT_EQ(At(21, 20, 35), std::string(35, ' '));
}

TEST_F(EraserTest, AltEAloneOnADirectoryDoesNothing) {
    MakeDir("DATA/SUB");
    Pick("D:\\DATA", "<Down><Alt-E>y");
    EXPECT_TRUE(Ended);
    EXPECT_EQ(OpenWindowCount(), 2) << "only the page and the panel are open";
    EXPECT_TRUE(HostExists("DATA/SUB"));
    // No question opened to take the y, so the listing read it as a key of its own and did nothing
    // with it.
    EXPECT_EQ(HeadlessKeysLeft(), 0);
}

TEST_F(EraserTest, AFailedSingleEraseLeavesTheEntryUnmarked) {
    MakeFile("RO.TXT");
    // The host would let this file be removed, since that depends on the rights of its directory
    // and not on its own mode. The refusal therefore has to come from the erase looking at the
    // mode.
    chmod(HostPath("RO.TXT").c_str(), 0444);
    Pick("D:\\", "<Alt-E>y");
    ASSERT_TRUE(Ended);
    EXPECT_TRUE(HostExists("RO.TXT"));
    EXPECT_EQ(FileTable[1]->Text, "RO.TXT      ");
    EXPECT_EQ(FileTable[1]->Marked, 0);
    EXPECT_EQ(OpenWindowCount(), 2) << "no message for a failed single erase";
    // The next Alt-E asks about the file alone again, not about marked files.
    Pick("D:\\", "<Alt-E>y<Alt-E>");
    EXPECT_EQ(At(9, 27, 20), " Erase RO.TXT      ?") << ScreenDump();
}

TEST_F(EraserTest, OneMarkedFileOpensAThreeRowWindow) {
    MakeFile("A.TXT");
    Pick("D:\\", "<Space><Alt-E>y");
    ASSERT_TRUE(Ended) << "waiting for Alt-E or Esc";
    // The top border is row 2, the one file is on row 3 and the bottom border on row 4.
    EXPECT_EQ(ScreenChar(2, 2), 0xDA);
    EXPECT_EQ(ScreenChar(4, 22), 0xD9);
    EXPECT_NE(ScreenRowBytes(2).find("Erase!"), std::string::npos);
    EXPECT_EQ(At(3, 3, 14), "  A.TXT       ");
    EXPECT_EQ(ScreenAttr(3, 3), 0x07);
    EXPECT_EQ(ScreenAttr(2, 2), 0x70);
    EXPECT_EQ(At(21, 5, 47), "   Press Alt-E to ERASE files or ESC to abort. ");
    EXPECT_EQ(At(22, 8, 43), " You may abort at any time by pressing ESC ");
    EXPECT_NE(ScreenRowBytes(20).find("Message"), std::string::npos);
    EXPECT_EQ(ScreenChar(23, 58), 0xD9) << "the message window is 54 wide";
}

TEST_F(EraserTest, EscBeforeErasingKeepsFilesAndMarks) {
    MakeFile("A.TXT");
    MakeFile("B.TXT");
    Pick("D:\\", "<Space><Space><Alt-E>y<F1>x<Esc>");
    // F1 and x must not close the window: the Esc after them would then reach the listing and end
    // the picker, and Ended would be false.
    ASSERT_TRUE(Ended);
    EXPECT_TRUE(HostExists("A.TXT"));
    EXPECT_TRUE(HostExists("B.TXT"));
    EXPECT_EQ(MarkedCount(), 2);
    EXPECT_TRUE(AnyMarked);
    EXPECT_EQ(OpenWindowCount(), 2);
    // And a no to the first question does not even open the window.
    Pick("D:\\", "<Space><Alt-E>n");
    EXPECT_EQ(OpenWindowCount(), 2);
    EXPECT_TRUE(HostExists("A.TXT"));
}

TEST_F(EraserTest, TwentyMarkedFilesShowSixteenAndScrollAsTheyGo) {
    // Starting at 101 keeps all names equally long, so they sort in the order of their numbers;
    // F10 would come before F2.
    for (int i = 1; i <= 20; i++)
        MakeFile("F" + std::to_string(100 + i) + ".TXT");
    std::string mark = Repeat("<Space>", 20) + "<Alt-E>y";
    Pick("D:\\", mark);
    ASSERT_TRUE(Ended);
    // Files 1 to 16 take rows 3 to 18 and the bottom border is on row 19. The script stops before
    // the second Alt-E, so all twenty files are still there for the next run.
    EXPECT_EQ(At(3, 3, 14), "  F101.TXT    ") << ScreenDump();
    EXPECT_EQ(At(18, 3, 14), "  F116.TXT    ");
    EXPECT_EQ(ScreenChar(19, 2), 0xC0);
    // After the first file a typed key stops for the abort question, which
    // ignores "x": the list has moved up one row and F117 came in at row 18.
    Pick("D:\\", mark + "<Alt-E>x");
    ASSERT_TRUE(Ended);
    EXPECT_EQ(At(3, 3, 14), "  F102.TXT    ") << ScreenDump();
    EXPECT_EQ(At(18, 3, 14), "  F117.TXT    ");
    EXPECT_NE(ScreenRowBytes(21).find(" ABORT erasing files ? "), std::string::npos);
    EXPECT_FALSE(HostExists("F101.TXT"));
    EXPECT_TRUE(HostExists("F102.TXT"));
}

TEST_F(EraserTest, ErasingAllMarkedFilesRedrawsThePage) {
    for (int i = 1; i <= 20; i++)
        MakeFile("F" + std::to_string(100 + i) + ".TXT");
    MakeFile("KEEP.TXT");
    Pick("D:\\", Repeat("<Space>", 20) + "<Alt-E>y<Alt-E>");
    ASSERT_TRUE(Ended);
    for (int i = 1; i <= 20; i++)
        EXPECT_FALSE(HostExists("F" + std::to_string(100 + i) + ".TXT"));
    EXPECT_TRUE(HostExists("KEEP.TXT"));
    EXPECT_FALSE(AnyMarked);
    EXPECT_EQ(OpenWindowCount(), 2);
    EXPECT_EQ(At(4, 5, 13), "*F101.TXT    ") << ScreenDump();
    EXPECT_EQ(ScreenAttr(4, 5), 0x04);
    // F120 is item 20, the fifth of the second column, so it is on row 8 with its star in column
    // 19. KEEP.TXT follows as item 21 on row 9, where its unstarred name begins in column 20.
    EXPECT_EQ(At(8, 19, 13), "*F120.TXT    ");
    EXPECT_EQ(At(9, 20, 12), "KEEP.TXT    ");
    EXPECT_GE(HeadlessMillis(), 2000u) << "a pause of 100 ms after each file";
}

TEST_F(EraserTest, AReadOnlyFileAmongMarkedOnesIsReportedAndStaysMarked) {
    for (const char* name : {"A.TXT", "B.TXT", "C.TXT"})
        MakeFile(name);
    chmod(HostPath("B.TXT").c_str(), 0444);
    Pick("D:\\", "<Space><Space><Space><Alt-E>y<Alt-E>");
    ASSERT_TRUE(Ended) << "the report waits for a key";
    EXPECT_EQ(At(21, 5, 43), "  Cannot erase: B.TXT       .. press a key ") << ScreenDump();
    EXPECT_EQ(ScreenAttr(21, 7), 0x70);
    ASSERT_FALSE(HostExists("A.TXT"));
    // A.TXT is made again so that three Spaces meet three files. With only B.TXT and C.TXT left,
    // the third Space would fall on C.TXT a second time and unmark it.
    MakeFile("A.TXT");
    // The wait keeps the key from counting as typed ahead after A.TXT.
    Pick("D:\\", "<Space><Space><Space><Alt-E>y<Alt-E><Wait 1>x");
    ASSERT_TRUE(Ended);
    EXPECT_FALSE(HostExists("A.TXT"));
    EXPECT_TRUE(HostExists("B.TXT"));
    EXPECT_FALSE(HostExists("C.TXT"));
    // B.TXT is still item 2, because erased entries keep their place in the table. Its refusal did
    // not stop the run, as C.TXT after it is gone.
    EXPECT_EQ(FileTable[2]->Marked, 1);
    EXPECT_TRUE(AnyMarked);
    EXPECT_EQ(OpenWindowCount(), 2);
}

TEST_F(EraserTest, YTypedWhileErasingAbortsAtOnce) {
    for (const char* name : {"A.TXT", "B.TXT", "C.TXT"})
        MakeFile(name);
    Pick("D:\\", "<Space><Space><Space><Alt-E>y<Alt-E>y");
    ASSERT_TRUE(Ended);
    EXPECT_EQ(HeadlessKeysLeft(), 0);
    // The y already waits when A.TXT is being erased, but a typed key is looked at only after a
    // file is done, so A.TXT goes and the other two stay.
    EXPECT_FALSE(HostExists("A.TXT"));
    EXPECT_TRUE(HostExists("B.TXT"));
    EXPECT_TRUE(HostExists("C.TXT"));
    EXPECT_EQ(MarkedCount(), 2);
    EXPECT_TRUE(AnyMarked);
    EXPECT_EQ(OpenWindowCount(), 2) << "the Erase! window is closed";
    // n goes on with the rest.
    Pick("D:\\", "<Space><Space><Alt-E>y<Alt-E>n");
    // Both files are here only because the run before was aborted. The n is read after B.TXT, and
    // C.TXT then goes without a further question.
    EXPECT_FALSE(HostExists("B.TXT"));
    EXPECT_FALSE(HostExists("C.TXT"));
}

TEST_F(EraserTest, MarksSurviveAPageChange) {
    // One more than the 75 entries of a full page, so that there is a second page to go to.
    for (int i = 1; i <= 76; i++)
        MakeFile("F" + std::to_string(100 + i));
    Pick("D:\\", "<Space><PgDn><PgUp>");
    EXPECT_EQ(ScreenChar(4, 5), 0x11);
    // A page drawn anew gives the cell of the mark the marked colour too, while right after Space
    // that cell is still 0x07. The name shows 0x70 because the page change put the bar back on
    // item 1.
    EXPECT_EQ(ScreenAttr(4, 5), 0x3F);
    EXPECT_EQ(ScreenAttr(4, 6), 0x70);
    EXPECT_EQ(ScreenAttr(5, 6), 0x07);
}

TEST_F(EraserTest, ALinkIsErasedAsALinkAndItsTargetStays) {
    MakeDir("DATA");
    MakeDir("ELSEWHERE");
    MakeFile("ELSEWHERE/TARGET.TXT", "keep me");
    ASSERT_EQ(symlink(HostPath("ELSEWHERE/TARGET.TXT").c_str(), HostPath("DATA/LINK.TXT").c_str()),
              0);
    ASSERT_EQ(symlink(HostPath("ELSEWHERE").c_str(), HostPath("DATA/DLINK").c_str()), 0);
    // Items: <..>, <DLINK>, LINK.TXT.
    Pick("D:\\DATA", "<Down><Alt-E>y<Down><Alt-E>y");
    ASSERT_TRUE(Ended);
    EXPECT_EQ(FileTable[3]->Text, "*LINK.TXT    ");
    // HostExists does not follow links, so this looks at the link itself. DLINK is listed as a
    // directory, so Alt-E passes it by and its y is read by the listing.
    EXPECT_FALSE(HostExists("DATA/LINK.TXT"));
    EXPECT_TRUE(HostExists("DATA/DLINK"));
    EXPECT_TRUE(HostExists("ELSEWHERE/TARGET.TXT"));
}

TEST_F(EraserTest, OnlyTheFileOfTheListedNameGoes) {
    // A long host name is listed under its alias; its neighbours stay.
    MakeFile("longer name.text");
    MakeFile("LONGER.TEX");
    MakeFile("other long name.text");
    Pick("D:\\", "");
    std::vector<std::string> texts;
    for (int i = 1; i <= FileCount; i++)
        texts.push_back(FileTable[i]->Text);
    ASSERT_EQ(texts.size(), 3u);
    int alias = 0;
    // Two of the three names get an alias; the test on zero keeps the first one found.
    for (int i = 1; i <= FileCount; i++)
        if (FileTable[i]->Text.find('~') != std::string::npos && alias == 0) alias = i;
    ASSERT_NE(alias, 0);
    // The bar starts on item 1, so an alias at item 3 needs two Downs.
    std::string keys = Repeat("<Down>", alias - 1) + "<Alt-E>y";
    // Copied now, because the next Pick clears the table.
    std::string aliasName = FileTable[alias]->Text;
    Pick("D:\\", keys);
    EXPECT_EQ(FileTable[alias]->Text, ("*" + aliasName).substr(0, 15));
    int left = 0;
    for (const char* name : {"longer name.text", "LONGER.TEX", "other long name.text"})
        left += HostExists(name);
    // Either long name may own the first alias, so only the number is checked: three files made,
    // one erased, two left.
    EXPECT_EQ(left, 2);
    EXPECT_TRUE(HostExists("LONGER.TEX"));
}

TEST(ConfirmBox, OnlyYOrNAnswers) {
    // The answering key is the last of each script, so no keys left means that those before it
    // were passed over. Were Esc taken as a no, the rest of the script would remain unread.
    const struct {
        const char* Keys;
        bool Answer;
    } cases[] = {
        {"<Esc><Enter>q<F1><Alt-Y>y", true},
        {"<Esc>Y", true},
        {"<Esc><Esc>n", false},
        {"xN", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Keys);
        HeadlessStart(c.Keys);
        EXPECT_EQ(ConfirmBox(7, " Erase marked files ? "), c.Answer);
        EXPECT_EQ(HeadlessKeysLeft(), 0);
        EXPECT_EQ(OpenWindowCount(), 0);
    }
    // With no key to read the box is left by the exception and its window stays open, so its frame
    // and text can be checked.
    HeadlessStart("");
    EXPECT_THROW(ConfirmBox(7, " Erase marked files ? "), KeyScriptEnded);
    // 22 wide: columns 25 to 55, rows 7 to 10.
    EXPECT_EQ(ScreenChar(7, 25), 0xDA);
    EXPECT_EQ(ScreenChar(10, 55), 0xD9);
    EXPECT_EQ(At(8, 27, 22), " Erase marked files ? ");
    EXPECT_EQ(CursorRow, 8);
    EXPECT_EQ(CursorCol, 51);
    // There is no fixture here to clear up, and a window left open would be counted by later
    // tests.
    while (OpenWindowCount() > 0)
        CloseTopWindow();
}

} // namespace
