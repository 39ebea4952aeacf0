// Definitions of the command loop's shared state.
#include "dialogs/AppState.h"

// Start values shared by the commands: no quotes, columns or puzzle yet, the answer key and
// appending switched on, and no scratch file name set.
bool QuotesLoaded = false;
bool ColumnsSet = false;
bool PuzzleMade = false;
bool WriteKey = true;
bool AppendMode = true;
std::string SetupFileName = "SK.PRN";
std::string WorkFileName;
bool MenuIntact = true;
int MenuExitKey = 0;

const char* const BannerLine =
    " << SKELVANE PUZZLE MAKER >>                              Puzzles for everyone  ";
const char* const StatusHelpText =
    "Use Arrow <\x1B\x1A> keys to select item from menu, <CR> to select.  ";
