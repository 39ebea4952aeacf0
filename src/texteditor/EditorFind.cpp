// Find (Ctrl-Q F), find and replace (Ctrl-Q A) and their repetition (Ctrl-L).
// Options: U ignore case, W whole words, B backwards, G the whole text (from
// its start, or its end backwards), N replace without asking, and a number,
// the repeat count. A forward replace without questions is done in one pass
// over the text, so that replacing throughout a full buffer stays fast.
#include "platform/cp437/Cp437.h"
#include "texteditor/EditorInternal.h"
#include <cstring>
#include <vector>

struct FindRequest {
    std::string Pattern;
    std::string Replacement;
    bool Replace;
    bool IgnoreCase, WholeWord, Backward, Global, NoAsk;
    int Count; // 0 when none was given
};

static uint8_t Fold[256];

static void ParseOptions(const std::string& options, FindRequest& find) {
    find.IgnoreCase = find.WholeWord = find.Backward = find.Global = find.NoAsk = false;
    find.Count = 0;
    for (unsigned char c : options) {
        switch (Cp437Upper(c)) {
        case 'U': find.IgnoreCase = true; break;
        case 'W': find.WholeWord = true; break;
        case 'B': find.Backward = true; break;
        case 'G': find.Global = true; break;
        case 'N': find.NoAsk = true; break;
        default:
            if (c >= '0' && c <= '9' && find.Count < 10000)
                find.Count = find.Count * 10 + (c - '0');
        }
    }
    for (int b = 0; b < 256; b++)
        Fold[b] = find.IgnoreCase ? Cp437Upper(static_cast<uint8_t>(b)) : static_cast<uint8_t>(b);
}

static bool MatchAt(const TextEditor& ed, const FindRequest& find, int p) {
    int m = static_cast<int>(find.Pattern.size());
    const uint8_t* pat = reinterpret_cast<const uint8_t*>(find.Pattern.data());
    for (int i = 0; i < m; i++)
        if (Fold[ed.Text[p + i]] != Fold[pat[i]]) return false;
    if (find.WholeWord) {
        if (p > 0 && EdIsWordChar(ed.Text[p - 1])) return false;
        if (p + m < ed.Length && EdIsWordChar(ed.Text[p + m])) return false;
    }
    return true;
}

// The next match at or after from (forward) or starting before from
// (backward); -1 when there is none.
static int Search(const TextEditor& ed, const FindRequest& find, int from) {
    int m = static_cast<int>(find.Pattern.size());
    int last = ed.Length - m;
    if (find.Backward) {
        for (int p = from - 1 < last ? from - 1 : last; p >= 0; p--)
            if (MatchAt(ed, find, p)) return p;
        return -1;
    }
    uint8_t first = static_cast<uint8_t>(find.Pattern[0]);
    for (int p = from; p <= last; p++) {
        if (!find.IgnoreCase) {
            const void* hit = std::memchr(ed.Text + p, first, last - p + 1);
            if (!hit) return -1;
            p = static_cast<int>(static_cast<const uint8_t*>(hit) - ed.Text);
        }
        if (MatchAt(ed, find, p)) return p;
    }
    return -1;
}

static void FindOnly(TextEditor& ed, const FindRequest& find) {
    int m = static_cast<int>(find.Pattern.size());
    int from = find.Global ? (find.Backward ? ed.Length : 0) : ed.Cursor;
    int wanted = find.Count > 0 ? find.Count : 1;
    for (int i = 0; i < wanted; i++) {
        int p = Search(ed, find, from);
        if (p < 0) return EdError(ed, "Search string not found");
        ed.Cursor = static_cast<uint16_t>(find.Backward ? p : p + m);
        from = find.Backward ? p : p + m;
    }
}

// A longer replacement, or a pattern that takes a line break away, can make
// a line longer than the line length.
static bool LinesMayGrow(const FindRequest& find) {
    return find.Replacement.size() > find.Pattern.size() ||
           find.Pattern.find(static_cast<char>(LF)) != std::string::npos;
}

// Every position the component keeps, for the one-pass replace.
static int KeptPositions(TextEditor& ed, uint16_t** out) {
    int n = 0;
    out[n++] = &ed.Cursor;
    out[n++] = &ed.BlockStart;
    out[n++] = &ed.BlockEnd;
    out[n++] = &ed.TopLine;
    for (auto& m : ed.Markers)
        out[n++] = &m;
    return n;
}

