// The printer side of the output: PrinterDevice, the text output whose bytes go
// one by one to the printer on PrinterPort; PrinterReady, the readiness test
// of a port.
#pragma once
#include "output/TextOutput.h"
#include <cstdint>

// Open from start to exit, never closed; its buffer is empty after every write
// operation. Error keeps the first send failure until the owner clears it.
extern TextOutput PrinterDevice;
// The port the Print command uses: 0..2 for LPT1..LPT3.
extern int PrinterPort;

// The send routine: prints the buffered bytes on PrinterPort while the printer
// stays selected, then empties the buffer (bytes after a failure are dropped).
// Returns 0, DosOutOfPaper (159) or DosDeviceWriteFault (160).
int PrinterSend(TextOutput& device);

// How each port is tested: the status of a ready printer, the pause between
// two status reads (in turns of an empty loop) and the number of reads.
struct PrinterReadiness {
    uint8_t ExpectedStatus;
    int PauseCount;
    int Tries;
};
extern PrinterReadiness ReadinessTable[3];

// True when the printer on the port (0..2) reports exactly the expected status
// within its tries.
bool PrinterReady(int port);
