// The menu library file. The file starts with the line
// "SKELVANE MENU LIBRARY 1"; each entry is a line "ENTRY <name> <length>"
// followed by <length> bytes of the menu's definition and a line end. A
// definition is a run of words and numbers separated by blanks; every text is
// written as its length, ":" and its bytes, so labels may hold any byte.
#include "platform/dos/Dos.h"
#include "ui/Menus.h"
#include "ui/TextUtil.h"
#include <vector>

// Turns menus into counted text and back, and keeps the results as named entries in one file.
// Saving reads all entries with ReadLibrary, swaps or appends one definition and writes the whole
// file anew. Loading reads the same way, takes the first entry of that name and lets
// BuildFromDefinition create the menu through the menu functions. MenuDefinition and
// BuildFromDefinition must agree on the order of the fields, since the numbers carry no labels.
// Both the file and the definitions are parsed through Reader, whose Bad flag collects failures.
static const char* const LibraryHeader = "SKELVANE MENU LIBRARY 1";
// Far more than the menus of any program take; a larger file is no library
// (a huge or sparse file is refused before anything is read into memory).
constexpr long LargestLibrary = 16L << 20;

struct LibraryEntry {
    std::string Name;
    // Kept as raw bytes, so saving one menu writes the other entries back without parsing them.
    std::string Body;
};

// ---- Writing a definition ------------------------------------------------------

static void PutNumber(std::string& out, long n) {
    out += " " + std::to_string(n);
}
// "Open" becomes " 4:Open" and an empty text " 0:". The length tells the reader where the text
// ends, so blanks, colons and line ends inside it do no harm.
static void PutText(std::string& out, const std::string& text) {
    out += " " + std::to_string(text.size()) + ":" + text;
}

// A field added or moved here needs the same change in BuildFromDefinition, or every later number
// is read into the wrong place. Frames and items are counted from 1.
static std::string MenuDefinition(const MenuRecord& m) {
    std::string out = "MENU";
    const MenuColors& c = m.Colors;
    for (uint8_t v : {c.Frame, c.Title, c.Body, c.Select, c.Pick, c.Help, c.BarFill, c.HelpFill})
        PutNumber(out, v);
    PutNumber(out, m.HelpRow);
    // The count comes first because the list has no end mark, and the frame count that follows it
    // is a plain number too.
    PutNumber(out, static_cast<long>(m.SelectScans.count()));
    for (int s = 0; s < 256; s++)
        if (m.SelectScans.test(s)) PutNumber(out, s);
    PutNumber(out, m.FrameCount);
    out += "\r\n";
    for (int f = 1; f <= m.FrameCount; f++) {
        const MenuFrame& fr = m.Frames[f];
        out += "FRAME";
        for (long v :
             {long(fr.Parent), long(fr.ParentItem), long(fr.Left), long(fr.Top), long(fr.Kind),
              long(fr.Framed), long(fr.Chars.UpperLeft), long(fr.Chars.UpperRight),
              long(fr.Chars.LowerLeft), long(fr.Chars.LowerRight), long(fr.Chars.Horizontal),
              long(fr.Chars.Vertical)})
            PutNumber(out, v);
        PutText(out, fr.Title);
        PutNumber(out, fr.ItemCount);
        out += "\r\n";
        for (int i = 1; i <= fr.ItemCount; i++) {
            const MenuItem& it = fr.Items[i];
            out += "ITEM";
            PutNumber(out, it.Pos);
            PutNumber(out, it.HotIndex);
            PutNumber(out, it.Code);
            PutText(out, it.Text);
            PutText(out, it.Help);
            out += "\r\n";
        }
    }
    return out;
}

// ---- Reading a definition ------------------------------------------------------

struct Reader {
    const std::string& Text;
    size_t At;
    // Once set, it stays set. A caller can therefore read several fields in a row and test once,
    // before it uses them.
    bool Bad;
};

static void SkipBlanks(Reader& r) {
    while (r.At < r.Text.size() &&
           (r.Text[r.At] == ' ' || r.Text[r.At] == '\r' || r.Text[r.At] == '\n'))
        r.At++;
}

// Stops at a colon as well as at a blank, so that in "4:Open" GetNumber gets "4" and GetText finds
// the colon at At. An empty word, as at the end of the text, sets Bad.
static std::string GetWord(Reader& r) {
    SkipBlanks(r);
    size_t start = r.At;
    while (r.At < r.Text.size() && r.Text[r.At] != ' ' && r.Text[r.At] != '\r' &&
           r.Text[r.At] != '\n' && r.Text[r.At] != ':')
        r.At++;
    if (r.At == start) r.Bad = true;
    return r.Text.substr(start, r.At - start);
}

