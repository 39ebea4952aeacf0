// The file picker: one listing per directory visited, changing into each
// subdirectory the user enters.
//
// A directory that was listed but cannot be entered (removed since, or not
// open to the user) is reported in a message window, and the same
// directory is listed again, as it was.
#include "files/PickFile.h"
#include "dialogs/Dialogs.h"
#include "files/BrowseDirectory.h"
#include "files/FileDialogs.h"
#include "platform/dos/Dos.h"
#include "ui/Keyboard.h"
#include "ui/Screen.h"
#include "ui/Windows.h"

// Makes the directory (and its drive) current; false when it cannot be entered.
static bool EnterDirectory(const std::string& name) {
    if (DosChangeDirectory(name) != DosOk) return false;
    if (name.size() >= 2 && name[1] == ':') DosSetDrive(name[0]);
    return true;
}

static void ReportCannotEnter(const std::string& name) {
    if (!MessageWindow(1, "Cannot enter " + name + " .. press a key ", 0x70, 0x0F)) return;
    ReadKeyCode();
    CloseTopWindow();
}

std::string PickFile(const std::string& directory, const std::string& mask, bool enterDirectories,
                     bool infoPanel) {
    std::string path = directory;
    if (path.empty() || (path.back() != ':' && path.back() != '\\')) path += '\\';
    std::string pattern = mask.empty() ? "*.*" : mask;

    CursorState cursor = SaveCursor();
    HideCursor();
    bool breakWas = SetCtrlBreak(false);

    std::string result;
    for (;;) {
        result = BrowseDirectory(path, pattern, infoPanel);
        if (!enterDirectories || result.find('<') == std::string::npos) break;
        std::string name = result;
        DeleteChars("<>", name);
        if (EnterDirectory(name))
            path = DosCurrentDirectory();
        else
            ReportCannotEnter(name);
    }

    SetCtrlBreak(breakWas);
    RestoreCursor(cursor);
    return result;
}
