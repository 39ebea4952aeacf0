// The editor's file work: the full form of a file name, loading a file into
// the buffer, and saving it with a backup copy. Saving never loses the old
// text: the backup keeps the old file, made first, and the new text
// replaces the file's content through the DOS layer's replace routine, so
// the file keeps its host name, permissions, owner and links, and a failed
// save leaves it as it was. When no backup can be made the file is left alone.
#include "platform/cp437/Cp437.h"
#include "platform/cp437/TextCoding.h"
#include "platform/dos/Dos.h"
#include "texteditor/EditorInternal.h"
#include <algorithm>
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

// The last bytes of a file in which a Ctrl-Z ends the text.
static constexpr int EndMarkReach = 512;

// Where a text of these bytes ends: before the first Ctrl-Z within the last
// EndMarkReach bytes, else at the end.
static int TextEnd(const uint8_t* bytes, int n) {
    int from = n > EndMarkReach ? n - EndMarkReach : 0;
    const void* z = std::memchr(bytes + from, CtrlZ, n - from);
    return z ? static_cast<int>(static_cast<const uint8_t*>(z) - bytes) : n;
}

// The most a UTF-8 file's bytes may take: every character of the room in
// four bytes, a byte-order mark and the EndMarkReach bytes the Ctrl-Z rule
// may cut.
static long LargestUtf8File(int room) {
    return 4L * room + 3 + EndMarkReach;
}

