// The table of one directory listing: the entries as the user sees them, the
// pages they fall into, and the state of the listing (path, page, item, marks).
//
// The one thing to know: an entry's text is what the whole module works from.
// "<NAME>" is a directory, a name padded to 12 is a file, and "*" in front
// marks a file erased in this listing; tables count from 1 (index 0 unused).
#pragma once
#include "platform/dos/Dos.h"
#include <cstdint>
#include <string>

constexpr int MaxFileEntries = 450;
constexpr int EntriesPerPage = 75;
constexpr int RowsPerColumn = 15;
constexpr int MaxPages = 10;
// Bytes one entry takes (its text of at most 15 and the marked flag), and the
// free memory the listing always keeps.
constexpr int FileEntryBytes = 17;
constexpr long ListingReserve = 68;
// The search attributes of a listing: ordinary files and directories.
constexpr uint8_t ListingAttributes = 0x10;

struct FileEntry {
    std::string Text; // at most 15 characters
    uint8_t Marked;   // 0 or 1
    // The search entry it was listed from: the eraser erases its name only
    // while the name still stands for that host entry.
    DosDirEntry Listed = {};
};

// The current listing. Entries are allocated one by one as they are listed and
// freed when the listing ends.
extern FileEntry* FileTable[MaxFileEntries + 1];
extern int FileCount;
extern int PageCount;
extern int PageEntries[MaxPages + 1];

extern std::string ListingPath; // ends in "\"
extern std::string ListingMask;
extern int CurrentPage;
extern int CurrentItem;
extern bool AnyMarked;

// Marked entries in table order, filled by the eraser.
extern int EraseList[MaxFileEntries + 1];
extern int EraseCount;

// Empties the table (freeing the entries) and clears pages, marks and the erase list.
void ClearFileTable();
// Reads the directory `pattern` (path and mask) into the table: at most 450
// entries in the order the search gives them, "." skipped, each stored only
// while the free memory stays at 68 bytes or more. Directories get " <NAME>"
// (the blank sorts them first; SortFileTable removes it), files the padded name.
// Returns the number stored.
int LoadFileTable(const std::string& pattern);
// Sorts entries 1..FileCount by text in CP437 byte order, then drops the blank
// in front of the directories.
void SortFileTable();
// Splits FileCount entries into pages of 75 (the last holds the rest).
void CountPages();

// The table number of (page, item), and the entry the bar is on.
int EntryNumber(int page, int item);
FileEntry& CurrentEntry();

// Entry kinds, by text.
bool IsDirectoryEntry(const FileEntry& entry);
bool IsErasedEntry(const FileEntry& entry);
// The entry's name without the padding blanks ("A.TXT", "<SUB>", "*A.TXT").
std::string EntryName(const FileEntry& entry);
// True when some entry of the table is marked.
bool TableHasMarks();
