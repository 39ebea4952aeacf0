// Shared set-up for the text-editor component's tests.
#include "EditorFixture.h"
#include "platform/dos/Dos.h"
#include "platform/screen/Headless.h"
#include "support/HostFiles.h"
#include <cstdlib>
#include <filesystem>
#include <fstream>

// Gives each test its own editor on a headless console, with a fresh host directory as drive D:.
// Put writes a text straight into the editor's buffer, Run and RunToEnd feed the editor a script
// of keys, and Shown and Bytes read the buffer back. Ed lasts through the whole test, so a second
// run carries on from the state the first one left.
const uint8_t ShellExitKeys[] = {
    2, 0x0B, 0x11,                         // 0 Ctrl-K Ctrl-Q
    2, 0,    0x44, 2, 0, 0x3F, 2, 0, 0x3B, // 1 F10, 2 F5, 3 F1
    2, 0,    0x3C, 2, 0, 0x69, 2, 0, 0x40, // 4 F2, 5 Alt-F2, 6 F6
    2, 0,    0x43, 2, 0, 0x3E, 2, 0, 0x6B, // 7 F9, 8 F4, 9 Alt-F4
    2, 0,    0x6A, 2, 0, 0x3D, 2, 0, 0x21, // 10 Alt-F3, 11 F3, 12 Alt-F
    2, 0,    0x30, 2, 0, 0x2E, 2, 0, 0x14, // 13 Alt-B, 14 Alt-C, 15 Alt-T
    2, 0,    0x20,                         // 16 Alt-D
    0};

void EditorTest::SetUp() {
    HeadlessStart("");
    DosReset();
    // mkdtemp writes the unique name over the six X's, so the template must be a writable array.
    char tmpl[] = "/tmp/skteXXXXXX";
    Root = mkdtemp(tmpl);
    DosMount('D', Root);
    DosSetDrive('D');
    ASSERT_EQ(EditorInit(Ed, EditorBufferSize, 1, 1, 80, 24, true,
                         EditorOptInsert | EditorOptIndent, "", ShellExitKeys),
              EditorInitOk);
    EditorStart(Ed);
}

void EditorTest::TearDown() {
    EditorRelease(Ed);
    DosReset();
    std::filesystem::remove_all(Root);
}

void EditorTest::Put(const std::string& marked) {
    std::string bytes;
    int cursor = -1;
    for (char c : marked) {
        // The mark is not stored: "ab|c" gives the bytes abc and cursor 2. A text with no mark
        // gets cursor 0.
        if (c == '|')
            cursor = static_cast<int>(bytes.size());
        else if (c == '\n')
            bytes += "\r\n";
        else
            bytes += c;
    }
    ASSERT_LE(bytes.size(), static_cast<size_t>(Ed.Room));
    bytes.copy(reinterpret_cast<char*>(Ed.Text), bytes.size());
    Ed.Length = static_cast<uint16_t>(bytes.size());
    EditorStart(Ed);
    Ed.Cursor = static_cast<uint16_t>(cursor < 0 ? 0 : cursor);
    Ed.Modified = false;
    Ed.Insert = true;
    Ed.AutoIndent = true;
}

std::string EditorTest::Bytes() const {
    return std::string(reinterpret_cast<const char*>(Ed.Text), Ed.Length);
}

std::string EditorTest::Shown() const {
    std::string out;
    // Goes one step past the last byte, so that a cursor at the end of the text is shown too.
    for (int i = 0; i <= Ed.Length; i++) {
        if (i == Ed.Cursor) out += '|';
        if (i == Ed.Length) break;
        char c = static_cast<char>(Ed.Text[i]);
        // With the CR skipped, a cursor on it and one between CR and LF look alike: both show the
        // mark before the line break.
        if (c == '\r' && i + 1 < Ed.Length && Ed.Text[i + 1] == '\n') continue;
        out += c;
    }
    return out;
}

int EditorTest::Run(const std::string& script, const std::string& startKeys) {
    // F10 is entry 1 of the exit table, so a run that reaches it returns 1.
    HeadlessStart(script + "<F10>");
    try {
        return EditorRun(Ed, startKeys);
    } catch (const KeyScriptEnded&) {
        return Ended;
    }
}

void EditorTest::RunToEnd(const std::string& script) {
    HeadlessStart(script);
    try {
        int code = EditorRun(Ed, "");
        ADD_FAILURE() << "the run ended with " << code << " before the keys ran out";
    } catch (const KeyScriptEnded&) {}
}

void EditorTest::MakeFile(const std::string& name, const std::string& bytes) {
    WriteHostFile(HostPath(name), bytes);
}

std::string EditorTest::ReadFile(const std::string& name) const {
    return ReadHostFile(HostPath(name));
}

bool EditorTest::HostExists(const std::string& name) const {
    return std::filesystem::exists(HostPath(name));
}

std::string EditorTest::StatusLine() const {
    return ScreenRowBytes(1);
}
