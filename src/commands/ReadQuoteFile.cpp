// ReadQuoteFile: the reader as the Quote command uses it, with its failures
// reported on row 25. A read error after a successful open keeps the quotes
// ended before it, as if the file ended there. Characters of a UTF-8 file
// that CP437 cannot hold are read as "?" and counted once on row 25.
#include "dialogs/Dialogs.h"
#include "platform/dos/Dos.h"
#include "puzzle/QuoteReader.h"
#include "puzzle/SetupBlock.h"

int ReadQuoteFile(const std::string& name) {
    int openError = DosOk;
    int readError = DosOk;
    QuoteFileText text;
    int count = LoadQuoteFileAs(name, QuoteCodingAuto, openError, readError, text);
    if (openError != DosOk) {
        WriteStatusLine("Cannot open file " + name, NormalColor);
        WaitForKey();
        return 0;
    }
    if (readError != DosOk) {
        WriteStatusLine("Cannot read file " + name, NormalColor);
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