static long GetNumber(Reader& r) {
    long n = 0;
    if (!TextToLong(GetWord(r), n)) r.Bad = true;
    return n;
}

static std::string GetText(Reader& r) {
    long n = GetNumber(r);
    // The tests run in this order for a reason: At must lie inside the text before its byte is
    // read, and n must not be negative before it is converted to an unsigned size. For "4:Open",
    // At is on the colon and 4 bytes must remain behind it.
    if (r.Bad || r.At >= r.Text.size() || r.Text[r.At] != ':' || n < 0 ||
        static_cast<size_t>(n) > r.Text.size() - r.At - 1) {
        r.Bad = true;
        return "";
    }
    std::string t = r.Text.substr(r.At + 1, n);
    r.At += 1 + n;
    return t;
}

static bool Expect(Reader& r, const char* word) {
    if (GetWord(r) != word) r.Bad = true;
    return !r.Bad;
}

// Everything up to the frame count is read before NewMenu is called, so a definition that fails
// there leaves no menu to dispose of. From then on a failure sets Bad and leaves the loops, and
// the menu is disposed of at the end.
static MenuHandle BuildFromDefinition(const std::string& body) {
    Reader r{body, 0, false};
    if (!Expect(r, "MENU")) return 0;
    long v[8];
    for (long& x : v)
        x = GetNumber(r);
    MenuColors colors{uint8_t(v[0]), uint8_t(v[1]), uint8_t(v[2]), uint8_t(v[3]),
                      uint8_t(v[4]), uint8_t(v[5]), uint8_t(v[6]), uint8_t(v[7])};
    long helpRow = GetNumber(r);
    long scans = GetNumber(r);
    std::vector<long> scanList;
    for (long i = 0; i < scans && !r.Bad && i < 256; i++)
        scanList.push_back(GetNumber(r));
    long frames = GetNumber(r);
    if (r.Bad || frames < 0 || frames > MaxMenuFrames) return 0;
    MenuHandle menu = NewMenu(colors);
    if (!menu) return 0;
    // A help row outside 1..25 is replaced by 25; it does not make the definition bad.
    Menus[menu].HelpRow = (helpRow >= 1 && helpRow <= 25) ? int(helpRow) : 25;
    for (long s : scanList)
        AddMenuSelectKey(menu, static_cast<uint8_t>(s));
    for (long f = 1; f <= frames && !r.Bad; f++) {
        if (!Expect(r, "FRAME")) break;
        long n[12];
        for (long& x : n)
            x = GetNumber(r);
        std::string title = GetText(r);
        long items = GetNumber(r);
        if (r.Bad) break;
        int got = AddMenuFrame(menu, int(n[0]), int(n[1]), int(n[2]), int(n[3]),
                               n[4] ? MenuList : MenuBar, n[5] != 0, title);
        // Frames are stored without a number of their own, so the number handed back must equal
        // the frame's place in the file. Any other result makes the definition bad.
        if (got != f) {
            r.Bad = true;
            break;
        }
        // AddMenuFrame does not take the border characters, so the stored ones are put into the
        // frame after it exists.
        Menus[menu].Frames[got].Chars = FrameChars{uint8_t(n[6]), uint8_t(n[7]),  uint8_t(n[8]),
                                                   uint8_t(n[9]), uint8_t(n[10]), uint8_t(n[11])};
        for (long i = 1; i <= items && !r.Bad; i++) {
            if (!Expect(r, "ITEM")) break;
            long pos = GetNumber(r), hot = GetNumber(r), code = GetNumber(r);
            std::string text = GetText(r);
            std::string help = GetText(r);
            if (!r.Bad && !AddMenuItem(menu, got, text, int(pos), int(hot), code, help))
                r.Bad = true;
        }
    }
    if (r.Bad) DisposeMenu(menu);
    return menu;
}

// ---- The library file ------------------------------------------------------------

