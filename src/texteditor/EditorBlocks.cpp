// The Ctrl-K commands: marking, hiding, copying, moving and deleting the
// block, place markers, reading a file into the text, writing the block to a
// file and printing it on LPT1. A block is usable when it is not hidden and
// its start is below its end; the commands that need one do nothing without.
#include "platform/dos/Dos.h"
#include "platform/print/Printer.h"
#include "texteditor/EditorInternal.h"
#include <vector>

static void SetBlock(TextEditor& ed, int start, int end) {
    ed.BlockStart = static_cast<uint16_t>(start);
    ed.BlockEnd = static_cast<uint16_t>(end);
    ed.BlockHidden = false;
}

// The block just put in joins its first and last lines to the text around
// it; either may have grown past the line length.
static void CutJoinedLines(TextEditor& ed) {
    EdCutLongLine(ed, ed.BlockEnd);
    EdCutLongLine(ed, ed.BlockStart);
}

static void CopyBlock(TextEditor& ed) {
    if (!EdBlockUsable(ed)) return;
    int n = ed.BlockEnd - ed.BlockStart;
    std::vector<uint8_t> bytes(ed.Text + ed.BlockStart, ed.Text + ed.BlockEnd);
    int at = ed.Cursor;
    if (!EdInsert(ed, at, bytes.data(), n)) return;
    SetBlock(ed, at, at + n);
    ed.Cursor = static_cast<uint16_t>(at);
    CutJoinedLines(ed);
}

static void MoveBlock(TextEditor& ed) {
    if (!EdBlockUsable(ed)) return;
    if (ed.Cursor >= ed.BlockStart && ed.Cursor <= ed.BlockEnd) return; // already there
    int n = ed.BlockEnd - ed.BlockStart;
    std::vector<uint8_t> bytes(ed.Text + ed.BlockStart, ed.Text + ed.BlockEnd);
    EdDeleteRaw(ed, ed.BlockStart, n); // moves the cursor back when it was after the block
    EdCutLongLine(ed, ed.BlockStart);  // the lines around the old place are joined
    int at = ed.Cursor;
    EdInsertRaw(ed, at, bytes.data(), n);
    SetBlock(ed, at, at + n);
    ed.Cursor = static_cast<uint16_t>(at);
    CutJoinedLines(ed);
}

static void DeleteBlock(TextEditor& ed) {
    if (!EdBlockUsable(ed)) return;
    int start = ed.BlockStart;
    EdDeleteRaw(ed, start, ed.BlockEnd - start);
    ed.BlockStart = ed.BlockEnd = static_cast<uint16_t>(start);
    EdCutLongLine(ed, start);
}

// The word at the cursor (or the next one on the line) becomes the block.
static void MarkWord(TextEditor& ed) {
    int p = ed.Cursor;
    int end = EdLineEnd(ed, p);
    if (!(p < end && EdIsWordChar(ed.Text[p])) && !(p > 0 && EdIsWordChar(ed.Text[p - 1]))) {
        while (p < end && !EdIsWordChar(ed.Text[p]))
            p++;
        if (p == end) return;
    }
    int start = p;
    int lineStart = EdLineStart(ed, p);
    while (start > lineStart && EdIsWordChar(ed.Text[start - 1]))
        start--;
    int stop = p;
    while (stop < end && EdIsWordChar(ed.Text[stop]))
        stop++;
    SetBlock(ed, start, stop);
}

static bool AskBlockFile(TextEditor& ed, const char* prompt, std::string& fullName) {
    std::string name = ed.BlockFileName;
    int answer = EdPrompt(ed, prompt, name);
    if (answer < 0) EdInterrupted(ed);
    if (answer <= 0) return false;
    size_t first = name.find_first_not_of(' ');
    if (first == std::string::npos) return false;
    name = DosTypedName(name.substr(first));
    ed.BlockFileName = name;
    fullName = EditorMakeFullName(name, ed.DefaultExtension);
    return true;
}