// Reads a file as text: its bytes up to the Ctrl-Z rule, a UTF-8 file
// converted to CP437 with coding saying how. EditorLoad's codes:
// EditorLoadOk, EditorLoadCannotOpen, EditorLoadTooLarge (larger than the
// room), EditorLoadReadError.
static int ReadText(const std::string& fullName, int room, std::string& text,
                    EditorCoding& coding) {
    text.clear();
    coding = EditorCoding();
    DosFile file;
    if (DosOpen(fullName, DosForReading, file) != DosOk) return EditorLoadCannotOpen;
    long size = 0;
    if (DosFileSize(file, size) != DosOk) {
        DosClose(file);
        return EditorLoadReadError;
    }
    // Only the last EndMarkReach bytes can be cut, so a larger file cannot fit.
    if (size > LargestUtf8File(room)) {
        DosClose(file);
        return EditorLoadTooLarge;
    }
    std::string bytes(static_cast<size_t>(size), '\0');
    int got = 0; // DosRead reads on until it has them all or the file ends
    int error = DosRead(file, bytes.data(), static_cast<int>(size), got);
    DosClose(file);
    if (error != DosOk) return EditorLoadReadError;
    bytes.resize(static_cast<size_t>(got));
    if (!TextIsUtf8(bytes)) {
        // The room is checked against the text the Ctrl-Z rule keeps, so a
        // text that filled the room is loaded again with the Ctrl-Z its save added.
        int kept = TextEnd(reinterpret_cast<const uint8_t*>(bytes.data()), got);
        if (kept > room) return EditorLoadTooLarge;
        text = bytes.substr(0, static_cast<size_t>(kept));
        return EditorLoadOk;
    }
    coding.Utf8 = true;
    coding.ByteOrderMark = bytes.compare(0, 3, Utf8ByteOrderMark) == 0;
    if (coding.ByteOrderMark) bytes.erase(0, 3);
    int kept =
        TextEnd(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
    coding.EndMark = kept < static_cast<int>(bytes.size());
    bytes.resize(static_cast<size_t>(kept));
    EdDecodeUtf8(coding, bytes, text);
    if (static_cast<int>(text.size()) > room) {
        text.clear();
        coding = EditorCoding();
        return EditorLoadTooLarge;
    }
    return EditorLoadOk;
}

int EdReadFileBytes(const std::string& fullName, uint8_t* buf, int room, int& length) {
    std::string text;
    EditorCoding coding;
    length = 0;
    int result = ReadText(fullName, room, text, coding);
    if (result != EditorLoadOk) return result;
    std::copy(text.begin(), text.end(), buf);
    length = static_cast<int>(text.size());
    return EditorLoadOk;
}

int EditorLoad(TextEditor& ed, const std::string& fileName) {
    ed.FullName = EditorMakeFullName(fileName, ed.DefaultExtension);
    ed.Length = ed.Cursor = ed.BlockStart = ed.BlockEnd = ed.TopLine = 0;
    ed.LeftColumn = 0;
    ed.Modified = false;
    ed.Coding = EditorCoding();
    if (!ed.Text) return EditorLoadCannotOpen;
    std::string text;
    int result = ReadText(ed.FullName, ed.Room, text, ed.Coding);
    if (result != EditorLoadOk) return result;
    std::copy(text.begin(), text.end(), ed.Text);
    ed.Length = static_cast<uint16_t>(text.size());
    return EditorLoadOk;
}

// The file's new content: the text and one Ctrl-Z, or for a UTF-8 file the
// text in UTF-8 between the file's own byte-order mark and end mark.
static std::string SavedBytes(const TextEditor& ed, int& replaced) {
    replaced = 0;
    if (!ed.Coding.Utf8) {
        std::string bytes(reinterpret_cast<const char*>(ed.Text), ed.Length);
        return bytes + static_cast<char>(CtrlZ);
    }
    std::string body = EdEncodeText(ed.Coding, ed.Text, ed.Length, replaced);
    std::string bytes = ed.Coding.ByteOrderMark ? Utf8ByteOrderMark : "";
    bytes += body;
    if (ed.Coding.EndMark) bytes += static_cast<char>(CtrlZ);
    return bytes;
}

int EditorReplacedOnSave(const TextEditor& ed) {
    int replaced = 0;
    if (ed.Text && ed.Coding.Utf8) SavedBytes(ed, replaced);
    return replaced;
}

// Writes the file's new content in place of the old, keeping the old file
// under the backup name first when one is given. The backup comes after the
// replacement has begun, which knows whether the file is written in place (a
// hard link, another owner, a closed folder), so that the backup is then a
// copy and not a second name of the file being overwritten.
static int WriteReplacing(const std::string& bytes, const std::string& name,
                          const std::string& backup) {
    // A backup that is a second name of the file itself (a save that failed
    // after making it) is not a hard link to keep: that name goes, the file
    // keeps the text, and the backup is made again below.
    if (!backup.empty()) {
        DosFileStamp saved = DosStampOf(name), old = DosStampOf(backup);
        if (saved.Exists && old.Exists && saved.Device == old.Device && saved.Inode == old.Inode &&
            DosErase(backup) != DosOk)
            return EditorSaveCannotCreate;
    }
    DosReplacement file;
    if (DosReplaceBegin(name, file) != DosOk) return EditorSaveCannotCreate;
    if (!backup.empty() && DosKeepBackup(name, backup) != DosOk) {
        DosReplaceCancel(file);
        return EditorSaveCannotCreate;
    }
    int written = 0;
    int length = static_cast<int>(bytes.size());
    int error = DosWrite(file.File, bytes.data(), length, written);
    if (error != DosOk || written != length) {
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
    bool keep = makeBackup && backup != ed.FullName && DosFileExists(ed.FullName);
    int replaced = 0;
    std::string bytes = SavedBytes(ed, replaced);
    int result = WriteReplacing(bytes, ed.FullName, keep ? backup : "");
    if (result != EditorSaveOk) return result;
    ed.Modified = false;
    if (ed.Coding.Utf8) {
        // What the file now holds is what the next save compares with.
        size_t from = ed.Coding.ByteOrderMark ? 3 : 0;
        size_t to = bytes.size() - (ed.Coding.EndMark ? 1 : 0);
        std::string shown;
        EdDecodeUtf8(ed.Coding, bytes.substr(from, to - from), shown);
    }
    return result;
}
