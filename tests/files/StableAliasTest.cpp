// Short names stay put while the program runs: erasing members of a group of
// long names (the first, a middle one, all of them) never moves the names of
// the others, so "Cannot erase" never follows from the program's own erase
// and a later pick by alias reads the host file it was listed for.
#include "files/FilesFixture.h"
#include "platform/dos/Dos.h"
#include "platform/screen/Headless.h"
#include "support/HostFiles.h"

namespace {

class StableAlias : public FilesFixture {
  protected:
    void SetUp() override {
        FilesFixture::SetUp();
        for (int n = 1; n <= 5; n++)
            MakeFile("longname" + std::to_string(n) + ".txt", "text " + std::to_string(n));
    }

    // The bytes of the host file a DOS name stands for.
    std::string ReadDos(const std::string& name) {
        DosFile f;
        if (DosOpen(name, DosForReading, f) != DosOk) return "<cannot open>";
        char buffer[32];
        int got = 0;
        DosRead(f, buffer, sizeof buffer, got);
        DosClose(f);
        return std::string(buffer, static_cast<size_t>(got));
    }

    int LongNamesLeft() {
        int n = 0;
        for (int i = 1; i <= 5; i++)
            n += HostExists("longname" + std::to_string(i) + ".txt");
        return n;
    }
};

TEST_F(StableAlias, ErasingSomeOfAGroupMovesNoOtherName) {
    // Erased entries stay in the listing (marked erased), so LONGNA~4.TXT is
    // its fourth row there; a listing read anew leaves them out.
    const char* toFourth = "<Up><Up><Up><Up><Up><Down><Down><Down><Enter>";
    struct {
        const char* What;
        const char* Erase;   // keys in the listing that erase
        std::string Gone;    // which files go, by number
        const char* PickNew; // in a fresh listing, keys to LONGNA~4.TXT and Enter
    } cases[] = {
        {"the first", "<Alt-E>y", "1", "<Down><Down><Enter>"},
        {"a middle one", "<Down><Down><Alt-E>y", "3", "<Down><Down><Enter>"},
        // A marked erase takes keys waiting as a wish to stop: the listing's
        // own pick is left out.
        {"two marked", "<Space><Down><Space><Alt-E>y<Alt-E>", "13", "<Down><Enter>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        SetUp(); // the five files afresh (erased ones made again)
        bool marked = c.Gone.size() > 1;
        std::string picked = Pick("D:\\", std::string(c.Erase) + (marked ? "" : toFourth));
        if (!marked) {
            ASSERT_FALSE(Ended) << "Cannot erase or a dead Enter" << ScreenDump();
            EXPECT_EQ(picked, "D:\\LONGNA~4.TXT");
            EXPECT_EQ(ReadDos(picked), "text 4");
        }
        for (char n : c.Gone)
            EXPECT_FALSE(HostExists(std::string("longname") + n + ".txt")) << n;
        EXPECT_EQ(LongNamesLeft(), 5 - static_cast<int>(c.Gone.size()));
        // A listing read anew shows the others under the names they had.
        picked = Pick("D:\\", c.PickNew);
        EXPECT_EQ(picked, "D:\\LONGNA~4.TXT");
        EXPECT_EQ(ReadDos("D:\\LONGNA~5.TXT"), "text 5");
        EXPECT_EQ(ReadDos("D:\\LONGNA~2.TXT"), "text 2");
        TearDown();
    }
}

TEST_F(StableAlias, AMarkedEraseOfAllFiveErasesAllFive) {
    Pick("D:\\", "<Space><Space><Space><Space><Space><Alt-E>y<Alt-E>");
    EXPECT_EQ(LongNamesLeft(), 0) << "none refused as meaning another file";
    // New files take names no live entry holds.
    MakeFile("longname6.txt", "text 6");
    EXPECT_EQ(ReadDos("D:\\LONGNA~1.TXT"), "text 6");
}

} // namespace
