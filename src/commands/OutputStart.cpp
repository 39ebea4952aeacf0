// The start shared by the Print and File commands: they run only on a made
// puzzle, under the banner.
#include "commands/OutputCommands.h"
#include "dialogs/AppState.h"
#include "dialogs/Dialogs.h"
#include "puzzle/SetupBlock.h"
#include "ui/Screen.h"

bool OutputCommandStart() {
    if (!PuzzleMade) {
        ShowNotice(15, " You must MAKE puzzle first. Press a key to continue ", ReverseColor,
                   BrightColor, 0);
        return false;
    }
    WriteAt(BannerLine, 1, 1, ReverseColor);
    return true;
}
