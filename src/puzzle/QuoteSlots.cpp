// Allocation of the quote buffers, with the start-up memory check.
#include "puzzle/QuoteSlots.h"
#include "platform/dos/Dos.h"
#include "puzzle/PuzzleState.h"

bool AllocateQuoteSlots() {
    ReleaseQuoteSlots();
    for (int slot = 1; slot <= MaxQuotes; slot++) {
        // On failure the slots already filled stay allocated and the rest stay null, so a later
        // ReleaseQuoteSlots frees exactly what was obtained and skips the others.
        if (DosLargestFreeBlock() <= 2050) return false;
        QuoteSlots[slot] = new char[ZTextSize];
        QuoteSlots[slot][0] = 0;
    }
    return true;
}

void ReleaseQuoteSlots() {
    for (int slot = 1; slot <= MaxQuotes; slot++) {
        delete[] QuoteSlots[slot];
        QuoteSlots[slot] = nullptr;
    }
}
