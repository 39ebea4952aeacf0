// ReadQuoteFile: the reader as the Quote command uses it, with its failures
// reported on row 25. A read error after a successful open keeps the quotes
// ended before it, as if the file ended there. Characters of a UTF-8 file
// that CP437 cannot hold are read as "?" and counted once on row 25. A long
// read (a huge file, or a pseudo-file that never ends) says so on row 25, and
// Esc stops it the same way: the quotes read so far are kept.
#include "commands/ReadQuoteFile.h"
#include "commands/QuoteCommand.h"
#include "dialogs/Dialogs.h"
#include "platform/dos/Dos.h"
#include "platform/screen/Keys.h"
#include "puzzle/QuoteReader.h"
#include "puzzle/SetupBlock.h"

namespace {

constexpr long QuietBytes = 1L << 20; // read without a look at the keys
std::string Reading;                  // the name being read
bool Told = false;                    // row 25 says that Esc stops the reading

bool EscStopsReading(long bytesRead) {
    if (bytesRead < QuietBytes) return false;
    if (!Told) {
        WriteStatusLine("Reading file " + Reading + " ... Esc stops the reading", NormalColor);
        Told = true;
    }
    // Keys typed before the Esc stay, in their order, for what follows.
    return KeyTakeTyped(27);
}

} // namespace

bool QuoteFileReadAsUtf8 = false;

int ReadQuoteFile(const std::string& name) {
    int openError = DosOk;
    int readError = DosOk;
    QuoteFileText text;
    Reading = name;
    Told = false;
    DosSetReadWatch(EscStopsReading);
    int count = LoadQuoteFileAs(name, QuoteCodingAuto, openError, readError, text);
    bool stopped = DosReadStopped();
    QuoteFileReadAsUtf8 = openError == DosOk && text.Utf8;
    DosSetReadWatch(nullptr);
    if (openError != DosOk) {
        WriteStatusLine("Cannot open file " + name, NormalColor);
        WaitForKey();
        return 0;
    }
    if (readError != DosOk) {
        WriteStatusLine("Cannot read file " + name, NormalColor);
        WaitForKey();
    } else if (stopped) {
        WriteStatusLine("Reading of " + name + " stopped: the quotes read so far are kept",
                        NormalColor);
        WaitForKey();
    }
    if (text.Replaced > 0) {
        WriteStatusLine(text.Replaced == 1
                            ? std::string("1 character has no CP437 form and reads as \"?\"")
                            : std::to_string(text.Replaced) +
                                  " characters have no CP437 form and read as \"?\"",
                        NormalColor);
        WaitForKey();
    }
    return count;
}
