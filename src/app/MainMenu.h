// The main menu: the bar of commands with the Settings and Files submenus, in
// the current menu colours, with the hot keys that end a choice from anywhere.
#pragma once
#include "dialogs/MenuCodes.h"
#include "ui/Menus.h"

extern MenuHandle MainMenu;

// Builds MainMenu anew (closed) in the current menu colours.
void BuildMainMenu();
