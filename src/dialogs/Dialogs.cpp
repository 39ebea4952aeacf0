// The shared dialogs. Each framed dialog computes its width W from the text,
// puts its left frame at (80 - W) / 2 and its right frame W columns further.
// A window that would start left of column 1 is moved right to column 1, and
// one that would still pass column 80 stops there, its text cut to the frame.
#include "dialogs/Dialogs.h"
#include "platform/dos/Dos.h"
#include "puzzle/SetupBlock.h"
#include "ui/FieldEditors.h"
#include "ui/Keyboard.h"
#include "ui/Screen.h"
#include "ui/TextUtil.h"
#include "ui/Windows.h"

// The columns of a dialog's left and right frame for a width W.
static void PlaceDialog(int width, int& left, int& right) {
    // A width of 22 gives left 29 and right 51, which leaves columns 30 to 50 for the text.
    left = (ScreenCols - width) / 2;
    right = left + width;
    // Width 79 gives left 0 and right 79, so both move one column to 1 and 80. Width 90 first
    // becomes 1 and 91, and the cap below then cuts right to 80.
    if (left < 1) {
        right += 1 - left;
        left = 1;
    }
    if (right > ScreenCols) right = ScreenCols;
}

// The text cut so that it ends before the right frame when written at col.
static std::string FitBefore(const std::string& text, int col, int right) {
    // Column right holds the frame, so the text may fill col to right - 1. A negative room must
    // become 0, or substr would take it as a huge length.
    int room = right - col;
    if (room < 0) room = 0;
    return static_cast<int>(text.size()) > room ? text.substr(0, room) : text;
}

// Only a to z change; the cast keeps characters above 127 positive for use as set members.
static uint8_t UpperAscii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<uint8_t>(c - 'a' + 'A') : static_cast<uint8_t>(c);
}

void MessageBox(int row, const std::string& text) {
    int x, right;
    PlaceDialog(static_cast<int>(text.size()) + 2, x, right);
    // Without a window this returns at once, with no text and no key wait; the other framed
    // dialogs carry on and skip only the closing.
    if (!OpenWindow(x, row, right, row + 2, ReverseColor, BrightColor, BrightColor, "")) return;
    WriteAt(FitBefore(" " + text, x + 1, right), row + 1, x + 1, ReverseColor);
    WaitForKey();
    CloseTopWindow();
}

bool AskYesNo(int row, const std::string& question, char defaultChar, bool& escaped) {
    escaped = false;
    int x, right;
    PlaceDialog(static_cast<int>(question.size()) + 9, x, right);
    SetSingleFrame();
    bool opened =
        OpenWindow(x, row, right, row + 2, ReverseColor, BrightColor, BrightColor, "Confirm");
    uint8_t def = UpperAscii(defaultChar);
    bool yesNoDefault = def == 'Y' || def == 'N';
    std::string prompt = question;
    if (yesNoDefault) prompt += " [" + std::string(1, defaultChar) + "] ";
    prompt = FitBefore(prompt, x + 3, right); // ReadChoice adds one blank
    // The default joins the set both as given and in upper case, so it can be typed even when it
    // is neither Y nor N.
    CharSet accepted = CharSetOf("\r\x1BYNyn");
    accepted.set(static_cast<uint8_t>(defaultChar));
    accepted.set(def);
    bool yes = false;
    for (;;) {
        uint8_t key = ReadChoice(prompt, row + 1, x + 2, ReverseColor, accepted);
        // Enter stands for the default only when that is Y or N; otherwise the loop asks again.
        // The tests below know capitals only, so they rely on ReadChoice returning letters in
        // upper case.
        if (key == 13 && yesNoDefault) key = def;
        if (key == 'Y' || key == 'N') {
            yes = key == 'Y';
            break;
        }
        if (key == 27) {
            escaped = true;
            break;
        }
    }
    if (opened) CloseTopWindow();
    return yes;
}

bool InputLine(const std::string& prompt, int row, int maxLength, uint8_t bodyAttr,
               uint8_t frameAttr, uint8_t promptAttr, uint8_t fieldAttr, bool clearFirst,
               std::string& text) {
    int len = static_cast<int>(prompt.size());
    // The longer of prompt and field sets the width: a prompt of 30 and a field of 12 give 34, so
    // the frames stand at columns 23 and 57.
    int width = (len > maxLength ? len : maxLength) + 4;
    if (width > 78) width = 78;
    int x, right;
    PlaceDialog(width, x, right);
    bool opened = OpenWindow(x, row, right, row + 3, bodyAttr, frameAttr, frameAttr, "");
    // EditString takes these two settings from globals, so they are saved here and put back after
    // the edit, whether it was accepted or not.
    bool clearBefore = EditClearFirst;
    int widthBefore = EditFieldWidth;
    EditClearFirst = clearFirst;
    // Only the visible part is limited, to 76 columns: in the widest box it fills columns 3 to 78,
    // just inside the frame at 79. The full maxLength still goes to EditString.
    EditFieldWidth = maxLength > ScreenCols - 4 ? ScreenCols - 4 : maxLength;
    WriteAt(FitBefore(prompt, x + 2, right), row + 1, x + 2, promptAttr);
    bool accepted = EditString("", row + 2, x + 2, maxLength, promptAttr, fieldAttr, text);
    EditClearFirst = clearBefore;
    EditFieldWidth = widthBefore;
    if (opened) CloseTopWindow();
    return accepted;
}

