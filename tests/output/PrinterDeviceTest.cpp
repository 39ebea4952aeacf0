// The printer device on the fake printer: the send routine's status handling,
// the readiness test and its table, and the port prompt.
#include "output/PrinterDevice.h"
#include "platform/print/Printer.h"
#include "platform/screen/Headless.h"
#include "support/OutputFixture.h"
#include <vector>

namespace {

// Each test starts on port 0 with an empty buffer, no error and a fake that answers 0x90. Device,
// port and fake are globals, so what one test left in them would otherwise reach the next.
class PrinterDeviceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        LoadWorkingSettings();
        PrinterPort = 0;
        PrinterDevice.Count = 0;
        PrinterDevice.Error = 0;
        Script({0x90});
    }
    void TearDown() override { PrinterUseHost(); }
    // Starts the fake afresh, with no output caught and no status reads counted. Once the list
    // runs out, its last status goes on being given: the single 0x90 of SetUp serves a write of
    // 300 characters.
    void Script(const std::vector<uint8_t>& statuses) {
        PrinterUseFake(statuses.data(), static_cast<int>(statuses.size()));
    }
};

TEST_F(PrinterDeviceTest, EachWriteLeavesAtOnceForThePort) {
    PrinterPort = 2;
    OutputChar(PrinterDevice, 'A');
    EXPECT_EQ(PrinterDevice.Count, 0);
    EXPECT_EQ(PrinterFakeOutput(2), "A");
    OutputString(PrinterDevice, "BC");
    OutputEndLine(PrinterDevice);
    EXPECT_EQ(PrinterFakeOutput(2), "ABC\r\n");
    EXPECT_EQ(PrinterFakeOutput(0), "");
    EXPECT_EQ(PrinterDevice.Error, 0);
}

// The four statuses share bit 0x10 and differ in the others; E gets the last one, 0x10, again.
TEST_F(PrinterDeviceTest, OnlyTheSelectedBitCounts) {
    Script({0x11, 0x18, 0x50, 0x10});
    OutputString(PrinterDevice, "ABCDE");
    EXPECT_EQ(PrinterFakeOutput(0), "ABCDE");
    EXPECT_EQ(PrinterDevice.Error, 0);
}

struct OfflineCase {
    uint8_t Status;
    int Error;
};

TEST_F(PrinterDeviceTest, GoingOfflineDropsTheRestOfTheWrite) {
    // None of these has bit 0x10. Bit 0x20 then picks the error: 0xA8 has it and is out of paper,
    // 0x88 lacks it and is a write fault.
    const OfflineCase cases[] = {
        {0x00, DosDeviceWriteFault}, {0x80, DosDeviceWriteFault}, {0x88, DosDeviceWriteFault},
        {0x20, DosOutOfPaper},       {0xA8, DosOutOfPaper},
    };
    for (const OfflineCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "status 0x" << std::hex << int(c.Status));
        // SetUp does not run between the cases, and an error left from the last one would keep
        // this write from sending anything.
        PrinterDevice.Error = 0;
        Script({0x90, 0x90, c.Status, 0x90});
        OutputString(PrinterDevice, "ABCDE");
        EXPECT_EQ(PrinterFakeOutput(0), "ABC"); // C was refused, D and E never tried
        EXPECT_EQ(PrinterDevice.Error, c.Error);
        EXPECT_EQ(PrinterDevice.Count, 0);
        OutputString(PrinterDevice, "FG"); // nothing more after a failure
        EXPECT_EQ(PrinterFakeOutput(0), "ABC");
    }
}

TEST_F(PrinterDeviceTest, SendRoutineResultAndEmptyBuffer) {
    // A status answers the character just sent: x gets 0x90 and y gets 0x00, so y is already in
    // the output when the send fails, and z is dropped.
    Script({0x90, 0x00});
    PrinterDevice.Buffer[0] = 'x';
    PrinterDevice.Buffer[1] = 'y';
    PrinterDevice.Buffer[2] = 'z';
    PrinterDevice.Count = 3;
    EXPECT_EQ(PrinterSend(PrinterDevice), DosDeviceWriteFault);
    EXPECT_EQ(PrinterDevice.Count, 0);
    EXPECT_EQ(PrinterFakeOutput(0), "xy");
    EXPECT_EQ(PrinterSend(PrinterDevice), 0); // an empty buffer sends nothing
    EXPECT_EQ(PrinterFakeStatusReads(), 2);
}

