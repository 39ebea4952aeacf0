// The printer service: the fake's script and recording, and the host side's
// status conversion and its answer for ports without a device.
#include "platform/print/Printer.h"
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

struct FakePrinter : ::testing::Test {
    void TearDown() override { PrinterUseHost(); }
};

TEST_F(FakePrinter, ScriptedStatusesThenTheLastRepeats) {
    const uint8_t script[] = {0x00, 0x10, 0x90};
    PrinterUseFake(script, 3);
    EXPECT_EQ(PrinterStatus(0), 0x00);
    EXPECT_EQ(PrinterPrintByte(1, 'A'), 0x10);
    EXPECT_EQ(PrinterStatus(2), 0x90);
    EXPECT_EQ(PrinterPrintByte(1, 'B'), 0x90);
    EXPECT_EQ(PrinterStatus(0), 0x90);
    EXPECT_EQ(PrinterFakeStatusReads(), 5);
    EXPECT_EQ(PrinterFakeOutput(1), "AB");
    EXPECT_EQ(PrinterFakeOutput(0), "");
}

TEST_F(FakePrinter, EveryByteIsRecordedPerPort) {
    const uint8_t script[] = {0x90};
    PrinterUseFake(script, 1);
    for (int b = 0; b < 256; b++)
        PrinterPrintByte(2, static_cast<uint8_t>(b));
    PrinterPrintByte(0, 0);
    std::string all;
    for (int b = 0; b < 256; b++)
        all.push_back(static_cast<char>(b));
    EXPECT_EQ(PrinterFakeOutput(2), all);
    EXPECT_EQ(PrinterFakeOutput(0), std::string(1, '\0'));

    PrinterUseFake(script, 1); // a new script forgets what was printed
    EXPECT_EQ(PrinterFakeOutput(2), "");
    EXPECT_EQ(PrinterFakeStatusReads(), 0);
}

TEST_F(FakePrinter, NoScriptAndPortsOutOfRangeReadZero) {
    PrinterUseFake(nullptr, 0);
    EXPECT_EQ(PrinterStatus(0), 0);
    EXPECT_EQ(PrinterPrintByte(0, 'x'), 0);
    const uint8_t script[] = {0x90};
    PrinterUseFake(script, 1);
    EXPECT_EQ(PrinterStatus(3), 0);
    EXPECT_EQ(PrinterStatus(-1), 0);
    EXPECT_EQ(PrinterPrintByte(3, 'x'), 0);
    EXPECT_EQ(PrinterFakeStatusReads(), 0);
}

struct StatusCase {
    int Device;
    uint8_t Pc;
};

TEST(HostPrinter, ParallelStatusLinesBecomeThePcByte) {
    const StatusCase cases[] = {
        {0xD8, 0x90}, // idle and selected: ready
        {0x58, 0x10}, // busy
        {0x98, 0xD0}, // acknowledge pulse
        {0xF8, 0xB0}, // paper out
        {0xD0, 0x98}, // error line active
        {0x08, 0x40}, // busy, deselected, acknowledge held low
        {0xDF, 0x90}, // the low bits are not status lines
    };
    for (const StatusCase& c : cases)
        EXPECT_EQ(PcStatusFromParallel(c.Device), c.Pc) << c.Device;
}

TEST(HostPrinter, UsbStatusBecomesThePcByte) {
    const StatusCase cases[] = {
        {0x18, 0x90}, // selected, no error: ready
        {0x08, 0x80}, // not selected
        {0x38, 0xB0}, // paper empty
        {0x10, 0x98}, // error
        {0xC7, 0x88}, // bits outside the three are ignored
    };
    for (const StatusCase& c : cases)
        EXPECT_EQ(PcStatusFromUsb(c.Device), c.Pc) << c.Device;
}

TEST(HostPrinter, DevicesOfThePorts) {
    for (int port = 0; port < 3; port++) {
        std::string parallel = "/dev/lp" + std::to_string(port);
        struct stat info;
        std::string expected =
            stat(parallel.c_str(), &info) == 0 ? parallel : "/dev/usb/lp" + std::to_string(port);
        EXPECT_EQ(PrinterHostDevice(port), expected);
    }
    EXPECT_EQ(PrinterHostDevice(3), "");
}

TEST(HostPrinter, PortWithoutDeviceReportsZero) {
    PrinterUseHost();
    setenv("CUPS_SERVER", "127.0.0.1:1", 1); // no print server, so LPT1 reaches no queue either
    EXPECT_EQ(PrinterStatus(3), 0);
    EXPECT_EQ(PrinterPrintByte(-1, 'x'), 0);
    for (int port = 0; port < 3; port++) {
        struct stat info;
        if (stat(PrinterHostDevice(port).c_str(), &info) != 0) {
            EXPECT_EQ(PrinterStatus(port), 0) << port;
            EXPECT_EQ(PrinterPrintByte(port, 'x'), 0) << port;
        }
    }
    std::string reason;
    EXPECT_EQ(PrinterEndJob(0, reason), 0); // nothing was taken, so no job
    unsetenv("CUPS_SERVER");
}

} // namespace