static void ReadBlock(TextEditor& ed) {
    std::string name;
    if (!AskBlockFile(ed, "Read block from file", name)) return;
    std::vector<uint8_t> bytes(EditorTextRoom);
    int length = 0;
    int result = EdReadFileBytes(name, bytes.data(), EditorTextRoom, length);
    if (result == EditorLoadCannotOpen) return EdError(ed, "File " + name + " not found");
    if (result == EditorLoadReadError) return EdError(ed, "Error reading file " + name);
    if (result == EditorLoadTooLarge) return EdError(ed, "ERROR: Out of space");
    int at = ed.Cursor;
    if (length == 0 || !EdInsert(ed, at, bytes.data(), length)) return;
    SetBlock(ed, at, at + length);
    ed.Cursor = static_cast<uint16_t>(at);
    CutJoinedLines(ed);
}

static void WriteBlock(TextEditor& ed) {
    if (!EdBlockUsable(ed)) return;
    std::string name;
    if (!AskBlockFile(ed, "Write block to file", name)) return;
    DosDirEntry entry;
    bool old = DosGetEntry(name, entry) == DosOk;
    if (old && !EdAskYesNo(ed, "Overwrite old " + name)) return;
    // An old file is replaced whole or not at all (a full disk leaves it as it was).
    DosReplacement replacement;
    DosFile file = -1;
    int error = old ? DosReplaceBegin(name, replacement) : DosCreate(name, file);
    if (error != DosOk) return EdError(ed, "Unable to create " + name);
    if (old) file = replacement.File;
    // In the coding of the file being edited: UTF-8 when it is UTF-8.
    std::string bytes(reinterpret_cast<const char*>(ed.Text + ed.BlockStart),
                      static_cast<size_t>(ed.BlockEnd - ed.BlockStart));
    if (ed.Coding.Utf8)
        bytes = EdEncodeShown(ed.Coding, ed.Text + ed.BlockStart, ed.BlockEnd - ed.BlockStart);
    int n = static_cast<int>(bytes.size());
    int written = 0;
    error = DosWrite(file, bytes.data(), n, written);
    bool whole = error == DosOk && written == n;
    int closeError = DosOk;
    if (!old)
        closeError = DosClose(file);
    else if (whole)
        closeError = DosReplaceFinish(replacement);
    else
        DosReplaceCancel(replacement);
    if (!whole || closeError != DosOk) EdError(ed, "Disk full");
}

// Selected (bit 4), and neither out of paper, I/O error nor time-out.
static bool PrinterFine(uint8_t status) {
    return (status & 0x10) != 0 && (status & 0x29) == 0;
}

// On a print queue the bytes are gathered and go as one job when the block
// ends, or when printing is interrupted (what was printed so far).
static void PrintBlock(TextEditor& ed) {
    if (!EdBlockUsable(ed)) return;
    EdShowNotice(ed, "Printing");
    if (!PrinterFine(PrinterStatus(0))) return EdError(ed, "Printer not ready");
    bool fine = true, interrupted = false;
    for (int p = ed.BlockStart; p < ed.BlockEnd && fine && !interrupted; p++) {
        if ((p - ed.BlockStart) % 64 == 0 && EdKeyWaiting()) {
            DosKey key = EdNextKey();
            if (EdIsKey(key, 21)) {
                interrupted = true;
                break;
            }
            EdUnreadKeys(&key, 1);
        }
        fine = PrinterFine(PrinterPrintByte(0, ed.Text[p]));
    }
    std::string reason;
    if (PrinterEndJob(0, reason) != 0) fine = false;
    if (interrupted) return EdInterrupted(ed);
    if (!fine) EdError(ed, "Printer not ready");
}

void EdCtrlK(TextEditor& ed, DosKey second) {
    DosKey key = EdControlOf(second);
    uint8_t c = key.Char;
    if (c >= '0' && c <= '9') {
        ed.Markers[c - '0'] = ed.Cursor;
        ed.MarkerSet[c - '0'] = true;
        return;
    }
    switch (c) {
    case 2: SetBlock(ed, ed.Cursor, ed.BlockEnd); break;    // B
    case 11: SetBlock(ed, ed.BlockStart, ed.Cursor); break; // K
    case 8: ed.BlockHidden = !ed.BlockHidden; break;        // H
    case 3: CopyBlock(ed); break;                           // C
    case 22: MoveBlock(ed); break;                          // V
    case 25: DeleteBlock(ed); break;                        // Y
    case 20: MarkWord(ed); break;                           // T
    case 18: ReadBlock(ed); break;                          // R
    case 23: WriteBlock(ed); break;                         // W
    case 16: PrintBlock(ed); break;                         // P
    default: break;
    }
}
