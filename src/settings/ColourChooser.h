// The nine colours and the Colors command: ColourMenu, the menu of the colour
// names (built once at start-up in the menu colours then in force, which it
// keeps until exit), EditColours, and ColourChooser, the 16 x 8 grid of every
// foreground on every background 0 to 7.
#pragma once
#include "ui/Menus.h"
#include <cstdint>

extern MenuHandle ColourMenu;

// Builds ColourMenu (bar at column 11, row 17; the "Menu" submenu above it).
void BuildColourMenu();
// Disposes of ColourMenu (at exit).
void DisposeColourMenu();

// The Colors command: a colour name from ColourMenu, its new value from the
// chooser, stored in the working colour and the record, until Esc. A change
// of Normal becomes the text attribute; a change of a menu colour clears
// MenuIntact so that MainMenu is rebuilt in it.
void EditColours();

// The chooser in an 18 x 10 box at (left, top). colour is the chosen
// attribute on return; Esc gives back its value at the start. A colour with
// background 8 or more (the blink bit) is shown on the row of its background
// less 8, the cell under the cursor drawn in the colour itself; it is kept as
// it is until the cursor moves off it (Down then goes to background 0).
void ColourChooser(int left, int top, uint8_t& colour);
