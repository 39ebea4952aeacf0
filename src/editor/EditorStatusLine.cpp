// Row 25 while the editor runs: the two key lines, messages, notices and the
// yes/no question with its blinking block. The component never draws here.
#include "editor/EditorShell.h"
#include "editor/ShellCommands.h"
#include "ui/Keyboard.h"
#include "ui/Screen.h"
#include "ui/TextUtil.h"

// Each writer here replaces the whole of row 25 and none restores what stood there, so the last
// call wins and a caller wanting the key line back calls ShowKeyLine again.
int KeyLineState = 1;

const char* const EditorKeyLine1 =
    "<F1> Help   <F2> Save   <F3> Pick File  <F4> New File  <AltD> Drive  <F10> Exit ";
const char* const EditorKeyLine2 =
    "<F7> Blk Start  <F8> Blk End ^K^R Read Blk  ^K^W Write Blk ^Q^F Find  ^Q^A Repl ";

void ClearEditorLine() {
    WriteAt(std::string(80, ' '), 25, 1, EditorWindowColor);
}

void ShowEditorMessage(const std::string& text) {
    ClearEditorLine();
    EditorWrite(1, 25, text);
}

void ShowEditorNotice(const std::string& text) {
    ClearEditorLine();
    WriteAt(PadRight(text, 80).substr(0, 80), 25, 1, EditorWindowColor);
}

namespace {

// The question on row 25 with the blinking block after it, until Y or N (in
// either case) answers it; where Enter and Esc are a No too, they answer it.
bool AskLine(const std::string& question, bool enterOrEscIsNo) {
    ShowEditorMessage(question);
    int col = static_cast<int>(question.size()) + 1;
    if (col <= 80) VideoPut(25, col, 0xDB, 0x8F);
    for (;;) {
        uint8_t ch = static_cast<uint8_t>(ReadKeyCode() & 0xFF);
        if (ch >= 'a' && ch <= 'z') ch = static_cast<uint8_t>(ch - 'a' + 'A');
        if (ch == 'Y') return true;
        if (ch == 'N' || (enterOrEscIsNo && (ch == 13 || ch == 27))) return false;
    }
}

} // namespace

bool AskNoByDefaultLine(const std::string& question) {
    return AskLine(question, true);
}

void ShowKeyLine() {
    WriteAt(KeyLineState == 2 ? EditorKeyLine2 : EditorKeyLine1, 25, 1, EditorWindowColor);
}

bool AskYesNoLine(const std::string& question) {
    return AskLine(question, false);
}
