// Where the editor's keys come from and how a key sequence is matched
// against the exit-key table. Keys handed in as start keys (and keys read
// ahead while matching) are taken before the keyboard. The exit table is
// matched first: a sequence is read key by key as long as it is the start of
// some entry, and whatever does not complete an entry goes to the component.
#include "texteditor/EditorInternal.h"

static constexpr int PendingSize = 512;
static DosKey Pending[PendingSize];
static int PendingHead = 0;
static int PendingCount = 0;

void EdClearPendingKeys() {
    PendingHead = PendingCount = 0;
}

void EdQueueStartKeys(const std::string& keys) {
    for (unsigned char c : keys) {
        if (PendingCount == PendingSize) break;
        Pending[(PendingHead + PendingCount) % PendingSize] = PlainKey(c);
        PendingCount++;
    }
}

void EdUnreadKeys(const DosKey* keys, int n) {
    for (int i = n - 1; i >= 0; i--) {
        if (PendingCount == PendingSize) return;
        PendingHead = (PendingHead + PendingSize - 1) % PendingSize;
        Pending[PendingHead] = keys[i];
        PendingCount++;
    }
}

DosKey EdNextKey() {
    if (PendingCount > 0) {
        DosKey key = Pending[PendingHead];
        PendingHead = (PendingHead + 1) % PendingSize;
        PendingCount--;
        return key;
    }
    return KeyRead();
}

bool EdKeyWaiting() {
    return PendingCount > 0 || KeyAvailable();
}

bool EdIsKey(DosKey key, uint8_t ch) {
    return key.Char == ch && ch != 0;
}

DosKey EdControlOf(DosKey key) {
    uint8_t c = key.Char;
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
        return PlainKey(static_cast<uint8_t>(c & 0x1F));
    return key;
}

// The bytes of a key as the exit table writes them.
static int KeyBytes(DosKey key, uint8_t* out) {
    if (key.Char != 0) {
        out[0] = key.Char;
        return 1;
    }
    out[0] = 0;
    out[1] = key.Scan;
    return 2;
}

// 1: an entry equals bytes[0..n) (its index in found); 2: some entry is longer
// and starts with them; 0: neither.
static int MatchTable(const TextEditor& ed, const uint8_t* bytes, int n, int& found) {
    bool prefix = false;
    int pos = 0;
    for (int index = 0; pos < EditorExitKeysSize; index++) {
        int count = ed.ExitKeys[pos];
        if (count == 0 || pos + 1 + count > EditorExitKeysSize) break;
        const uint8_t* entry = ed.ExitKeys + pos + 1;
        int common = count < n ? count : n;
        bool same = true;
        for (int i = 0; i < common && same; i++)
            same = entry[i] == bytes[i];
        if (same && count == n) {
            found = index;
            return 1;
        }
        if (same && count > n) prefix = true;
        pos += 1 + count;
    }
    return prefix ? 2 : 0;
}

int EdReadSequence(TextEditor& ed, DosKey* keys, int& count, int maxKeys) {
    uint8_t bytes[2 * 16];
    int n = 0;
    count = 0;
    bool control = false;
    for (;;) {
        DosKey key = EdNextKey();
        keys[count++] = key;
        if (count == 1) {
            control = key.Char >= 1 && key.Char < 32;
            if (EdIsKey(key, 11)) EdShowNotice(ed, "^K");
            if (EdIsKey(key, 17)) EdShowNotice(ed, "^Q");
        }
        DosKey matched = count > 1 && control ? EdControlOf(key) : key;
        n += KeyBytes(matched, bytes + n);
        int found = -1;
        int result = MatchTable(ed, bytes, n, found);
        if (result == 1) return found;
        if (result == 0 || count == maxKeys || n + 2 > static_cast<int>(sizeof bytes)) return -2;
    }
}
