// LPT1..LPT3 on the host: /dev/lp0-2, or /dev/usb/lp0-2 where the first are
// absent; a port with neither goes to its print queue, if it has one. Devices are opened without
// blocking (an off-line printer must not hang the program) and kept open; a port that cannot be
// opened or queried reports 0, so it is never taken for ready.
#include "platform/print/Printer.h"
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <linux/lp.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

static int PortFd[3] = {-1, -1, -1};
static bool PortIsUsb[3];

// How long one byte may wait for a busy printer before it counts as timed out.
static constexpr int BusyWaitMs = 10000;
static constexpr int BusyStepMs = 10;

std::string PrinterHostDevice(int port) {
    if (port < 0 || port > 2) return "";
    std::string parallel = "/dev/lp" + std::to_string(port);
    struct stat info;
    if (stat(parallel.c_str(), &info) == 0) return parallel;
    return "/dev/usb/lp" + std::to_string(port);
}

// In the status register of a PC parallel port bit 7 is already "not busy",
// while acknowledge (bit 6) and error (bit 3) are active low; the BIOS byte
// inverts those two (register XOR 0x48) and keeps the low bits for its own
// time-out flag.
uint8_t PcStatusFromParallel(int lines) {
    return static_cast<uint8_t>((lines ^ 0x48) & 0xF8);
}

// A USB printer reports paper empty (bit 5), selected (bit 4) and not-error
// (bit 3); it has no busy line, so it counts as not busy.
uint8_t PcStatusFromUsb(int status) {
    uint8_t pc = 0x80;
    pc |= status & 0x30;
    if (!(status & 0x08)) pc |= 0x08;
    return pc;
}

static void ClosePort(int port) {
    if (PortFd[port] >= 0) close(PortFd[port]);
    PortFd[port] = -1;
}

static bool OpenPort(int port) {
    if (PortFd[port] >= 0) return true;
    std::string device = PrinterHostDevice(port);
    int fd = open(device.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return false;
    PortFd[port] = fd;
    PortIsUsb[port] = device.rfind("/dev/usb/", 0) == 0;
    return true;
}

uint8_t PrinterHostStatus(int port) {
    if (port < 0 || port > 2) return 0;
    if (PrinterHostIsQueue(port)) return PrinterQueueStatus(port);
    if (!OpenPort(port)) return 0;
    int status = 0;
    if (ioctl(PortFd[port], LPGETSTATUS, &status) != 0) {
        ClosePort(port);
        return 0;
    }
    return PortIsUsb[port] ? PcStatusFromUsb(status) : PcStatusFromParallel(status);
}

static void Nap(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// A byte that the device will not take is reported as a time-out with the
// printer deselected, so that the caller stops sending instead of losing the
// rest of the text silently.
uint8_t PrinterHostPrintByte(int port, uint8_t byte) {
    if (port < 0 || port > 2) return 0;
    if (PrinterHostIsQueue(port)) return PrinterQueueGather(port, byte);
    if (!OpenPort(port)) return 0;
    for (int waited = 0;; waited += BusyStepMs) {
        ssize_t n = write(PortFd[port], &byte, 1);
        if (n == 1) return PrinterHostStatus(port);
        bool busy = n == 0 || errno == EAGAIN || errno == EINTR;
        if (!busy || waited >= BusyWaitMs) break;
        Nap(BusyStepMs);
    }
    uint8_t status = PrinterHostStatus(port);
    return static_cast<uint8_t>((status | 0x01) & ~0x10);
}
