// The Print command run headless on the fake printer: the readiness test and
// the port question, the setup file, the key question, and printer errors
// that end the print with one message.
#include "commands/OutputCommands.h"
#include "output/PrinterDevice.h"
#include "output/PuzzleText.h"
#include "platform/print/Printer.h"
#include "platform/screen/Headless.h"
#include "support/OutputFixture.h"
#include "support/PrintServer.h"
#include "ui/Windows.h"
#include <vector>

namespace {

// Fixture that drives PrintCommand from key scripts. A test starts at port 0, which the messages
// call LPT1, with SK.PRN as the offered setup file and a fake printer that reports ready.
class PrintCommandTest : public OutputCommandTest {
  protected:
    void SetUp() override {
        OutputCommandTest::SetUp();
        PrinterPort = 0;
        SetupFileName = "SK.PRN";
        // A one-entry list also answers later status reads: the last value repeats, as the 20
        // reads of a lone 0xD0 below show.
        Printer({0x90});
    }
    void TearDown() override {
        PrinterUseHost();
        OutputCommandTest::TearDown();
    }
    // Installing a fake starts its recorded output and jobs afresh, so a test calls this between
    // prints it wants to compare separately.
    void Printer(const std::vector<uint8_t>& statuses) {
        PrinterUseFake(statuses.data(), static_cast<int>(statuses.size()));
    }
    // The script must fit exactly. A key too many is caught by the count below, and a key too few
    // makes PrintCommand throw KeyScriptEnded.
    void Run(const std::string& keys) {
        HeadlessStart(keys);
        PrintCommand();
        EXPECT_EQ(HeadlessKeysLeft(), 0) << ScreenDump();
    }
    // For looking at a question or message: the script runs out at a key wait, and the exception
    // leaves the window on the screen for ScreenShows.
    void RunUntilWait(const std::string& keys) {
        HeadlessStart(keys);
        EXPECT_THROW(PrintCommand(), KeyScriptEnded);
    }
};

TEST_F(PrintCommandTest, ReadyPrinterGetsPuzzleAndKey) {
    RunUntilWait("");
    EXPECT_TRUE(ScreenShows(" Send a printer setup file ?  [N]")) << ScreenDump();
    RunUntilWait("N");
    EXPECT_TRUE(ScreenShows("Print KEY with puzzle?  [Y]")) << ScreenDump();
    Run("N<Enter>");
    EXPECT_EQ(PrinterFakeOutput(0), Puzzle(true));
    EXPECT_TRUE(WriteKey);
}

TEST_F(PrintCommandTest, EscAtTheKeyQuestionPrintsNothing) {
    Run("N<Esc>");
    EXPECT_EQ(PrinterFakeOutput(0), "");
    EXPECT_FALSE(WriteKey);
    // The bracketed default follows WriteKey: Esc left it false, so this time the question offers
    // N.
    RunUntilWait("N");
    EXPECT_TRUE(ScreenShows("Print KEY with puzzle?  [N]")) << ScreenDump();
    Run("NN");
    EXPECT_EQ(PrinterFakeOutput(0), Puzzle(false));
}

TEST_F(PrintCommandTest, NotReadyOffersThePortAndPrintsNothing) {
    Printer({0xD0});
    RunUntilWait("");
    EXPECT_TRUE(ScreenShows("Printer is not ready!  Press any key ")) << ScreenDump();
    EXPECT_EQ(PrinterFakeStatusReads(), 20);
    // The wait holds the blank back until the message is up. The blank answers it and N declines
    // the port change.
    Run("<Wait 1> N");
    EXPECT_EQ(PrinterPort, 0);
    RunUntilWait("<Wait 1> ");
    EXPECT_TRUE(ScreenShows("Change Printer Port ?  [N]")) << ScreenDump();

    // Ports are typed from 1 and stored from 0, so 2 becomes PrinterPort 1. The command ends there
    // without printing on either port.
    Run("<Wait 1> Y2<Enter>");
    EXPECT_EQ(PrinterPort, 1);
    EXPECT_EQ(PrinterFakeOutput(0) + PrinterFakeOutput(1), "");

    Printer({0x90}); // the next Print tests and prints on LPT2
    Run("NN");
    EXPECT_EQ(PrinterFakeOutput(1), Puzzle(false));
    EXPECT_EQ(PrinterFakeOutput(0), "");
}

TEST_F(PrintCommandTest, SetupFileGoesFirst) {
    Drive.Write("SK.PRN", "27 'E' ; reset\r\n");
    RunUntilWait("Y");
    EXPECT_TRUE(ScreenShows("Printer SETUP file name : ")) << ScreenDump();
    EXPECT_TRUE(ScreenShows(" SK.PRN ")) << ScreenDump();
    Run("Yd:\\sk.prn<Enter>N");
    // 27 and 'E' become two bytes, and the text after the semicolon is dropped. The literal is
    // split because E is a hex digit and would otherwise join the \x1B escape.
    EXPECT_EQ(PrinterFakeOutput(0), "\x1B"
                                    "E" +
                                        Puzzle(false));
    EXPECT_EQ(SetupFileName, "d:\\sk.prn");
}

// The typed spelling is replaced here: without its blank the name is still over eight characters,
// so it shortens to six letters and ~1.
TEST_F(PrintCommandTest, ASetupFileTypedByItsRealNameIsFound) {
    Drive.Write("Laser Printer.prn", "27 'E' ; reset\r\n");
    Run("Yd:\\laser printer.prn<Enter>N");
    EXPECT_EQ(PrinterFakeOutput(0), "\x1B"
                                    "E" +
                                        Puzzle(false));
    EXPECT_EQ(SetupFileName, "D:\\LASERP~1.PRN"); // its DOS name
}

TEST_F(PrintCommandTest, MissingSetupFileIsReportedAndPrintingGoesOn) {
    RunUntilWait("Yd:\\none.prn<Enter>");
    EXPECT_TRUE(ScreenShows(" Cannot find the file d:\\none.prn ")) << ScreenDump();
    Run("Yd:\\none.prn<Enter><Wait 1> N");
    EXPECT_EQ(PrinterFakeOutput(0), Puzzle(false));
    EXPECT_EQ(SetupFileName, "SK.PRN");

    Printer({0x90});
    Run("Y<Esc>Y"); // Esc in the name field goes on to the key question
    EXPECT_EQ(PrinterFakeOutput(0), Puzzle(true));
}

TEST_F(PrintCommandTest, PrinterErrorStopsThePrintWithOneMessage) {
    std::vector<uint8_t> statuses(6, 0x90); // the readiness read and five bytes
    statuses.push_back(0x20);               // out of paper at the sixth byte
    Printer(statuses);
    RunUntilWait("NN");
    EXPECT_TRUE(
        ScreenShows(" Printer error on LPT1: printer out of paper (159). Printing stopped. "))
        << ScreenDump();
    Printer(statuses);
    // One blank is enough to finish. A second message would wait for another key and end the
    // script with an exception.
    Run("NN<Wait 10> ");
    // The byte that meets the error is already recorded, so six bytes are there, not five.
    EXPECT_EQ(PrinterFakeOutput(0), Puzzle(false).substr(0, 6));

    Printer({0x90, 0x00});
    Run("NN<Wait 10> ");
    EXPECT_EQ(PrinterFakeOutput(0), Puzzle(false).substr(0, 1));
    EXPECT_EQ(PrinterDevice.Count, 0);
}

TEST_F(PrintCommandTest, PrinterErrorDuringTheSetupFileEndsTheCommand) {
    Drive.Write("SK.PRN", "65 66 67\r\n");
    // Ready for the test and for A, then a fault at B: 65 and 66 are recorded and 67 is not sent.
    Printer({0x90, 0x90, 0x00});
    RunUntilWait("Yd:\\sk.prn<Enter>");
    EXPECT_TRUE(ScreenShows(" Printer error on LPT1: device write fault (160). Printing stopped. "))
        << ScreenDump();
    Printer({0x90, 0x90, 0x00});
    Run("Yd:\\sk.prn<Enter><Wait 1> "); // no key question follows
    EXPECT_EQ(PrinterFakeOutput(0), "AB");
}

TEST_F(PrintCommandTest, QuitWhilePrinting) {
    // N for no setup file, Y for the key, x typed while the puzzle prints, Y to the quit question.
    // Two bytes are out by then.
    Run("NYxY");
    EXPECT_EQ(PrinterFakeOutput(0), "\xB3"
                                    "C");
}

TEST_F(PrintCommandTest, RefusedBeforeMake) {
    PuzzleMade = false;
    RunUntilWait("");
    EXPECT_TRUE(ScreenShows(" You must MAKE puzzle first. Press a key to continue "))
        << ScreenDump();
    // The refusal comes before the readiness test, so the printer's status is not even read.
    EXPECT_EQ(PrinterFakeStatusReads(), 0);
}

// Ports that reach print queues: the puzzle's PDF pages make one job (the
// key's page after the puzzle's when asked for), no printer text goes out,
// the setup file is read but not sent, and a job the queue refuses is
// reported with its reason.
TEST_F(PrintCommandTest, QueueGetsThePdfPagesWithoutTheSetupFile) {
    Drive.Write("SK.PRN", "27 'E' ; reset\r\n");
    PrinterFakeAsQueues("");
    Run("Yd:\\sk.prn<Enter>Y");
    ASSERT_EQ(PrinterFakeJobs(0).size(), 1u);
    EXPECT_EQ(SetupFileName, "d:\\sk.prn");
    EXPECT_EQ(PrinterFakeOutput(0), ""); // neither the setup codes nor printer text

    // Unlike Printer, this call keeps the jobs already taken, so the two-page job of the first run
    // is still jobs[0] below.
    PrinterFakeAsQueues("");
    RunUntilWait("Yd:\\none.prn<Enter>");
    EXPECT_TRUE(ScreenShows(" Cannot find the file d:\\none.prn ")) << ScreenDump();
    Run("Yd:\\none.prn<Enter><Wait 1> N");
    std::vector<std::string> jobs = PrinterFakeJobs(0);
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_EQ(PdfInfo(jobs[0], "Pages"), "2");
    EXPECT_EQ(PdfInfo(jobs[1], "Pages"), "1");
    std::string puzzle = WithoutBlanks(PdfToText(jobs[0], 1, 1));
    std::string key = WithoutBlanks(PdfToText(jobs[0], 2, 2));
    EXPECT_EQ(puzzle.find("Puzzle1Dropeachcolumn'sletters"), 0u) << puzzle;
    EXPECT_NE(puzzle.find("CDEAB"), std::string::npos) << puzzle; // the clue rows
    EXPECT_EQ(key, "Answertopuzzle1Abcde");
    EXPECT_EQ(PdfToText(jobs[1]), PdfToText(jobs[0], 1, 1));
    EXPECT_EQ(PrinterFakeOutput(0), "");

    Run("N<Esc>"); // no print, no job
    EXPECT_EQ(PrinterFakeJobs(0).size(), 2u);
}

TEST_F(PrintCommandTest, RefusedJobIsOnePrinterError) {
    struct Case {
        std::string Reason;
        std::string Message;
    } cases[] = {
        {"office is stopped",
         " Printer error on LPT1: office is stopped (160). Printing stopped. "},
        {"ipp://printer.example.com:631/printers/upstairs: Unable to connect",
         " Printer error on LPT1: ipp://printer.example.co... (160). Printing stopped. "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Reason);
        Printer({0x90});
        PrinterFakeAsQueues(c.Reason);
        RunUntilWait("NN");
        EXPECT_TRUE(ScreenShows(c.Message)) << ScreenDump();
        // The second message is exactly 77 long: 24 characters before the reason, 27 for the
        // shortened reason with its dots, 26 after it.
        EXPECT_LE(c.Message.size(), 77u);
        ASSERT_EQ(PrinterFakeJobs(0).size(), 1u);
        EXPECT_EQ(PdfInfo(PrinterFakeJobs(0)[0], "Pages"), "1");
    }
}

} // namespace
