// The title screen and the five pages of program information.
#pragma once
#include <cstdint>

// Draws the title screen and returns at once.
void ShowTitleScreen();
// Shows the five information pages in a framed window; returns after the fifth
// page has been dismissed with a key.
void ShowProgramInfo(uint8_t attribute);
