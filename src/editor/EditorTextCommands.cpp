// The shell's commands that work on the text between runs of the component:
// block case change (Alt-F3, Alt-F4), the case of one character (Alt-C), the
// date and time typed in (Alt-T) and going to a byte offset (Alt-B). They
// change the text bytes directly and mark the text modified themselves.
#include "editor/EditorCommands.h"
#include "editor/EditorShell.h"
#include "platform/Clock.h"
#include "ui/FieldEditors.h"
#include "ui/TextUtil.h"
#include "ui/Windows.h"

uint16_t ByteNumber = 0;

namespace {

struct CaseMap {
    uint8_t From, To;
};

// Code page 437 letters beyond ASCII. Upper case: the accented letters
// without a capital form lose the accent.
const CaseMap UpperMap[] = {
    {0x81, 0x9A}, {0x82, 0x90}, {0x84, 0x8E}, {0x86, 0x8F}, {0x87, 0x80}, {0x91, 0x92},
    {0x94, 0x99}, {0xA4, 0xA5}, {0x83, 'A'},  {0x85, 'A'},  {0xA0, 'A'},  {0xA6, 'A'},
    {0x88, 'E'},  {0x89, 'E'},  {0x8A, 'E'},  {0x8B, 'I'},  {0x8C, 'I'},  {0x8D, 'I'},
    {0xA1, 'I'},  {0x93, 'O'},  {0x95, 'O'},  {0xA2, 'O'},  {0xA7, 'O'},  {0x96, 'U'},
    {0x97, 'U'},  {0xA3, 'U'},  {0x98, 'Y'},
};
const CaseMap LowerMap[] = {
    {0x80, 0x87}, {0x8E, 0x84}, {0x8F, 0x86}, {0x90, 0x82},
    {0x92, 0x91}, {0x99, 0x94}, {0x9A, 0x81}, {0xA5, 0xA4},
};

template <size_t N> uint8_t MapByte(const CaseMap (&map)[N], uint8_t ch) {
    for (const CaseMap& m : map)
        if (m.From == ch) return m.To;
    return ch;
}

std::string TwoDigits(int n) {
    return std::string(1, static_cast<char>('0' + n / 10 % 10)) + static_cast<char>('0' + n % 10);
}

} // namespace

uint8_t EditorUpperCase(uint8_t ch) {
    if (ch >= 'a' && ch <= 'z') return static_cast<uint8_t>(ch - 'a' + 'A');
    return MapByte(UpperMap, ch);
}

uint8_t EditorLowerCase(uint8_t ch) {
    if (ch >= 'A' && ch <= 'Z') return static_cast<uint8_t>(ch - 'A' + 'a');
    return MapByte(LowerMap, ch);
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
