// The printer service as the program calls it, and the fake printer of the
// tests. Until a test installs the fake, every call goes to the host devices.
#include "platform/print/Printer.h"
#include "platform/dos/Dos.h"
#include <vector>

// Sends each printer call, by the UsingFake flag, either to the PrinterHost functions or to an
// in-memory fake that answers with scripted status bytes. One script position and one read counter
// serve the three ports together, while output and jobs are kept per port. PrinterUseFake clears
// everything and makes the ports plain devices again, so PrinterFakeAsQueues has to be called
// after it.
static bool UsingFake = false;
static std::vector<uint8_t> FakeScript;
static size_t FakeNext = 0;
static int FakeReads = 0;
static std::string FakeOutput[3];
static bool FakeQueues = false;
static std::string FakeFailReason;
static std::vector<std::string> FakeJobs[3];
static size_t FakeJobStart[3];

static uint8_t FakeStatus() {
    FakeReads++;
    if (FakeScript.empty()) return 0;
    uint8_t status = FakeScript[FakeNext];
    // Stops at the last entry: with two scripted bytes the index goes 0, 1, 1, so the last one
    // repeats and the index stays inside the vector.
    if (FakeNext + 1 < FakeScript.size()) FakeNext++;
    return status;
}

void PrinterUseFake(const uint8_t* statuses, int count) {
    UsingFake = true;
    FakeScript.assign(statuses, statuses + (count > 0 ? count : 0));
    FakeNext = 0;
    FakeReads = 0;
    for (std::string& output : FakeOutput)
        output.clear();
    FakeQueues = false;
    FakeFailReason.clear();
    for (int port = 0; port < 3; port++) {
        FakeJobs[port].clear();
        FakeJobStart[port] = 0;
    }
}

void PrinterFakeAsQueues(const std::string& failReason) {
    FakeQueues = true;
    FakeFailReason = failReason;
}

std::vector<std::string> PrinterFakeJobs(int port) {
    if (port < 0 || port > 2) return {};
    return FakeJobs[port];
}

void PrinterUseHost() {
    // The recordings are left alone, so a test can still read them afterwards.
    UsingFake = false;
}

std::string PrinterFakeOutput(int port) {
    if (port < 0 || port > 2) return "";
    return FakeOutput[port];
}

int PrinterFakeStatusReads() {
    return FakeReads;
}

uint8_t PrinterStatus(int port) {
    if (port < 0 || port > 2) return 0;
    if (UsingFake) return FakeStatus();
    return PrinterHostStatus(port);
}

uint8_t PrinterPrintByte(int port, uint8_t byte) {
    if (port < 0 || port > 2) return 0;
    if (UsingFake) {
        FakeOutput[port].push_back(static_cast<char>(byte));
        return FakeStatus();
    }
    return PrinterHostPrintByte(port, byte);
}

bool PrinterIsQueue(int port) {
    if (port < 0 || port > 2) return false;
    if (UsingFake) return FakeQueues;
    return PrinterHostIsQueue(port);
}

int PrinterEndJob(int port, std::string& reason) {
    reason.clear();
    if (port < 0 || port > 2) return 0;
    if (!UsingFake) return PrinterHostEndJob(port, reason);
    // FakeJobStart marks where the unsent bytes begin. After 5 bytes and a job it is 5, and 3 more
    // bytes make a job of substr(5), while FakeOutput keeps all 8.
    if (!FakeQueues || FakeOutput[port].size() == FakeJobStart[port]) return 0;
    FakeJobs[port].push_back(FakeOutput[port].substr(FakeJobStart[port]));
    FakeJobStart[port] = FakeOutput[port].size();
    // A failing job has been recorded by now and its bytes count as sent, so the next call does
    // not repeat them.
    if (FakeFailReason.empty()) return 0;
    reason = FakeFailReason;
    return DosDeviceWriteFault;
}

int PrinterSendDocument(int port, const std::string& pdf, const std::string& title,
                        std::string& reason) {
    reason.clear();
    if (!UsingFake) return PrinterHostSendDocument(port, pdf, title, reason);
    if (port < 0 || port > 2 || !FakeQueues) {
        reason = "no print queue";
        return DosDeviceWriteFault;
    }
    // The document bypasses FakeOutput, so it does not become part of the next PrinterEndJob.
    FakeJobs[port].push_back(pdf);
    if (FakeFailReason.empty()) return 0;
    reason = FakeFailReason;
    return DosDeviceWriteFault;
}
