// The information panel of the listing.
//
// An erased entry's "*" would act as a wildcard in the search and could bring
// up another file's figures, so the panel looks up the entry's own name only.
#include "files/InfoPanel.h"
#include "dialogs/Dialogs.h"
#include "platform/dos/Dos.h"
#include "ui/Screen.h"
#include "ui/TextUtil.h"
#include "ui/Windows.h"
#include <vector>

bool InfoPanelOpen = false;

bool OpenInfoPanel() {
    SetSingleFrame();
    InfoPanelOpen = OpenWindow(4, 20, 58, 23, 0x07, 0x07, 0x0F, "");
    return InfoPanelOpen;
}

void CloseInfoPanel() {
    if (InfoPanelOpen) CloseTopWindow();
    InfoPanelOpen = false;
}

std::string InfoLookupName(const FileEntry& entry) {
    std::string name = ListingPath + (IsErasedEntry(entry) ? entry.Text.substr(1) : entry.Text);
    DeleteChars(" !<>", name);
    return name;
}

static std::string TwoDigits(int value) {
    std::string digits = NumberText(value);
    return digits.size() < 2 ? "0" + digits : digits;
}

void UpdateInfoPanel(const FileEntry& entry) {
    WriteAt(PadRight(entry.Text, 14), 21, 6, 0x70);
    WriteAt(PadRight(ListingPath + entry.Text, 52), 22, 6, 0x0F);
    std::vector<DosDirEntry> found;
    if (DosFindAll(InfoLookupName(entry), ListingAttributes, found) != DosOk || found.empty())
        return;
    const DosDirEntry& e = found.front();
    std::string figures = NumberText(static_cast<long>(e.Size), 7) + " bytes  " +
                          TwoDigits(e.Month) + "-" + TwoDigits(e.Day) + "-" + NumberText(e.Year) +
                          "  " + TwoDigits(e.Hour) + ":" + TwoDigits(e.Minute) + ":" +
                          TwoDigits(e.Second);
    WriteAt(figures, 21, 20, 0x0F);
}
