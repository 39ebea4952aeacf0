// The page window of a listing and the colours of its entries.
#include "files/ListingScreen.h"
#include "files/FileColors.h"
#include "files/PageLayout.h"
#include "ui/Screen.h"
#include "ui/Windows.h"

// Draws the current page of the listing in its own window and recolours single entries in place.
// ShowPage takes the geometry from PageLayout, opens the window and passes each item to DrawItem;
// the highlight calls then change only attributes, so text and mark signs survive the bar. All of
// it reads CurrentPage, CurrentItem and FileTable, which must be set beforehand.
bool PageWindowOpen = false;

// The order of the tests decides: a mark outranks the erased and directory colours.
uint8_t EntryColor(const FileEntry& entry) {
    if (entry.Marked) return MarkedColor;
    if (IsErasedEntry(entry)) return ErasedColor;
    if (IsDirectoryEntry(entry)) return DirectoryColor;
    return FileColor;
}

bool ShowPage() {
    PageFrame frame = PageGeometry(PageEntries[CurrentPage], CurrentPage, PageCount);
    SetSingleFrame();
    PageWindowOpen =
        OpenWindow(frame.Left, frame.Top, frame.Right, frame.Bottom, 0x07, 0x07, 0x07, frame.Title);
    if (!PageWindowOpen) return false;
    if (!frame.Label.empty()) WriteAt(frame.Label, frame.Bottom, frame.LabelColumn, 0x07);
    for (int item = 1; item <= PageEntries[CurrentPage]; item++)
        DrawItem(item);
    return true;
}

// CloseTopWindow takes whichever window is on top, so anything opened over the page has to be
// closed first.
void ClosePage() {
    if (PageWindowOpen) CloseTopWindow();
    PageWindowOpen = false;
}

static void WriteEntryText(const FileEntry& entry, int row, int col) {
    // Starting one column early puts the "*" in the mark column and keeps the name aligned with
    // its neighbours.
    if (IsErasedEntry(entry))
        WriteAt(entry.Text, row, col - 1, ErasedColor);
    else
        WriteAt(entry.Text, row, col, IsDirectoryEntry(entry) ? DirectoryColor : FileColor);
}

void DrawItem(int item) {
    const FileEntry& entry = *FileTable[EntryNumber(CurrentPage, item)];
    int row = ItemRow(item);
    int col = ItemColumn(item);
    if (entry.Marked) {
        WriteAt(std::string(1, static_cast<char>(MarkSign)), row, col - 1, MarkedColor);
        WriteAt(entry.Text, row, col, MarkedColor);
    } else {
        WriteEntryText(entry, row, col);
    }
}

void RedrawPageTexts() {
    for (int item = 1; item <= PageEntries[CurrentPage]; item++)
        WriteEntryText(*FileTable[EntryNumber(CurrentPage, item)], ItemRow(item), ItemColumn(item));
}

void HighlightItem() {
    ChangeAttr(ItemRow(CurrentItem), ItemColumn(CurrentItem), 12, HighlightColor);
}

void UnhighlightItem() {
    ChangeAttr(ItemRow(CurrentItem), ItemColumn(CurrentItem), 12, EntryColor(CurrentEntry()));
}
