// The help window of F1: sixteen lines of keys at fixed columns. When the
// window cannot be opened the lines are written all the same and the key
// wait happens, but no window is closed.
#include "dialogs/Dialogs.h"
#include "editor/ShellCommands.h"
#include "ui/Screen.h"
#include "ui/Windows.h"

static const char* const HelpLines[16] = {
    " This Help Screen    :  F1           Delete Line    :  Ctrl-Y",
    " Save this file      :  F2           Insert Line    :  Ctrl-N",
    " Directory/Pick      :  F3           Delete Block   :  CtrlK + Y",
    " New File            :  F4           Copy Block     :  CtrlK + C",
    " Delete line         :  F5           Move Block     :  CtrlK + V",
    " Insert line         :  F6           ABORT action   :  Ctrl-U",
    " Mark Block Start    :  F7           Print Block    :  CtrlK + P",
    " Mark Block End      :  F8           Top of file    :  Ctrl-PgUp",
    " Help line           :  F9           End of file    :  Ctrl-PgDn",
    " EXIT EDITOR         :  F10          Delete word    :  Ctrl-T",
    " Repeat find/repl    :  CtrlL        Mark Word      :  CtrlK + T",
    " Find                :  CtrlQ + F    Replace        :  CtrlQ + A",
    " Begin block         :  CtrlQ + B    End of Block   :  CtrlQ + K",
    " Read block          :  CtrlK + R    Write block    :  CtrlK + W",
    " Block change case   :  Alt F3/F4    Change Drive   :  Alt-D",
    " Char change case    :  Alt C        Time and Date  :  Alt-T",
};

void ShowEditorHelp() {
    bool opened = OpenWindow(4, 3, 78, 22, 0x07, 0x0F, 0x0F, " < EDITOR COMMANDS > ");
    if (!opened) WorkWriteLine("Insufficient memory for help!");
    for (int i = 0; i < 16; i++)
        WriteAt(HelpLines[i], 5 + i, 6, 0x07);
    WaitForKey();
    if (opened) CloseTopWindow();
}