// Forward replace without questions: the text is copied once with every
// replacement made, and the kept positions are carried along.
static void ReplaceInOnePass(TextEditor& ed, const FindRequest& find, int limit) {
    int m = static_cast<int>(find.Pattern.size());
    int r = static_cast<int>(find.Replacement.size());
    const uint8_t* rep = reinterpret_cast<const uint8_t*>(find.Replacement.data());
    bool grows = LinesMayGrow(find);
    uint16_t* kept[4 + EditorMarkerCount];
    int keptCount = KeptPositions(ed, kept);
    int source[4 + EditorMarkerCount];
    int target[4 + EditorMarkerCount];
    bool done[4 + EditorMarkerCount] = {};
    for (int i = 0; i < keptCount; i++)
        source[i] = *kept[i];

    std::vector<uint8_t> out;
    out.reserve(ed.Length + 1024);
    int from = find.Global ? 0 : ed.Cursor;
    int copied = 0; // source bytes up to here are in out
    int delta = 0;
    int replaced = 0;
    int cursorAfter = 0;
    bool full = false;
    std::vector<int> grown; // where replacements start and end, when they are longer
    while (replaced < limit) {
        int p = Search(ed, find, from);
        if (p < 0) break;
        if (ed.Length + delta + (r - m) > ed.Room) {
            full = true;
            break;
        }
        for (int i = 0; i < keptCount; i++) {
            if (done[i] || source[i] >= p + m) continue;
            target[i] = source[i] <= p ? source[i] + delta : p + delta;
            done[i] = true;
        }
        out.insert(out.end(), ed.Text + copied, ed.Text + p);
        if (grows) grown.push_back(static_cast<int>(out.size()));
        out.insert(out.end(), rep, rep + r);
        cursorAfter = static_cast<int>(out.size());
        if (grows) grown.push_back(cursorAfter);
        delta += r - m;
        copied = p + m;
        from = p + m;
        replaced++;
    }
    if (replaced == 0 && !full) return EdError(ed, "Search string not found");
    if (replaced > 0) {
        out.insert(out.end(), ed.Text + copied, ed.Text + ed.Length);
        std::memcpy(ed.Text, out.data(), out.size());
        ed.Length = static_cast<uint16_t>(out.size());
        for (int i = 0; i < keptCount; i++)
            *kept[i] = static_cast<uint16_t>(done[i] ? target[i] : source[i] + delta);
        ed.Cursor = static_cast<uint16_t>(cursorAfter);
        ed.Modified = true;
        // From the end back, so that the breaks put in move none of the
        // positions still to be looked at; each line once.
        int lineDone = ed.Length + 1;
        for (auto at = grown.rbegin(); at != grown.rend(); ++at) {
            if (*at >= lineDone) continue;
            lineDone = EdLineStart(ed, *at);
            EdCutLongLine(ed, *at);
        }
    }
    if (full) return EdError(ed, "ERROR: Out of space");
    EdWarnLowRoom(ed);
}

static void ReplaceAsking(TextEditor& ed, const FindRequest& find, int limit) {
    int m = static_cast<int>(find.Pattern.size());
    int r = static_cast<int>(find.Replacement.size());
    const uint8_t* rep = reinterpret_cast<const uint8_t*>(find.Replacement.data());
    bool grows = LinesMayGrow(find);
    int from = find.Global ? (find.Backward ? ed.Length : 0) : ed.Cursor;
    int found = 0;
    while (found < limit) {
        int p = Search(ed, find, from);
        if (p < 0) break;
        found++;
        ed.Cursor = static_cast<uint16_t>(find.Backward ? p : p + m);
        bool replace = true;
        if (!find.NoAsk) {
            EdDraw(ed);
            int answer = EdAskReplace(ed);
            if (answer == 27) break;
            if (answer == 21) return EdInterrupted(ed);
            replace = answer == 'Y';
        } else if (found % 64 == 0 && EdKeyWaiting()) {
            DosKey key = EdNextKey();
            if (EdIsKey(key, 21)) return EdInterrupted(ed);
            EdUnreadKeys(&key, 1);
        }
        if (!replace) {
            from = find.Backward ? p : p + m;
            continue;
        }
        if (r > m && !EdRoomFor(ed, r - m)) break;
        EdDeleteRaw(ed, p, m);
        EdInsertRaw(ed, p, rep, r);
        ed.Modified = true;
        ed.Cursor = static_cast<uint16_t>(find.Backward ? p : p + r);
        if (grows) {
            EdCutLongLine(ed, p + r);
            EdCutLongLine(ed, p);
        }
        from = ed.Cursor;
    }
    if (found == 0) return EdError(ed, "Search string not found");
    EdWarnLowRoom(ed);
}

static void Run(TextEditor& ed, FindRequest& find) {
    if (find.Pattern.empty()) return;
    if (!find.Replace) return FindOnly(ed, find);
    int limit = find.Global ? 1 << 30 : (find.Count > 0 ? find.Count : 1);
    if (find.NoAsk && !find.Backward) return ReplaceInOnePass(ed, find, limit);
    ReplaceAsking(ed, find, limit);
}

void EdFind(TextEditor& ed, bool replace) {
    std::string pattern = ed.FindText;
    std::string replacement = ed.ReplaceText;
    std::string options = ed.FindOptions;
    int answer = EdPrompt(ed, "Find", pattern);
    if (answer > 0 && replace) answer = EdPrompt(ed, "Replace with", replacement);
    if (answer > 0) answer = EdPrompt(ed, "Options", options);
    if (answer < 0) return EdInterrupted(ed);
    if (answer == 0) return;
    ed.FindText = pattern;
    if (replace) ed.ReplaceText = replacement;
    ed.FindOptions = options;
    ed.LastWasReplace = replace;
    ed.HaveLastFind = !pattern.empty();
    FindRequest find{pattern, ed.ReplaceText, replace, false, false, false, false, false, 0};
    ParseOptions(options, find);
    Run(ed, find);
}

void EdRepeatFind(TextEditor& ed) {
    if (!ed.HaveLastFind) return;
    FindRequest find{
        ed.FindText, ed.ReplaceText, ed.LastWasReplace, false, false, false, false, false, 0};
    ParseOptions(ed.FindOptions, find);
    find.Global = false; // a repeat goes on from the cursor
    Run(ed, find);
}
