// The information panel under the listing: the highlighted entry's text, its
// full name, and its size, date and time as the directory search reports them.
#pragma once
#include "files/FileTable.h"

extern bool InfoPanelOpen;

// Opens the panel's window (columns 4..58, rows 20..23); false when it cannot
// be opened, and the listing then goes on without it.
bool OpenInfoPanel();
void CloseInfoPanel();
// Shows the entry. When the entry's own file is not found (an erased file, a
// vanished one) the size, date and time keep what they showed before.
void UpdateInfoPanel(const FileEntry& entry);
// The name the panel looks up for an entry: the listing path and the entry's
// text without blanks, "!", "<", ">", and without an erased entry's "*".
std::string InfoLookupName(const FileEntry& entry);
