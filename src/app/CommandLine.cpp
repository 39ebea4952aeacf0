// The usage and version texts of skelvn.
#include "app/CommandLine.h"
#include <cstring>

// Answers two options from the first argument alone and leaves printing to the caller. The
// program's main function asks here before its start checks and before the terminal starts, so the
// texts go to plain standard output.
static const char* const UsageText =
    R"(Usage: skelvn [QUOTEFILE]
       skelvn --help | --version

Skelvane makes drop-quote puzzles in a full-screen program for a terminal of
at least 80 columns by 25 rows: Quote reads a quote file, Columns shapes the
grid, Make scrambles the clues, File writes the puzzle (as text, or as a PDF
or a playable web page for a name ending in .PDF, .HTM or .HTML) and Print
prints it.

  QUOTEFILE   the quote file the Quote command offers in this run (the
              saved default is QUOTES.DAT)
  --help      print this text and exit
  --version   print the version and exit

Settings are kept inside the program file itself (Settings, Save Setup).
The printer ports LPT1-LPT3 are /dev/lp0-2 (or /dev/usb/lp0-2); a port with
no device prints to the print queue named in SKELVN_LPT1-SKELVN_LPT3, LPT1
with none named to the default destination (CUPS_SERVER names the server).
PDF pages take the system's paper (PAPERSIZE, /etc/papersize).

The user's guide opens with Alt-F1 in the program; see also skelvn(1) and
skelvn-batch(1), the command-line puzzle maker.
)";

bool CommandLineAnswer(int argc, const char* const* argv, std::string& text) {
    // Must come before the comparisons: without an argument argv[1] is no string that strcmp could
    // read.
    if (argc < 2) return false;
    if (std::strcmp(argv[1], "--help") == 0) {
        text = UsageText;
        return true;
    }
    if (std::strcmp(argv[1], "--version") == 0) {
        text = std::string("skelvn ") + SKELVN_VERSION + "\n";
        return true;
    }
    // An unknown option such as --foo also ends here and is then taken as a quote file name. The
    // caller's text stays unchanged.
    return false;
}
