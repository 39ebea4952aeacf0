// The BIOS printer service on the host: print one byte on LPT1..LPT3 (ports 0
// to 2) and read a port's status byte. The status byte is the PC's: bit 7 not
// busy, bit 6 acknowledge, bit 5 out of paper, bit 4 selected, bit 3 I/O error,
// bit 0 time-out. A port without a device reports 0.
//
// Two implementations: the host's line-printer devices (/dev/lp0-2, else
// /dev/usb/lp0-2) or, on a port with no device, a print queue; and a fake for
// tests with scripted status bytes that records every byte printed.
//
// A print queue is the one named in SKELVN_LPT1..SKELVN_LPT3 (a destination
// name or an ipp:// address) or, for LPT1 with none named, the default
// destination. Its status byte comes from the queue's condition. Bytes printed
// on it are gathered, and PrinterEndJob sends them as one job: the pages a line
// printer would have printed, as a PDF of monospaced text. A document made
// whole (a puzzle's PDF pages) goes to a queue as a job of its own.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

uint8_t PrinterStatus(int port);
// Prints one byte; returns the status byte after it.
uint8_t PrinterPrintByte(int port, uint8_t byte);
// True when printing on the port goes to a print queue.
bool PrinterIsQueue(int port);
// Ends the print on the port: on a queue, the gathered bytes go as one job
// and are forgotten. 0 when there was nothing to send, the job went or the
// port is a device; else DosDeviceWriteFault with the queue's reason in words.
int PrinterEndJob(int port, std::string& reason);
// Sends a PDF document, titled (CP437), as one job to the port's queue. 0 when
// it went; DosDeviceWriteFault with the reason in words when the queue
// refuses it or the port reaches no queue.
int PrinterSendDocument(int port, const std::string& pdf, const std::string& title,
                        std::string& reason);

// The fake printer. While it is in use, each status read and each print takes
// the next scripted byte (the last one repeats; none scripted reads 0); every
// printed byte is recorded per port. PrinterUseFake starts a new script and
// forgets what was recorded.
void PrinterUseFake(const uint8_t* statuses, int count);
void PrinterUseHost();
std::string PrinterFakeOutput(int port);
// Status reads so far, a print counting as one (its returned status is scripted).
int PrinterFakeStatusReads();
// Makes the fake's ports print queues (until PrinterUseFake): every
// PrinterEndJob closes a job of the bytes since the last one, every
// PrinterSendDocument is a job of its document, and both fail with the reason
// when it is not empty.
void PrinterFakeAsQueues(const std::string& failReason);
// The jobs ended on the port so far, oldest first.
std::vector<std::string> PrinterFakeJobs(int port);

// The host side, used while the fake is not: the device of a port, and the
// turning of a device's status into the PC status byte (a parallel port's
// status lines; a USB printer's class status, which has no busy line).
std::string PrinterHostDevice(int port);
uint8_t PcStatusFromParallel(int lines);
uint8_t PcStatusFromUsb(int status);
uint8_t PrinterHostStatus(int port);
uint8_t PrinterHostPrintByte(int port, uint8_t byte);
// The queue a port reaches: false when the port has a device, or no queue.
bool PrinterHostQueue(int port, std::string& queue);
bool PrinterHostIsQueue(int port);
// The status of a port's queue, and a byte gathered for its job while the
// queue is ready (its status returned).
uint8_t PrinterQueueStatus(int port);
uint8_t PrinterQueueGather(int port, uint8_t byte);
int PrinterHostEndJob(int port, std::string& reason);
int PrinterHostSendDocument(int port, const std::string& pdf, const std::string& title,
                            std::string& reason);
// A queue's condition (PrintQueueCondition) as the PC status byte: selected
// and not busy when ready, an I/O error when stopped or refusing jobs, 0 when
// there is no such queue.
uint8_t PcStatusFromQueue(int condition);
