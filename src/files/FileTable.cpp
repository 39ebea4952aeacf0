// The listing's table: loading a directory search into entries, the sort, the
// page split and the small questions the rest of the module asks of an entry.
//
// Memory: the platform reports the largest free block; the entries this
// listing has stored are taken from it, so the 68-byte reserve holds however
// low a test sets the figure.
#include "files/FileTable.h"
#include "platform/dos/Dos.h"
#include "ui/TextUtil.h"
#include <algorithm>
#include <vector>

FileEntry* FileTable[MaxFileEntries + 1];
int FileCount = 0;
int PageCount = 0;
int PageEntries[MaxPages + 1];

std::string ListingPath;
std::string ListingMask;
int CurrentPage = 1;
int CurrentItem = 1;
bool AnyMarked = false;

int EraseList[MaxFileEntries + 1];
int EraseCount = 0;

void ClearFileTable() {
    for (int i = 1; i <= FileCount; i++) {
        delete FileTable[i];
        FileTable[i] = nullptr;
    }
    FileCount = 0;
    PageCount = 0;
    std::fill(std::begin(PageEntries), std::end(PageEntries), 0);
    AnyMarked = false;
    EraseCount = 0;
    std::fill(std::begin(EraseList), std::end(EraseList), 0);
}

static long FreeMemory() {
    return DosLargestFreeBlock() - static_cast<long>(FileCount) * FileEntryBytes;
}

int LoadFileTable(const std::string& pattern) {
    std::vector<DosDirEntry> found;
    if (DosFindAll(pattern, ListingAttributes, found) != DosOk) return FileCount;
    for (const DosDirEntry& dirEntry : found) {
        if (FileCount >= MaxFileEntries) break;
        if (FreeMemory() < ListingReserve) break;
        if (dirEntry.Name.empty() || dirEntry.Name == ".") continue;
        FileEntry* entry = new FileEntry;
        if (dirEntry.Attr == DosAttrDirectory)
            entry->Text = " <" + dirEntry.Name + ">";
        else
            entry->Text = PadRight(dirEntry.Name, 12);
        entry->Marked = 0;
        entry->Listed = dirEntry;
        FileCount++;
        FileTable[FileCount] = entry;
    }
    return FileCount;
}

// Byte order of CP437 values; a text sorts before a longer one it begins.
static bool TextBefore(const FileEntry* a, const FileEntry* b) {
    const std::string& x = a->Text;
    const std::string& y = b->Text;
    size_t common = std::min(x.size(), y.size());
    for (size_t i = 0; i < common; i++) {
        auto cx = static_cast<unsigned char>(x[i]);
        auto cy = static_cast<unsigned char>(y[i]);
        if (cx != cy) return cx < cy;
    }
    return x.size() < y.size();
}

void SortFileTable() {
    std::sort(FileTable + 1, FileTable + 1 + FileCount, TextBefore);
    for (int i = 1; i <= FileCount && !FileTable[i]->Text.empty() && FileTable[i]->Text[0] == ' ';
         i++)
        FileTable[i]->Text.erase(0, 1);
}

void CountPages() {
    std::fill(std::begin(PageEntries), std::end(PageEntries), 0);
    PageCount = FileCount / EntriesPerPage + 1;
    if (PageCount == 1) {
        PageEntries[1] = FileCount;
        return;
    }
    for (int p = 1; p < PageCount; p++)
        PageEntries[p] = EntriesPerPage;
    PageEntries[PageCount] = FileCount % EntriesPerPage;
    if (PageEntries[PageCount] == 0) PageCount--;
}

int EntryNumber(int page, int item) {
    return (page - 1) * EntriesPerPage + item;
}

FileEntry& CurrentEntry() {
    return *FileTable[EntryNumber(CurrentPage, CurrentItem)];
}

bool IsDirectoryEntry(const FileEntry& entry) {
    return !entry.Text.empty() && entry.Text[0] == '<';
}

bool IsErasedEntry(const FileEntry& entry) {
    return !entry.Text.empty() && entry.Text[0] == '*';
}

std::string EntryName(const FileEntry& entry) {
    size_t end = entry.Text.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : entry.Text.substr(0, end + 1);
}

bool TableHasMarks() {
    for (int i = 1; i <= FileCount; i++)
        if (FileTable[i]->Marked) return true;
    return false;
}