bool AskLetter(int row, const std::string& question, char defaultLetter, char& letter) {
    int x, right;
    PlaceDialog(static_cast<int>(question.size()) + 9, x, right);
    SetSingleFrame();
    bool opened = OpenWindow(x, row, right, row + 2, ReverseColor, BrightColor, BrightColor, "");
    std::string prompt = question + " [" + std::string(1, defaultLetter) + "] ";
    prompt = FitBefore(prompt, x + 3, right);
    // Enter and Esc lie below the range and must be added, as must a default outside it.
    CharSet accepted = CharSetRange(32, 127);
    accepted.set(13);
    accepted.set(27);
    accepted.set(static_cast<uint8_t>(defaultLetter));
    uint8_t key = ReadChoice(prompt, row + 1, x + 2, ReverseColor, accepted);
    bool result = true;
    if (key == 13)
        letter = defaultLetter;
    else if (key == 27)
        result = false;
    else
        letter = static_cast<char>(key);
    if (opened) CloseTopWindow();
    return result;
}

void ShowNotice(int row, const std::string& text, uint8_t textAttr, uint8_t frameAttr, int ms) {
    // 75 characters make a width of 79, the widest box that PlaceDialog can fit by moving it
    // alone.
    std::string t = text.size() > 75 ? text.substr(0, 75) : text;
    int x, right;
    PlaceDialog(static_cast<int>(t.size()) + 4, x, right);
    SetSingleFrame();
    bool opened = OpenWindow(x, row, right, row + 2, textAttr, frameAttr, frameAttr, "");
    WriteAt(FitBefore(t, x + 2, right), row + 1, x + 2, textAttr);
    // A negative ms waits for a key too, just as 0 does.
    if (ms > 0)
        Pause(ms);
    else
        WaitForKey();
    if (opened) CloseTopWindow();
}

// Both edges are included, hence the + 1; a bottom above top clears nothing.
void ClearArea(int left, int top, int right, int bottom, uint8_t attr) {
    for (int r = top; r <= bottom; r++)
        WriteAt(RepeatChar(' ', right - left + 1), r, left, attr);
}

void ClearStatusLine(uint8_t attr) {
    WriteAt(RepeatChar(' ', ScreenCols), ScreenRows, 1, attr);
}

void ClearTopLine() {
    WriteAt(RepeatChar(' ', ScreenCols), 1, 1, NormalColor);
}

void WriteStatusLine(const std::string& text, uint8_t attr) {
    // A shorter text leaves the tail of a longer one standing, so wipe the row with
    // ClearStatusLine first where that matters.
    WriteAt(text, ScreenRows, 1, attr);
}

void PressAnyKeyLine() {
    PressAnyKeyLine(PromptsColor);
}

void PressAnyKeyLine(uint8_t attr) {
    WriteAt(CenterText(" Press any key to continue ", ' ', ScreenCols), ScreenRows, 1, attr);
}

void WaitForKey() {
    // Keys typed ahead would otherwise dismiss a message before it could be read.
    while (KeyWaiting())
        ReadKeyCode();
    ReadKeyCode();
}

uint8_t ReadKeyExtended(bool& extended) {
    // An extended key arrives as 0 and then its scan code, F1 as 0 and 59. Both must be read here,
    // or the second would pass for the next key.
    uint8_t ch = ReadKeyChar();
    extended = ch == 0;
    return extended ? ReadKeyChar() : ch;
}

bool FindOnPath(const std::string& fileName, std::string& fullName) {
    std::string name = Trim(fileName);
    if (name.empty()) return false;
    if (DosFileReadable(name)) {
        fullName = DosFullName(name);
        return true;
    }
    // Any directory in the name is dropped for the further search, so a missing C:\X\SK.PRN may
    // still be found as SK.PRN elsewhere.
    std::string bare = DosNamePart(name);
    auto tryIn = [&](std::string dir) {
        // This test must come first, since back() needs a character.
        if (dir.empty()) return false;
        // C:\DOS gains a backslash, while C: stays bare and so means the current directory of that
        // drive.
        if (dir.back() != '\\' && dir.back() != ':') dir += '\\';
        if (!DosFileReadable(dir + bare)) return false;
        fullName = DosFullName(dir + bare);
        return true;
    };
    // DOS gives a program its own path only from version 3 on. The first directory with a readable
    // file wins, and fullName stays unchanged when none has one.
    if (DosVersionMajor() >= 3 && tryIn(DosDirectoryPart(DosProgramPath()))) return true;
    for (const std::string& dir : DosPathDirectories())
        if (tryIn(dir)) return true;
    return false;
}

void DeleteChars(const std::string& chars, std::string& text) {
    std::string kept;
    for (char c : text)
        if (chars.find(c) == std::string::npos) kept += c;
    text = kept;
}

std::string DrivePrefix(const std::string& path) {
    // The colon must be the second character: c:\a gives c: with its case kept, while a name
    // without a colon gets the current drive.
    if (!path.empty() && path[0] != '\\' && path.find(':') == 1) return path.substr(0, 2);
    return std::string(1, DosCurrentDrive()) + ":";
}
