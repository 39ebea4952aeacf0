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

// The fake printer. While it is in use, each status read takes the next scripted
// byte (the last one repeats); printed bytes are recorded per port.
void PrinterUseFake(const uint8_t* statuses, int count);
void PrinterUseHost();
std::string PrinterFakeOutput(int port);
int PrinterFakeStatusReads();
