// The component's life cycle and its run loop: set-up and release of the
// buffer, the start of a text, and EditorRun, which draws the window, reads
// key sequences (exit keys first) and hands the rest to the commands. The
// state record is changed in place by every command, so it is up to date
// whenever a run ends, however it ends.
#include "platform/dos/Dos.h"
#include "texteditor/EditorInternal.h"
#include <new>

int EditorInit(TextEditor& ed, long bufferSize, int left, int top, int right, int bottom,
               bool snowCheck, uint8_t options, const std::string& defaultExtension,
               const uint8_t* exitKeys) {
    EditorRelease(ed);
    ed = TextEditor{};
    if (bufferSize <= EditorWorkSpace || DosLargestFreeBlock() < bufferSize)
        return EditorInitNoMemory;
    ed.Text = new (std::nothrow) uint8_t[bufferSize];
    if (!ed.Text) return EditorInitNoMemory;
    ed.BufferSize = bufferSize;
    long room = bufferSize - EditorWorkSpace;
    ed.Room = room > 65535 ? 65535 : static_cast<int>(room);
    ed.Left = left;
    ed.Top = top;
    ed.Right = right;
    ed.Bottom = bottom;
    ed.SnowCheck = snowCheck;
    ed.Insert = (options & EditorOptInsert) != 0;
    ed.AutoIndent = (options & EditorOptIndent) != 0;
    ed.DefaultExtension = defaultExtension;
    // Whole entries only, so the kept table always ends with a count of 0.
    int pos = 0;
    while (exitKeys && exitKeys[pos] != 0 && pos + 1 + exitKeys[pos] < EditorExitKeysSize) {
        int count = exitKeys[pos];
        for (int i = 0; i <= count; i++)
            ed.ExitKeys[pos + i] = exitKeys[pos + i];
        pos += 1 + count;
    }
    ed.ExitKeys[pos] = 0;
    EditorColours = EditorColoursFor(EditorVideoMode);
    return EditorInitOk;
}

void EditorStart(TextEditor& ed) {
    ed.Cursor = 0;
    ed.BlockStart = ed.BlockEnd = 0;
    ed.BlockHidden = false;
    for (int i = 0; i < EditorMarkerCount; i++) {
        ed.Markers[i] = 0;
        ed.MarkerSet[i] = false;
    }
    ed.TopLine = 0;
    ed.LeftColumn = 0;
    ed.WantedColumn = -1;
}

void EditorRelease(TextEditor& ed) {
    delete[] ed.Text;
    ed.Text = nullptr;
    ed.BufferSize = 0;
    ed.Room = 0;
    ed.Length = ed.Cursor = ed.BlockStart = ed.BlockEnd = ed.TopLine = 0;
}

bool EditorModified(const TextEditor& ed) {
    return ed.Modified;
}

std::string EditorFullName(const TextEditor& ed) {
    return ed.FullName;
}

int EditorRun(TextEditor& ed, const std::string& startKeys) {
    if (!ed.Text) return EditorExitSave;
    EdClearPendingKeys();
    EdQueueStartKeys(startKeys);
    if (ed.BlockStart > ed.Length) ed.BlockStart = ed.Length;
    if (ed.BlockEnd > ed.Length) ed.BlockEnd = ed.Length;
    constexpr int MaxKeys = 8;
    for (;;) {
        EdDraw(ed);
        DosKey keys[MaxKeys];
        int count = 0;
        int code = EdReadSequence(ed, keys, count, MaxKeys);
        if (code >= 0) {
            EdDrawStatus(ed);
            return code;
        }
        DosKey first = keys[0];
        if (EdIsKey(first, 11) || EdIsKey(first, 17)) {
            DosKey second = count >= 2 ? keys[1] : EdNextKey();
            if (count > 2) EdUnreadKeys(keys + 2, count - 2);
            if (EdIsKey(first, 11) && EdControlOf(second).Char == 4) { // Ctrl-K D
                EdDrawStatus(ed);
                return EditorExitSave;
            }
            if (EdIsKey(first, 11))
                EdCtrlK(ed, second);
            else
                EdCtrlQ(ed, second);
        } else {
            if (count > 1) EdUnreadKeys(keys + 1, count - 1);
            EdPlainKey(ed, first);
        }
    }
}
