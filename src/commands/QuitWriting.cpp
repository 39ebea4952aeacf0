// The program's stop check while a puzzle is written: a waiting key is taken
// and the user is asked whether to quit.
#include "commands/QuitWriting.h"
#include "dialogs/Dialogs.h"
#include "output/PuzzleText.h"
#include "ui/Keyboard.h"

bool QuitWritingAsked() {
    if (!KeyWaiting()) return false;
    ReadKeyCode();
    bool escaped = false;
    return AskYesNo(10, "Do you want to Quit ?", 'N', escaped);
}

void WritePuzzle(TextOutput& output, bool withKey) {
    WritePuzzleText(output, withKey, QuitWritingAsked);
}
