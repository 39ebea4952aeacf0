// The shell's commands that work on the text between runs of the component:
// block case change (Alt-F3, Alt-F4), the case of one character (Alt-C), the
// date and time typed in (Alt-T) and going to a byte offset (Alt-B). They
// change the text bytes directly and mark the text modified themselves.
#include "editor/EditorShell.h"
#include "editor/ShellCommands.h"
#include "platform/cp437/Cp437.h"
#include "platform/screen/Clock.h"
#include "ui/FieldEditors.h"
#include "ui/TextUtil.h"
#include "ui/Windows.h"

uint16_t ByteNumber = 0;

namespace {

std::string TwoDigits(int n) {
    return std::string(1, static_cast<char>('0' + n / 10 % 10)) + static_cast<char>('0' + n % 10);
}

} // namespace

uint8_t EditorUpperCase(uint8_t ch) {
    return Cp437Upper(ch);
}

uint8_t EditorLowerCase(uint8_t ch) {
    return Cp437Lower(ch);
}

void ChangeBlockCase(bool upper) {
    if (Editor.Text && Editor.BlockStart < Editor.BlockEnd) {
        uint16_t end = Editor.BlockEnd < Editor.Length ? Editor.BlockEnd : Editor.Length;
        for (uint16_t p = Editor.BlockStart; p < end; p++)
            Editor.Text[p] =
                upper ? EditorUpperCase(Editor.Text[p]) : EditorLowerCase(Editor.Text[p]);
    }
    Editor.Modified = true;
}

void SwitchCharCase() {
    // At the end of the text there is no character to change; the component
    // takes the move right there as a no-op.
    if (Editor.Text && Editor.Cursor < Editor.Length) {
        uint8_t& b = Editor.Text[Editor.Cursor];
        b = (b >= 'A' && b <= 'Z') ? EditorLowerCase(b) : EditorUpperCase(b);
    }
    Editor.Modified = true;
    StartKeys = "\x04"; // Ctrl-D: one character right
}

std::string DateTimeText() {
    DosDateTime now = ClockNow();
    return NumberText(now.Month) + "/" + NumberText(now.Day) + "/" + NumberText(now.Year) + " - " +
           TwoDigits(now.Hour) + ":" + TwoDigits(now.Minute) + ":" + TwoDigits(now.Second);
}

void TypeDateTime() {
    StartKeys = DateTimeText() + "\r\n";
    Editor.Modified = true;
}

void GoToByteNumber() {
    bool opened = OpenWindow(20, 10, 55, 13, 0x0F, 0x0F, 0x0F, "");
    // The field opens on the offset entered last during this visit (0 at first).
    long value = ByteNumber;
    bool accepted = EditNumber("Enter byte #: ", 11, 22, 5, 0x0F, 0x07, 0, 65535, value);
    if (opened) CloseTopWindow();
    if (!accepted) return;
    ByteNumber = static_cast<uint16_t>(value);
    if (ByteNumber > 0 && ByteNumber < Editor.Length) Editor.Cursor = ByteNumber;
}