// Reads the whole file. DosFileNotFound when absent; DosReadFault when it is
// not a library.
static int ReadLibrary(const std::string& name, std::vector<LibraryEntry>& entries) {
    entries.clear();
    DosFile file;
    int err = DosOpen(name, DosForReading, file);
    if (err) return err;
    long size = 0;
    err = DosFileSize(file, size);
    std::string header = std::string(LibraryHeader) + "\r\n";
    std::string data(header.size(), '\0');
    int got = 0;
    if (!err) err = DosRead(file, data.data(), static_cast<int>(data.size()), got);
    // Only the header has been read so far. A file that is too short, starts differently or
    // exceeds 16,777,216 bytes is refused before the buffer grows to the file's size.
    if (!err && (got != static_cast<int>(header.size()) || data != header || size > LargestLibrary))
        err = DosReadFault;
    if (!err) {
        data.resize(static_cast<size_t>(size));
        int rest = 0;
        err = DosRead(file, data.data() + got, static_cast<int>(size) - got, rest);
        // Cuts the buffer to the bytes that really arrived, so that a short read leaves no zero
        // bytes to be parsed as entries.
        data.resize(static_cast<size_t>(got + rest));
    }
    DosClose(file);
    if (err) return err;
    Reader r{data, header.size(), false};
    for (;;) {
        SkipBlanks(r);
        if (r.At >= data.size()) break;
        if (!Expect(r, "ENTRY")) return DosReadFault;
        LibraryEntry e;
        e.Name = GetWord(r);
        long length = GetNumber(r);
        // The line end is compared first: once it matches, at least 2 bytes follow At and the
        // subtraction cannot wrap below zero. The length must then fit into what is left.
        if (r.Bad || r.Text.compare(r.At, 2, "\r\n") != 0 || length < 0 ||
            static_cast<size_t>(length) > data.size() - r.At - 2)
            return DosReadFault;
        e.Body = data.substr(r.At + 2, length);
        // Jumps over the body by its length, so words such as ENTRY inside a label are never taken
        // for a new entry. The line end behind the body is skipped as blanks in the next round.
        r.At += 2 + length;
        entries.push_back(e);
    }
    return DosOk;
}

int SaveMenuLibrary(MenuHandle menu, const std::string& libraryName, const std::string& entryName) {
    if (menu < 1 || menu > MaxMenus || !Menus[menu].InUse) return DosFileNotFound;
    std::string name = UpperCase(Trim(entryName));
    // A blank, colon or line end would cut the name short when GetWord reads it back, and the rest
    // would be taken for the length.
    if (name.empty() || name.find_first_of(" :\r\n") != std::string::npos) return DosAccessDenied;
    std::vector<LibraryEntry> entries;
    int err = ReadLibrary(libraryName, entries);
    // A library that does not exist yet counts as empty and is created below. Any other error ends
    // the save, so a file that is not a library is not overwritten.
    if (err == DosFileNotFound)
        entries.clear();
    else if (err)
        return err;
    std::string body = MenuDefinition(Menus[menu]);
    bool replaced = false;
    for (LibraryEntry& e : entries)
        if (e.Name == name) {
            e.Body = body;
            replaced = true;
        }
    if (!replaced) entries.push_back(LibraryEntry{name, body});

    std::string data = std::string(LibraryHeader) + "\r\n";
    for (const LibraryEntry& e : entries)
        data += "ENTRY " + e.Name + " " + std::to_string(e.Body.size()) + "\r\n" + e.Body + "\r\n";
    // Replaced whole or not at all: a full disk leaves the old library.
    DosReplacement file;
    err = DosReplaceBegin(libraryName, file);
    if (err) return err;
    int written = 0;
    err = DosWrite(file.File, data.data(), static_cast<int>(data.size()), written);
    // DOS can report a full disk as a short count without an error code, so the count is compared
    // too.
    if (!err && written != static_cast<int>(data.size())) err = DosWriteFault;
    if (err) {
        DosReplaceCancel(file);
        return err;
    }
    return DosReplaceFinish(file);
}

int LoadMenuLibrary(const std::string& libraryName, const std::string& entryName,
                    MenuHandle& menu) {
    // The handle is nonzero only when DosOk is returned; a caller need not clear it first.
    menu = 0;
    std::vector<LibraryEntry> entries;
    int err = ReadLibrary(libraryName, entries);
    if (err) return err;
    // Names are trimmed and upper-cased here just as in saving, so " main " finds the entry MAIN.
    std::string name = UpperCase(Trim(entryName));
    for (const LibraryEntry& e : entries)
        if (e.Name == name) {
            menu = BuildFromDefinition(e.Body);
            return menu ? DosOk : DosReadFault;
        }
    return DosFileNotFound;
}
