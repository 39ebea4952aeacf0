// EditorCommand: what each exit code of the component does. The file
// commands go to the shell's file actions; every other command keeps the
// editor running. Row 25 after each: the file commands and F1, F5, Alt-F2
// leave it blank, F9 shows the other key line, the rest leave it as it was.
#include "dialogs/Dialogs.h"
#include "editor/EditorShell.h"
#include "editor/ShellCommands.h"
#include "ui/Screen.h"

bool EditorCommand(int code) {
    switch (code) {
    case ExitQuit:
    case ExitF10:
    case ExitSave:
    case ExitSaveKeepEditing:
    case ExitNewFile:
    case ExitPickFile:
    case ExitSaveAndQuit: return EditorFileAction(code);
    case ExitDeleteLine:
        HideCursor();
        ClearEditorLine();
        StartKeys = "\x19"; // Ctrl-Y: the component deletes the cursor's line
        NormalCursor();
        break;
    case ExitHelp:
        ShowEditorNotice("EDITOR COMMANDS");
        ShowEditorHelp();
        ClearEditorLine();
        break;
    case ExitHelpLine:
        ShowEditorNotice("Help with ......");
        WaitForKey();
        ClearEditorLine();
        break;
    case ExitInsertLine:
        HideCursor();
        StartKeys = "\x0E"; // Ctrl-N: the component inserts a line
        NormalCursor();
        break;
    case ExitKeyLine:
        KeyLineState = KeyLineState == 1 ? 2 : 1;
        ClearEditorLine();
        ShowKeyLine();
        break;
    case ExitLowerBlock: ChangeBlockCase(false); break;
    case ExitUpperBlock: ChangeBlockCase(true); break;
    case ExitFind: StartKeys = "\x11\x06"; break; // Ctrl-Q Ctrl-F: the component's find
    case ExitGoToByte: GoToByteNumber(); break;
    case ExitCharCase: SwitchCharCase(); break;
    case ExitDateTime: TypeDateTime(); break;
    case ExitDrive: ChooseDrive(); break;
    default: break;
    }
    return false;
}
