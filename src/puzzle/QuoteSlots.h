// The 20 quote buffers of the quote store, allocated at start-up and freed at
// exit.
#pragma once

// Allocates the 20 buffers of 1025 bytes, each an empty text. False when the
// largest free block of memory is 2050 bytes or less before a slot (start-up
// then says so and the program ends).
bool AllocateQuoteSlots();
// Frees the buffers (nothing for slots not allocated).
void ReleaseQuoteSlots();
