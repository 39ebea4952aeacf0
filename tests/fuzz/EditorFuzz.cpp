// Random files loaded into the text-editor component, random keys typed into
// it (cursor moves, typing, deletion, block, find and marker commands), then
// the text saved and loaded again; a UTF-8 file saves its own bytes when
// unchanged, and a saved one saves the same bytes again. The input is a count byte n, n key bytes,
// then the file. Drive C: is a scratch directory here, so that file names the
// keys make up (block files, Ctrl-K W) cannot reach the host's own files.
#include "FuzzSupport.h"
#include "platform/cp437/TextCoding.h"
#include "platform/screen/Headless.h"
#include "platform/screen/Video.h"
#include "texteditor/TextEditor.h"
#include <cstring>

namespace {

const uint8_t ExitKeys[] = {2, 0, 0x44, 0}; // F10

// Key bytes: 1 to 26 their control key (11 Ctrl-K), then the named keys, else
// the character itself.
std::string KeyScript(const std::string& bytes) {
    static const char* named[] = {
        "<Up>",       "<Down>",      "<Left>",      "<Right>",     "<Home>",       "<End>",
        "<PgUp>",     "<PgDn>",      "<Ins>",       "<Del>",       "<Enter>",      "<BS>",
        "<Tab>",      "<Ctrl-PgUp>", "<Ctrl-PgDn>", "<Ctrl-Left>", "<Ctrl-Right>", "<Ctrl-Home>",
        "<Ctrl-End>", "<Esc>",       "<Wait 2>",    "<F1>"};
    const unsigned count = sizeof named / sizeof named[0];
    std::string script;
    for (unsigned char c : bytes) {
        if (c == 0)
            script += "<Wait 2>";
        else if (c <= 26)
            script += std::string("<Ctrl-") + static_cast<char>('A' + c - 1) + ">";
        else if (c - 27u < count)
            script += named[c - 27];
        else
            script += "<Char " + std::to_string(c) + ">";
    }
    return script;
}

std::string ReadHost(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void CheckState(const TextEditor& ed, const char* when) {
    FUZZ_CHECK(ed.Length <= ed.Room, when);
    FUZZ_CHECK(ed.Cursor <= ed.Length, when);
    FUZZ_CHECK(ed.BlockStart <= ed.Length && ed.BlockEnd <= ed.Length, when);
    for (int i = 0; i < EditorMarkerCount; i++)
        FUZZ_CHECK(!ed.MarkerSet[i] || ed.Markers[i] <= ed.Length, when);
    FUZZ_CHECK(CursorRow >= 1 && CursorRow <= 25 && CursorCol >= 1 && CursorCol <= 80, when);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string& host = FuzzScratchDrive('C');
    DosReset();
    DosMount('C', host);
    DosChangeDirectory("C:\\");
    std::remove((host + "/FUZZ.BAK").c_str());
    FuzzBytes in{data, size};
    size_t keyCount = in.Take();
    std::string keys;
    while (keys.size() < keyCount && in.Size > 0)
        keys += static_cast<char>(in.Take());
    std::string file = in.Rest();
    FuzzWriteFile(host + "/FUZZ.TXT", reinterpret_cast<const uint8_t*>(file.data()), file.size());

    HeadlessStart("");
    TextEditor ed;
    FUZZ_CHECK(EditorInit(ed, EditorBufferSize, 1, 1, 80, 24, true,
                          EditorOptInsert | EditorOptIndent, "", ExitKeys) == EditorInitOk,
               "editor set up");
    int loaded = EditorLoad(ed, "FUZZ.TXT");
    FUZZ_CHECK(loaded == EditorLoadOk, "an existing small file loads");
    FUZZ_CHECK(ed.Coding.Utf8 == TextIsUtf8(file), "the file is read by the coding rule");
    // What an unchanged text saves: the file up to the end the load kept.
    std::string unchanged = file;
    if (ed.Coding.Utf8) {
        size_t kept = (ed.Coding.ByteOrderMark ? 3 : 0) + ed.Coding.Raw.size();
        FUZZ_CHECK(kept <= file.size() && (kept == file.size() || file[kept] == 26),
                   "a UTF-8 text ends at the file's end or a Ctrl-Z");
        unchanged = file.substr(0, kept + (ed.Coding.EndMark ? 1 : 0));
        FUZZ_CHECK(EditorReplacedOnSave(ed) == 0, "an unchanged text replaces nothing");
        FUZZ_CHECK(EditorSave(ed, false) == EditorSaveOk, "saved unchanged");
        FUZZ_CHECK(ReadHost(host + "/FUZZ.TXT") == unchanged,
                   "an unchanged UTF-8 text saves the file's own bytes");
    } else {
        FUZZ_CHECK(ed.Length <= file.size() && std::memcmp(ed.Text, file.data(), ed.Length) == 0,
                   "the text loaded is the start of the file");
        FUZZ_CHECK(ed.Length == file.size() || file[ed.Length] == 26,
                   "the text ends at the file's end or a Ctrl-Z");
    }
    EditorStart(ed);
    CheckState(ed, "state after loading");

    // The keys, then Esc to leave any prompt and F10 to end the run.
    std::string closing;
    for (int i = 0; i < 6; i++)
        closing += "<Esc><Wait 1><F10>";
    HeadlessStart(KeyScript(keys) + closing);
    HeadlessSetPollLimit(2000);
    bool ended = false;
    try {
        EditorRun(ed, "");
        ended = true;
    } catch (const KeyScriptEnded&) {}
    if (ended) {
        CheckState(ed, "state after the keys");
        DosChangeDirectory("C:\\");
        std::string text(reinterpret_cast<const char*>(ed.Text), ed.Length);
        bool utf8 = ed.Coding.Utf8;
        int saved = EditorSave(ed, true);
        FUZZ_CHECK(saved == EditorSaveOk, "saved");
        std::string bytes = ReadHost(host + "/FUZZ.TXT");
        FUZZ_CHECK(utf8 || bytes == text + "\x1A", "the saved file is the text and a Ctrl-Z");
        FUZZ_CHECK(ReadHost(host + "/FUZZ.BAK") == unchanged, "the backup is the file as it was");
        if (utf8) {
            // Saved in UTF-8, the text loads and saves again to the same bytes.
            FUZZ_CHECK(EditorReplacedOnSave(ed) == 0, "a saved text replaces nothing");
            if (TextIsUtf8(bytes) && text.find('\x1A') == std::string::npos) {
                FUZZ_CHECK(EditorLoad(ed, "FUZZ.TXT") == EditorLoadOk, "the saved file loads");
                FUZZ_CHECK(EditorSave(ed, false) == EditorSaveOk, "saved again");
                FUZZ_CHECK(ReadHost(host + "/FUZZ.TXT") == bytes, "a second save changes nothing");
            }
        } else if (text.find('\x1A') == std::string::npos && !TextIsUtf8(bytes)) {
            // (A text whose bytes happen to be UTF-8 reads as UTF-8 next time.)
            FUZZ_CHECK(EditorLoad(ed, "FUZZ.TXT") == EditorLoadOk, "the saved file loads");
            FUZZ_CHECK(std::string(reinterpret_cast<const char*>(ed.Text), ed.Length) == text,
                       "the saved text loads as it was");
        }
    }
    EditorRelease(ed);
    return 0;
}
