// The items of the Settings submenu: the seven special characters, the
// copyright notice, the check mode, the four default file names, Colors and
// Save Setup, and SettingLabel, which shows each item's current value at the
// right end of its menu row. Every item changes the working setting and its
// field of the settings record together.
#pragma once
#include <cstdint>
#include <string>

// Runs the Settings item with the given code (7100 to 7940, and 7999 Save
// Setup); other codes do nothing.
void SettingsCommand(long code);

// Asks for one character on row 25: prompt + " (" + current + ")  ". A key
// from the blank up is the answer (letters in upper case, an extended key as
// its scan code + 128); Enter or Esc give current back.
uint8_t CharPrompt(const std::string& prompt, uint8_t current);

// The labelling function of MainMenu: for a Settings or Files item, the row
// text with the item's value placed so that its last character is on the
// row's last-but-one position; any other row unchanged. A value too long for
// the room right of the label is cut to fit and ends in a "»" (0xAF).
std::string SettingLabel(const std::string& rowText, long code);
