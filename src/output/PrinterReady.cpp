// The readiness test of a printer port: a few status reads with a pause between
// them, ready only on the exact status of an idle, selected printer.
#include "output/PrinterDevice.h"
#include "platform/print/Printer.h"
#include "platform/screen/Clock.h"

PrinterReadiness ReadinessTable[3] = {
    {0x90, 16384, 20},
    {0x90, 16384, 20},
    {0x90, 16384, 20},
};

// The pause is counted in turns of an empty loop; here it is a fixed time, one
// millisecond per this many turns (about 10 ms between reads, 0.2 s in all).
static constexpr int PauseTurnsPerMs = 1638;

bool PrinterReady(int port) {
    if (port < 0 || port > 2) return false;
    const PrinterReadiness& entry = ReadinessTable[port];
    for (int attempt = 0; attempt < entry.Tries; attempt++) {
        if (PrinterStatus(port) == entry.ExpectedStatus) return true;
        ClockPause(entry.PauseCount / PauseTurnsPerMs);
    }
    return false;
}
