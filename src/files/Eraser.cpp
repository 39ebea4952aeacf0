// The marked-file eraser of the listing.
//
// An entry that was erased keeps its place with "*" in front of its text and
// cannot be chosen, marked or erased again. A single erase that fails leaves
// the entry unmarked, as it was: it never turns into a hidden mark. A name is
// erased only while it stands for the host entry it was listed for, so a
// directory changed by another program never costs a file the user did not see.
#include "files/Eraser.h"
#include "files/FileColors.h"
#include "files/FileDialogs.h"
#include "files/FileTable.h"
#include "files/ListingScreen.h"
#include "files/PageLayout.h"
#include "platform/dos/Dos.h"
#include "platform/screen/Keys.h"
#include "ui/Keyboard.h"
#include "ui/Screen.h"
#include "ui/Windows.h"

static bool Markable(const FileEntry& entry) {
    return !IsErasedEntry(entry) && !IsDirectoryEntry(entry);
}

static void MarkErased(FileEntry& entry) {
    entry.Text = ("*" + entry.Text).substr(0, 15);
    entry.Marked = 0;
}

void MarkKey() {
    FileEntry& entry = CurrentEntry();
    if (!Markable(entry)) return;
    entry.Marked = entry.Marked ? 0 : 1;
    char sign = entry.Marked ? static_cast<char>(MarkSign) : ' ';
    WriteAt(std::string(1, sign), ItemRow(CurrentItem), ItemColumn(CurrentItem) - 1, FileColor);
    AnyMarked = TableHasMarks();
    UnhighlightItem();
    CurrentItem = MoveItem(ScanDown, CurrentItem, PageEntries[CurrentPage]);
}

bool EraseOne(int entry) {
    std::string name = ListingPath + EntryName(*FileTable[entry]);
    DosFile file = -1;
    if (DosOpen(name, DosForReadWrite, file) != DosOk) return false;
    if (DosClose(file) != DosOk) return false;
    return DosEraseListed(name, FileTable[entry]->Listed) == DosOk;
}

static void EraseCurrentAlone() {
    FileEntry& entry = CurrentEntry();
    if (!ConfirmBox(8, " Erase " + entry.Text + "?")) return;
    entry.Marked = 1;
    if (EraseOne(EntryNumber(CurrentPage, CurrentItem))) {
        MarkErased(entry);
        WriteAt(entry.Text, ItemRow(CurrentItem), ItemColumn(CurrentItem) - 1, ErasedColor);
    } else {
        entry.Marked = 0;
    }
}

void EraseKey() {
    if (AnyMarked) {
        if (ConfirmBox(7, " Erase marked files ? ") && EraseMarked()) RedrawPageTexts();
    } else if (Markable(CurrentEntry())) {
        EraseCurrentAlone();
    }
}

static void WriteListLine(int row, int entry) {
    WriteAt("  " + FileTable[entry]->Text, row, 3, FileColor);
}

// Waits for Alt-E (true) or Esc (false); other keys are ignored.
static bool WaitForEraseKey() {
    for (;;) {
        uint16_t key = ReadKeyCode();
        uint8_t ch = static_cast<uint8_t>(key & 0xFF);
        uint8_t scan = static_cast<uint8_t>(key >> 8);
        if (ch == 0 && scan == LetterScan('E')) return true;
        if (ch == 27) return false;
    }
}

static void ReportCannotErase(const FileEntry& entry) {
    std::string text = ("Cannot erase: " + entry.Text + ".. press a key ").substr(0, 80);
    if (!MessageWindow(1, text, 0x70, 0x0F)) return;
    ReadKeyCode();
    CloseTopWindow();
}

bool EraseMarked() {
    EraseCount = 0;
    for (int i = 1; i <= FileCount; i++)
        if (FileTable[i]->Marked) EraseList[++EraseCount] = i;
    int n = EraseCount;
    int height = n + 2;
    if (height > 18) height = 18;
    if (height < 3) height = 3;
    SetSingleFrame();
    if (!OpenWindow(2, 2, 22, height + 1, 0x0F, 0x70, 0x70, "Erase!")) return false;
    for (int pos = 1; pos <= height - 2 && pos <= n; pos++)
        WriteListLine(2 + pos, EraseList[pos]);

    if (!MessageWindow(2, " Press Alt-E to ERASE files or ESC to abort. ", 0x70, 0x0F)) {
        CloseTopWindow();
        return false;
    }
    WriteAt(" You may abort at any time by pressing ESC ", 22, 8, 0x70);
    bool go = WaitForEraseKey();
    CloseTopWindow();
    if (!go) {
        CloseTopWindow();
        return false;
    }

    int next = height - 1;
    for (int pos = 1; pos <= n; pos++) {
        FileEntry& entry = *FileTable[EraseList[pos]];
        if (EraseOne(EraseList[pos]))
            MarkErased(entry);
        else
            ReportCannotErase(entry);
        ScrollRectUp(3, 3, 20, height, 0x0F);
        if (next <= n) {
            WriteListLine(height, EraseList[next]);
            next++;
        }
        Pause(100);
        // A key stops the run once the question is answered yes; when the
        // question cannot even be shown, stopping is the safe side.
        if (KeyWaiting() && (ConfirmBox(20, " ABORT erasing files ? ") || ConfirmBoxFailed)) {
            CloseTopWindow();
            return true;
        }
    }
    CloseTopWindow();
    AnyMarked = TableHasMarks();
    return true;
}
