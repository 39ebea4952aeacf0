// The File command on a read-only puzzle file: it counts as absent, so there
// is no append question, and the failure to create it is reported with the
// file's name while its old text stays as it was.
#include "commands/OutputCommands.h"
#include "platform/screen/Headless.h"
#include "support/OutputFixture.h"
#include "ui/Windows.h"
#include <sys/stat.h>

namespace {

using FileCommandReadOnlyTest = FileCommandFixture;

TEST_F(FileCommandReadOnlyTest, ReadOnlyFileIsNotAppendedToAndTheFailureIsShown) {
    Drive.Write("RO.TXT", "old\r\n");
    chmod(Drive.Path("RO.TXT").c_str(), 0444);
    // The second key answers the key question: no append question came first.
    HeadlessStart("d:\\ro.txt<Enter>N");
    EXPECT_THROW(FileCommand(), KeyScriptEnded);
    EXPECT_FALSE(ScreenShows("<A>ppend or <O>verwrite")) << ScreenDump();
    EXPECT_TRUE(ScreenShows(" Cannot create D:\\RO.TXT: access denied (DOS error 5) "))
        << ScreenDump();
    EXPECT_FALSE(AppendMode);
    EXPECT_FALSE(WriteKey);
    EXPECT_EQ(LastOutputChoice, 0);
    EXPECT_EQ(Drive.Read("RO.TXT"), "old\r\n");
    while (OpenWindowCount() > 0)
        CloseTopWindow();

    // A key after the message ends the command; nothing else is asked.
    HeadlessStart("d:\\ro.txt<Enter>N<Wait 1><Enter>");
    FileCommand();
    EXPECT_EQ(HeadlessKeysLeft(), 0);
    EXPECT_EQ(Drive.Read("RO.TXT"), "old\r\n");
}

} // namespace
