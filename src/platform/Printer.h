// The BIOS printer service on the host: print one byte on LPT1..LPT3 (ports 0
// to 2) and read a port's status byte. The status byte is the PC's: bit 7 not
// busy, bit 6 acknowledge, bit 5 out of paper, bit 4 selected, bit 3 I/O error,
// bit 0 time-out. A port without a device reports 0.
//
// Two implementations: the host's line-printer devices (/dev/lp0-2, else
// /dev/usb/lp0-2), and a fake for tests with scripted status bytes that records
// every byte printed.
#pragma once
#include <cstdint>
#include <string>

uint8_t PrinterStatus(int port);
// Prints one byte; returns the status byte after it.
uint8_t PrinterPrintByte(int port, uint8_t byte);

// The fake printer. While it is in use, each status read and each print takes
// the next scripted byte (the last one repeats; none scripted reads 0); every
// printed byte is recorded per port. PrinterUseFake starts a new script and
// forgets what was recorded.
void PrinterUseFake(const uint8_t* statuses, int count);
void PrinterUseHost();
std::string PrinterFakeOutput(int port);
// Status reads so far, a print counting as one (its returned status is scripted).
int PrinterFakeStatusReads();

// The host side, used while the fake is not: the device of a port, and the
// turning of a device's status into the PC status byte (a parallel port's
// status lines; a USB printer's class status, which has no busy line).
std::string PrinterHostDevice(int port);
uint8_t PcStatusFromParallel(int lines);
uint8_t PcStatusFromUsb(int status);
uint8_t PrinterHostStatus(int port);
uint8_t PrinterHostPrintByte(int port, uint8_t byte);
