// Random printer setup files sent to the fake printer, whose status script
// (taken from the input) may run out of paper or fail part way; and every
// word of the input read as a setup number against a plain reference reading.
#include "FuzzSupport.h"
#include "dialogs/AppState.h"
#include "output/PrinterDevice.h"
#include "output/SetupFile.h"
#include "platform/print/Printer.h"
#include "puzzle/SetupBlock.h"

namespace {

// The number a word stands for, saturated far beyond 255; false when the word
// is not a number.
bool ReferenceNumber(const std::string& word, long long& value) {
    size_t at = 0;
    bool negative = false;
    if (at < word.size() && (word[at] == '+' || word[at] == '-')) negative = word[at++] == '-';
    int base = 10;
    if (at < word.size() && word[at] == '$') base = 16, at++;
    if (at == word.size()) return false;
    long long n = 0;
    for (; at < word.size(); at++) {
        char c = word[at];
        int d = c >= '0' && c <= '9'   ? c - '0'
                : c >= 'a' && c <= 'f' ? c - 'a' + 10
                : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                       : 99;
        if (d >= base) return false;
        n = n * base + d;
        if (n > 1000000) n = 1000000;
    }
    value = negative ? -n : n;
    return true;
}

const uint8_t Scripts[4][3] = {
    {0x90, 0x90, 0x90}, // ready throughout
    {0x90, 0x90, 0x20}, // runs out of paper
    {0x90, 0x08, 0x08}, // an I/O error
    {0x00, 0x00, 0x00}, // off-line from the start
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string& host = FuzzScratchDrive('P');
    LoadWorkingSettings();
    unsigned sum = 0;
    for (size_t i = 0; i < size; i++)
        sum += data[i];

    PrinterPort = static_cast<int>(sum % 3);
    PrinterUseFake(Scripts[sum / 3 % 4], 3);
    PrinterDevice.Count = 0;
    PrinterDevice.Error = 0;
    FuzzWriteFile(host + "/FUZZ.PRN", data, size);
    FUZZ_CHECK(SendSetupFile("P:\\FUZZ.PRN", PrinterDevice), "existing file is sent");
    FUZZ_CHECK(PrinterDevice.Count == 0, "printer buffer empty after the file");
    FUZZ_CHECK(PrinterFakeOutput(PrinterPort).size() <= size, "no more bytes than the file has");
    PrinterDevice.Error = 0;
    PrinterUseHost();

    // The input as one line with another comment character, to memory.
    std::string text;
    TextOutput memory = MemoryOutput(text);
    std::string line(reinterpret_cast<const char*>(data), size);
    SendSetupLine(line, static_cast<uint8_t>(sum >> 3), memory);
    OutputFlush(memory);
    FUZZ_CHECK(text.size() <= size, "a line sends no more bytes than it has");

    // Every blank-separated word as a number.
    size_t at = 0;
    while (at < line.size()) {
        size_t end = line.find(' ', at);
        if (end == std::string::npos) end = line.size();
        std::string word = line.substr(at, end - at);
        at = end + 1;
        long value = -7;
        long long expected = 0;
        bool ok = SetupNumber(word, value);
        bool refOk = ReferenceNumber(word, expected);
        FUZZ_CHECK(ok == refOk, "setup number accepted as the reference does");
        if (ok && expected >= -255 && expected <= 255)
            FUZZ_CHECK(value == expected, "setup number value");
        if (ok && (expected < -255 || expected > 255))
            FUZZ_CHECK(value < -255 || value > 255, "large setup number stays out of range");
    }
    return 0;
}
