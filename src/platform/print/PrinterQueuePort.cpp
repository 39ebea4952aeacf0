// The print-queue side of a printer port. Which queue a port reaches is
// decided afresh on every call (a device plugged in takes the port back, a
// changed SKELVN_LPTn is seen). A queue's condition is asked of the server at
// most once a second: the readiness test reads the status twenty times in
// a fifth of a second, and one slow server must not make that twenty waits.
#include "platform/cp437/Cp437.h"
#include "platform/dos/Dos.h"
#include "platform/print/PrintQueue.h"
#include "platform/print/Printer.h"
#include "platform/print/PrinterTextPdf.h"
#include <chrono>
#include <cstdlib>
#include <sys/stat.h>

using Moment = std::chrono::steady_clock::time_point;

static std::string Gathered[3];
static std::string AskedQueue[3];
static Moment AskedAt[3];
static uint8_t AskedStatus[3];
static bool Asked[3];

static constexpr auto StatusLife = std::chrono::seconds(1);
static constexpr uint8_t ReadyStatus = 0x90;

bool PrinterHostQueue(int port, std::string& queue) {
    queue.clear();
    if (port < 0 || port > 2) return false;
    struct stat info;
    if (stat(PrinterHostDevice(port).c_str(), &info) == 0) return false;
    std::string variable = "SKELVN_LPT" + std::to_string(port + 1);
    const char* named = std::getenv(variable.c_str());
    if (named && *named) {
        queue = named;
        return true;
    }
    return port == 0; // the default destination
}

bool PrinterHostIsQueue(int port) {
    std::string queue;
    return PrinterHostQueue(port, queue);
}

uint8_t PcStatusFromQueue(int condition) {
    switch (condition) {
    case QueueReady: return ReadyStatus;
    case QueueStopped:
    case QueueRejecting: return 0x08;
    }
    return 0;
}

uint8_t PrinterQueueStatus(int port) {
    std::string queue;
    if (!PrinterHostQueue(port, queue)) return 0;
    const char* server = std::getenv("CUPS_SERVER"); // part of what names the queue
    std::string key = queue + '\n' + (server ? server : "");
    Moment now = std::chrono::steady_clock::now();
    if (Asked[port] && AskedQueue[port] == key && now - AskedAt[port] < StatusLife)
        return AskedStatus[port];
    std::string reason;
    AskedStatus[port] = PcStatusFromQueue(PrintQueueState(queue, reason));
    AskedQueue[port] = key;
    AskedAt[port] = now;
    Asked[port] = true;
    return AskedStatus[port];
}

// A byte is taken while the queue is ready, so that a queue that has gone
// away stops the print as an off-line printer would.
uint8_t PrinterQueueGather(int port, uint8_t byte) {
    uint8_t status = PrinterQueueStatus(port);
    if (status == ReadyStatus) Gathered[port].push_back(static_cast<char>(byte));
    return status;
}

int PrinterHostEndJob(int port, std::string& reason) {
    std::string text;
    text.swap(Gathered[port]);
    std::string queue;
    if (text.empty() || !PrinterHostQueue(port, queue)) return 0;
    Asked[port] = false; // the job may change what the queue says
    std::string pdf;
    if (!PrinterTextPdf(text, SystemPaper(), pdf, reason)) return DosDeviceWriteFault;
    if (!PrintQueueSend(queue, pdf, "Skelvane", reason)) return DosDeviceWriteFault;
    return 0;
}

int PrinterHostSendDocument(int port, const std::string& pdf, const std::string& title,
                            std::string& reason) {
    std::string queue;
    if (!PrinterHostQueue(port, queue)) {
        reason = "LPT" + std::to_string(port + 1) + " reaches no print queue";
        return DosDeviceWriteFault;
    }
    Asked[port] = false; // the job may change what the queue says
    if (!PrintQueueSend(queue, pdf, Cp437ToUtf8(title), reason)) return DosDeviceWriteFault;
    return 0;
}
