// The start shared by the Print and File commands: they run only on a made
// puzzle, under the banner.
#include "app/AppState.h"
#include "app/Dialogs.h"
#include "output/OutputCommands.h"
#include "settings/SetupBlock.h"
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
