// The editor's file work: the full form of a file name, loading a file into
// the buffer, and saving it with a backup copy. Saving never loses the old
// text: the backup keeps the old file, made first, and the new text
// replaces the file's content through the DOS layer's replace routine, so
// the file keeps its host name, permissions, owner and link, and a failed
// save leaves it as it was. When no backup can be made the file is left alone.
#include "platform/cp437/Cp437.h"
#include "platform/dos/Dos.h"
#include "texteditor/EditorInternal.h"
#include <cstring>
#include <vector>

static bool CutsName(unsigned char c) {
    return c < 32 || c == 127 || c == ' ' || c == '"' || std::strchr("+,;<=>[]|", c) != nullptr;
}

std::string EditorMakeFullName(const std::string& name, const std::string& defaultExtension) {
    size_t cut = 0;
    while (cut < name.size() && !CutsName(static_cast<unsigned char>(name[cut])))
        cut++;
    // "/" separates directories as "\\" does, as everywhere in the DOS layer.
    std::string rest = name.substr(0, cut);
    for (char& c : rest)
        if (c == '/') c = '\\';
    char drive = DosCurrentDrive();
    if (rest.size() >= 2 && rest[1] == ':') {
        drive = static_cast<char>(Cp437Upper(static_cast<uint8_t>(rest[0])));
        rest = rest.substr(2);
    }
    std::string full;
    if (!rest.empty() && rest[0] == '\\') {
        full = std::string(1, drive) + ":" + rest;
    } else {
        std::string dir = DosCurrentDirectory(drive);
        if (dir.empty()) dir = std::string(1, drive) + ":\\";
        if (dir.back() != '\\') dir += '\\';
        full = dir + rest;
    }
    size_t lastPart = full.find_last_of("\\:");
    std::string leaf = full.substr(lastPart == std::string::npos ? 0 : lastPart + 1);
    if (!defaultExtension.empty() && !leaf.empty() && leaf.find('.') == std::string::npos)
        full += "." + defaultExtension;
    full = Cp437UpperText(full);
    if (full.size() > 255) full.resize(255);
    return full;
}

std::string EditorBackupName(const std::string& fullName) {
    size_t lastPart = fullName.find_last_of("\\:");
    size_t leafStart = lastPart == std::string::npos ? 0 : lastPart + 1;
    size_t dot = fullName.rfind('.');
    if (dot != std::string::npos && dot >= leafStart) return fullName.substr(0, dot + 1) + "BAK";
    return fullName + ".BAK";
}

// Where a text of these bytes ends: before the first Ctrl-Z within the last
// 512 bytes, else at the end.
static int TextEnd(const uint8_t* bytes, int n) {
    int from = n > 512 ? n - 512 : 0;
    const void* z = std::memchr(bytes + from, CtrlZ, n - from);
    return z ? static_cast<int>(static_cast<const uint8_t*>(z) - bytes) : n;
}

int EdReadFileBytes(const std::string& fullName, uint8_t* buf, int room, int& length) {
    length = 0;
    DosFile file;
    if (DosOpen(fullName, DosForReading, file) != DosOk) return 1;
    long size = 0;
    if (DosFileSize(file, size) != DosOk) {
        DosClose(file);
        return 3;
    }
    // The room is checked against the text the Ctrl-Z rule keeps, so a text
    // that filled the room is loaded again with the Ctrl-Z its save added.
    // Only the last 512 bytes can be cut, so a larger file cannot fit.
    if (size > room + 512L) {
        DosClose(file);
        return 2;
    }
    std::vector<uint8_t> spill;
    uint8_t* into = buf;
    if (size > room) {
        spill.resize(static_cast<size_t>(size));
        into = spill.data();
    }
    int got = 0; // DosRead reads on until it has them all or the file ends
    int error = DosRead(file, into, static_cast<int>(size), got);
    DosClose(file);
    if (error != DosOk) return 3;
    int kept = TextEnd(into, got);
    if (kept > room) return 2;
    if (into != buf) std::memcpy(buf, into, static_cast<size_t>(kept));
    length = kept;
    return 0;
}

int EditorLoad(TextEditor& ed, const std::string& fileName) {
    ed.FullName = EditorMakeFullName(fileName, ed.DefaultExtension);
    ed.Length = ed.Cursor = ed.BlockStart = ed.BlockEnd = ed.TopLine = 0;
    ed.LeftColumn = 0;
    ed.Modified = false;
    if (!ed.Text) return EditorLoadCannotOpen;
    int length = 0;
    int result = EdReadFileBytes(ed.FullName, ed.Text, ed.Room, length);
    if (result == 0) ed.Length = static_cast<uint16_t>(length);
    return result;
}

// Writes the text and its end mark as the file's new content.
static int WriteReplacing(TextEditor& ed, const std::string& name) {
    static const uint8_t End = CtrlZ;
    DosReplacement file;
    if (DosReplaceBegin(name, file) != DosOk) return EditorSaveCannotCreate;
    int written = 0;
    int error = DosWrite(file.File, ed.Text, ed.Length, written);
    if (error == DosOk && written == ed.Length) {
        int one = 0;
        error = DosWrite(file.File, &End, 1, one);
        written += one;
    }
    if (error != DosOk || written != ed.Length + 1) {
        DosReplaceCancel(file);
        return EditorSaveWriteError;
    }
    error = DosReplaceFinish(file);
    if (error == DosWriteFault) return EditorSaveWriteError; // the flush found the disk full
    return error == DosOk ? EditorSaveOk : EditorSaveCannotClose;
}

int EditorSave(TextEditor& ed, bool makeBackup) {
    if (!ed.Text) return EditorSaveCannotCreate;
    // The backup name of a .BAK file is its own name: it is saved without one.
    std::string backup = EditorBackupName(ed.FullName);
    if (makeBackup && backup != ed.FullName && DosFileExists(ed.FullName) &&
        DosKeepBackup(ed.FullName, backup) != DosOk)
        return EditorSaveCannotCreate;
    int result = WriteReplacing(ed, ed.FullName);
    if (result == EditorSaveOk) ed.Modified = false;
    return result;
}
