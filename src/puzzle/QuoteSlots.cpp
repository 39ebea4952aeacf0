// Allocation of the quote buffers, with the start-up memory check.
#include "puzzle/QuoteSlots.h"
#include "app/Dialogs.h"
#include "platform/dos/Dos.h"
#include "puzzle/PuzzleState.h"
#include "settings/SetupBlock.h"

bool AllocateQuoteSlots() {
    ReleaseQuoteSlots();
    for (int slot = 1; slot <= MaxQuotes; slot++) {
        if (DosLargestFreeBlock() <= 2050) {
            ShowNotice(10, "Not enough memory for quotes ", ReverseColor, BrightColor, 0);
            return false;
        }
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
