// Drawing the listing: the page window with its entries, the highlight bar,
// and single entries after they were marked or erased.
//
// The one thing to know: the column left of a name's column belongs to the
// entry too; it holds the mark sign or an erased entry's "*".
#pragma once
#include "files/FileTable.h"

// Whether the current page's window is open (the listing closes only its own).
extern bool PageWindowOpen;

// Opens the current page's window and draws its entries; false when the window
// cannot be opened (nothing is drawn).
bool ShowPage();
// Closes the current page's window when it is open.
void ClosePage();
// Draws item `item` of the current page with its colour (and mark sign).
void DrawItem(int item);
// Writes only the text of every entry of the current page (mark signs stay).
void RedrawPageTexts();
// The bar on the current item, and the item's own colour given back.
void HighlightItem();
void UnhighlightItem();
// The colour of an entry's text.
uint8_t EntryColor(const FileEntry& entry);