TEST_F(PrinterDeviceTest, LongWriteGoesThroughTheBufferInFull) {
    std::string text;
    for (int i = 0; i < 300; i++)
        text.push_back(static_cast<char>('a' + i % 26));
    OutputString(PrinterDevice, text);
    EXPECT_EQ(PrinterFakeOutput(0), text);

    // The 131st character meets the 0x00 and is still caught by the fake, so 131 come out.
    std::vector<uint8_t> statuses(130, 0x90);
    statuses.push_back(0x00);
    Script(statuses);
    OutputString(PrinterDevice, text);
    EXPECT_EQ(PrinterFakeOutput(0), text.substr(0, 131));
    EXPECT_EQ(PrinterDevice.Error, DosDeviceWriteFault);
}

TEST_F(PrinterDeviceTest, ReadyOnlyOnTheExactStatus) {
    HeadlessStart();
    EXPECT_FALSE(PrinterReady(3));
    EXPECT_FALSE(PrinterReady(-1));
    EXPECT_EQ(PrinterFakeStatusReads(), 0);

    // Readiness compares the whole status with 0x90, unlike the send routine: 0x10 is enough to
    // print but not to be ready. A wrong status is read 20 times before the answer is no.
    for (uint8_t status : std::initializer_list<uint8_t>{0xD0, 0x91, 0x10, 0x80, 0x00}) {
        Script({status});
        EXPECT_FALSE(PrinterReady(0)) << int(status);
        EXPECT_EQ(PrinterFakeStatusReads(), 20);
    }

    std::vector<uint8_t> late(19, 0x00);
    late.push_back(0x90);
    Script(late);
    EXPECT_TRUE(PrinterReady(1));
    EXPECT_EQ(PrinterFakeStatusReads(), 20);

    std::vector<uint8_t> tooLate(20, 0xD0);
    tooLate.push_back(0x90);
    Script(tooLate);
    EXPECT_FALSE(PrinterReady(2));
    EXPECT_EQ(PrinterFakeStatusReads(), 20);

    Script({0x90});
    EXPECT_TRUE(PrinterReady(0));
    EXPECT_EQ(PrinterFakeStatusReads(), 1);
}

TEST_F(PrinterDeviceTest, ReadinessTableDecides) {
    HeadlessStart();
    PrinterReadiness saved = ReadinessTable[1];
    ReadinessTable[1].Tries = 0;
    Script({0x90});
    EXPECT_FALSE(PrinterReady(1));
    EXPECT_EQ(PrinterFakeStatusReads(), 0);
    // Now 0xD0 is the status waited for, with 3 tries; 0x90 no longer counts, and the third read
    // succeeds.
    ReadinessTable[1] = {0xD0, 16384, 3};
    Script({0x90, 0x90, 0xD0});
    EXPECT_TRUE(PrinterReady(1));
    EXPECT_EQ(PrinterFakeStatusReads(), 3);
    ReadinessTable[1] = saved;
}

int PortAfter(const std::string& keys) {
    HeadlessStart(keys);
    return ChoosePrinterPort();
}

TEST_F(PrinterDeviceTest, PortPrompt) {
    PrinterPort = 0;
    // The port is held from 0 but shown and typed from 1, so typing 2 gives 1.
    EXPECT_EQ(PortAfter("2<Enter>"), 1);
    EXPECT_EQ(ScreenBytes(25, 1, 33), "Printer is LPT1 Enter New port : ");
    EXPECT_EQ(ScreenAttr(25, 1), PromptsColor);
    EXPECT_EQ(ScreenAttr(25, 34), ReverseColor);

    PrinterPort = 2;
    // The entry field opens with the current port's number, 3 here, so Enter alone keeps it.
    EXPECT_EQ(PortAfter("<Enter>"), 2);
    EXPECT_EQ(ScreenBytes(25, 1, 34), "Printer is LPT3 Enter New port : 3");
    EXPECT_EQ(PortAfter("<Esc>"), 2);
    EXPECT_EQ(PortAfter("1<Enter>"), 0);
}

TEST_F(PrinterDeviceTest, PortPromptRefusesOtherNumbers) {
    PrinterPort = 0;
    HeadlessStart("4<Enter>");
    // The refusal waits for a key and the script has none left, so the exception ends the prompt
    // with the message still on the screen.
    EXPECT_THROW(ChoosePrinterPort(), KeyScriptEnded);
    EXPECT_NE(ScreenRowBytes(25).find("Invalid number. Press any key..."), std::string::npos)
        << ScreenDump();
    // The space is the key that dismisses the message; the number after it is a new entry.
    EXPECT_EQ(PortAfter("4<Enter> 3<Enter>"), 2);
    EXPECT_EQ(PortAfter("0<Enter> 2<Enter>"), 1);
}

} // namespace
