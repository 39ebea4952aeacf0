// The open file changed on disk by another program: its stamp is noted when
// the file is loaded and after each save, and a save over a file whose stamp
// has changed since (or that has appeared since) asks first on row 25, with
// N the default (Enter and Esc too), so that nothing the other program wrote
// is overwritten by a key pressed in passing.
#include "editor/EditorShell.h"
#include "platform/dos/Dos.h"
#include "ui/Screen.h"

static DosFileStamp OnDisk; // the open file as the editor last read or wrote it

void NoteFileOnDisk() {
    OnDisk = DosStampOf(EditorFullName(Editor));
}

bool OverwriteAllowed() {
    DosFileStamp now = DosStampOf(EditorFullName(Editor));
    if (!now.Exists || DosSameStamp(now, OnDisk)) return true;
    VideoCell row[80];
    for (int col = 1; col <= 80; ++col)
        row[col - 1] = VideoGet(25, col);
    bool yes = AskNoByDefaultLine("File changed on disk. Overwrite it? (Y/N) [N] ");
    for (int col = 1; col <= 80; ++col)
        VideoPut(25, col, row[col - 1].Ch, row[col - 1].Attr);
    return yes;
}
