// Printer setup files: the line rules as a table of cases, and whole files
// (missing, read-only, empty, Ctrl-Z, long lines) sent to the fake printer.
#include "output/SetupFile.h"
#include "output/PrinterDevice.h"
#include "platform/print/Printer.h"
#include "support/OutputFixture.h"
#include <sys/stat.h>

namespace {

// Checks how the words of a printer setup line become bytes, first one line at a time in memory
// and then as whole files sent to a fake printer. The line tests go through LineBytes, which sends
// one line into a string. The file tests write a file on the scratch drive, send it to
// PrinterDevice and read back what the fake took. PrinterDevice is shared by the tests, so its
// count and error are cleared before each one.
std::string LineBytes(const std::string& line, char comment = ';') {
    std::string text;
    TextOutput output = MemoryOutput(text);
    SendSetupLine(line, static_cast<uint8_t>(comment), output);
    // Flushed before the return, so that bytes still waiting in output reach text.
    OutputFlush(output);
    return text;
}

struct LineCase {
    const char* Line;
    std::string Bytes;
};

// Words that are no number from 0 to 255 and no closed quote are skipped without stopping the
// line. The comment and the blanks are cut before quotes are looked at, so 'a b' falls into two
// broken halves and sends nothing.
TEST(SetupLine, Cases) {
    const LineCase cases[] = {
        {"", ""},
        {"   \t  ", ""},
        {"27", "\x1B"},
        {"0", std::string(1, '\0')},
        {"255", "\xFF"},
        {"256", ""},
        {"-1", ""},
        {"-0", std::string(1, '\0')},
        {"+27", "\x1B"},
        {"$1B", "\x1B"},
        {"$1b", "\x1B"},
        {"$ff", "\xFF"},
        {"$100", ""},
        {"+$1B", "\x1B"},
        {"-$1B", ""},
        {"$", ""},
        {"+", ""},
        {"1A", ""},
        {"$1G", ""},
        {"99999999999999999999", ""},
        {"27,69/13", "\x1B"
                     "E\r"},
        {"27 ,, //  69", "\x1B"
                         "E"},
        {"27 59", "\x1B;"},
        {"; 27 remark", ""},
        {"   ; 27", ""},
        {"27 ; remark", "\x1B"},
        {"27; 69", "\x1B"},
        {"';'", ""},
        {"27 'E'", "\x1B"
                   "E"},
        {"'Hello' 'World'", "HelloWorld"},
        {"\"Hi\",\"there\"", "Hithere"},
        {"'\"'", "\""},
        {"'", ""},
        {"''", ""},
        {"\"\"", ""},
        {"'abc", ""},
        {"abc'", ""},
        {"'abc\"", ""},
        {"'a b'", ""},
        {"hello 27 world", "\x1B"},
        {"27'E'", ""},
        {"27\t69", ""},
        {"'a\tb'", "a\tb"},
        {"'\tx\t'", "x"},
        {"\t27\t", "\x1B"},
        {"'\x82t\xE9'", "\x82t\xE9"},
        {"\x1B 27", "\x1B"}, // a control character alone is trimmed away
    };
    for (const LineCase& c : cases)
        EXPECT_EQ(LineBytes(c.Line), c.Bytes) << "line: " << c.Line;
}

TEST(SetupLine, OtherCommentCharacter) {
    EXPECT_EQ(LineBytes("';'", '#'), ";");
    EXPECT_EQ(LineBytes("27 # 69", '#'), "\x1B");
    // The semicolon is now an ordinary bad word: it is skipped and 69 still goes out as E.
    EXPECT_EQ(LineBytes("27 ; 69", '#'), "\x1B"
                                         "E");
    EXPECT_EQ(LineBytes("# 27", '#'), "");
}

class SetupFileTest : public ::testing::Test {
  protected:
    ScratchDrive Drive;
    void SetUp() override {
        LoadWorkingSettings();
        PrinterPort = 0;
        // One status has to last for a whole send of several bytes.
        const uint8_t ready[] = {0x90};
        PrinterUseFake(ready, 1);
        PrinterDevice.Count = 0;
        PrinterDevice.Error = 0;
    }
    void TearDown() override { PrinterUseHost(); }
};

TEST_F(SetupFileTest, FileIsSentLineByLine) {
    Drive.Write("SK.PRN", "; sample\r\n27 'E'\r\n"
                          "27 '(s12H'   ; pitch\n"
                          "\r\n"
                          "13 10\r\n");
    EXPECT_TRUE(SendSetupFile("D:\\SK.PRN", PrinterDevice));
    // The line ends of the file are not sent; the closing CR and LF come from the numbers 13 and
    // 10.
    EXPECT_EQ(PrinterFakeOutput(0), "\x1B"
                                    "E\x1B(s12H\r\n");
    EXPECT_EQ(PrinterDevice.Count, 0);
}

TEST_F(SetupFileTest, EmptyFileSendsNothing) {
    Drive.Write("EMPTY.PRN", "");
    EXPECT_TRUE(SendSetupFile("D:\\EMPTY.PRN", PrinterDevice));
    EXPECT_EQ(PrinterFakeOutput(0), "");
}

TEST_F(SetupFileTest, EndOfFileMarkEndsTheFile) {
    // 67 stands before the mark and still counts, while 68 on the same line is lost with the rest.
    Drive.Write("Z.PRN", "65 66\r\n67\x1A"
                         "68\r\n69\r\n");
    EXPECT_TRUE(SendSetupFile("D:\\Z.PRN", PrinterDevice));
    EXPECT_EQ(PrinterFakeOutput(0), "ABC");
}

TEST_F(SetupFileTest, LongLineIsCutAt255) {
    std::string line(251, ' ');
    line += "65 66 67"; // 66 starts at position 255, so "6" is all that is left of it
    Drive.Write("LONG.PRN", line + "\r\n68\r\n");
    EXPECT_TRUE(SendSetupFile("D:\\LONG.PRN", PrinterDevice));
    // The cut 6 is a valid number and goes out as byte 6. The rest of the long line is dropped,
    // not read as a new line.
    EXPECT_EQ(PrinterFakeOutput(0), "A\x06"
                                    "D");
}

TEST_F(SetupFileTest, MissingReadOnlyOrUnnamedFileIsNotFound) {
    EXPECT_FALSE(SendSetupFile("D:\\NONE.PRN", PrinterDevice));
    EXPECT_FALSE(SendSetupFile("", PrinterDevice));
    EXPECT_FALSE(SendSetupFile("   ", PrinterDevice));
    Drive.Write("RO.PRN", "65\r\n");
    chmod(Drive.Path("RO.PRN").c_str(), 0444);
    // Root passes the host's permission checks, so the refusal can be seen only as an ordinary
    // user.
    if (geteuid() != 0) {
        EXPECT_FALSE(SendSetupFile("D:\\RO.PRN", PrinterDevice));
    }
    EXPECT_EQ(PrinterFakeOutput(0), "");
    // No status was read, so a file that is not found leaves the printer untouched.
    EXPECT_EQ(PrinterFakeStatusReads(), 0);
}

TEST_F(SetupFileTest, PrinterFailureEndsTheSend) {
    const uint8_t offline[] = {0x90, 0x00};
    PrinterUseFake(offline, 2);
    Drive.Write("SK.PRN", "65 66\r\n67\r\n");
    // True although the printer failed: the result tells that the file was found, and the failure
    // is left in PrinterDevice.Error.
    EXPECT_TRUE(SendSetupFile("D:\\SK.PRN", PrinterDevice));
    EXPECT_EQ(PrinterDevice.Error, DosDeviceWriteFault);
    EXPECT_EQ(PrinterFakeOutput(0), "AB"); // B was refused; nothing after it is tried
}

} // namespace
