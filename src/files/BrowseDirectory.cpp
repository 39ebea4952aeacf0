// The directory listing: it loads and sorts the table, shows the pages and
// runs the key loop until Enter or Esc, then frees everything it held.
//
// The information panel is updated only while no key is waiting, so that a
// held key scrolls without a directory search on every step.
#include "files/BrowseDirectory.h"
#include "files/Eraser.h"
#include "files/FileTable.h"
#include "files/InfoPanel.h"
#include "files/ListingScreen.h"
#include "files/PageLayout.h"
#include "platform/dos/Dos.h"
#include "platform/screen/Keys.h"
#include "ui/Keyboard.h"
#include "ui/Screen.h"
#include "ui/TextUtil.h"
#include "ui/Windows.h"

static std::string NoFiles() {
    SetSingleFrame();
    if (OpenWindow(4, 3, 20, 5, 0x07, 0x07, 0x07, "")) {
        WriteAt("No Files. ", 4, 5, TextAttr);
        ReadKeyCode();
        CloseTopWindow();
    }
    ClearFileTable();
    return "";
}

// Closes the page on screen and shows another; false when its window cannot
// be opened.
static bool ChangePage(int page) {
    ClosePage();
    CurrentPage = page;
    CurrentItem = 1;
    return ShowPage();
}

std::string BrowseDirectory(const std::string& path, const std::string& mask, bool infoPanel) {
    ClearFileTable();
    ListingPath = UpperCase(Trim(path));
    if (ListingPath.empty()) ListingPath = DosCurrentDirectory();
    if (ListingPath.back() != '\\') ListingPath += '\\';
    ListingMask = mask.empty() ? "*.*" : mask;

    if (LoadFileTable(ListingPath + ListingMask) == 0) return NoFiles();
    CountPages();
    SortFileTable();

    if (infoPanel) OpenInfoPanel();
    CurrentPage = 1;
    CurrentItem = 1;
    bool chosen = false;
    bool shown = ShowPage();
    while (shown) {
        HighlightItem();
        if (InfoPanelOpen && !KeyWaiting()) UpdateInfoPanel(CurrentEntry());
        uint16_t key = ReadKeyCode();
        uint8_t ch = static_cast<uint8_t>(key & 0xFF);
        uint8_t scan = static_cast<uint8_t>(key >> 8);
        if (ch == 0) {
            if (scan == ScanPgDn) {
                if (CurrentPage < PageCount) shown = ChangePage(CurrentPage + 1);
            } else if (scan == ScanPgUp) {
                if (CurrentPage > 1) shown = ChangePage(CurrentPage - 1);
            } else if (scan == LetterScan('E')) {
                UnhighlightItem();
                EraseKey();
            } else {
                UnhighlightItem();
                CurrentItem = MoveItem(scan, CurrentItem, PageEntries[CurrentPage]);
            }
        } else if (ch == 27) {
            break;
        } else if (ch == 13) {
            if (!IsErasedEntry(CurrentEntry())) {
                chosen = true;
                break;
            }
        } else if (ch == ' ') {
            MarkKey();
        }
    }

    std::string result = chosen ? ListingPath + CurrentEntry().Text : "";
    ClosePage();
    CloseInfoPanel();
    ClearFileTable();
    return result;
}
