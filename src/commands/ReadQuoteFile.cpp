// ReadQuoteFile: the reader as the Quote command uses it, with its failures
// reported on row 25. A read error after a successful open keeps the quotes
// ended before it, as if the file ended there.
#include "dialogs/Dialogs.h"
#include "platform/dos/Dos.h"
#include "puzzle/QuoteReader.h"
#include "puzzle/SetupBlock.h"

int ReadQuoteFile(const std::string& name) {
    int openError = DosOk;
    int readError = DosOk;
    int count = LoadQuoteFile(name, openError, readError);
    if (openError != DosOk) {
        WriteStatusLine("Cannot open file " + name, NormalColor);
        WaitForKey();
        return 0;
    }
    if (readError != DosOk) {
        WriteStatusLine("Cannot read file " + name, NormalColor);
        WaitForKey();
    }
    return count;
}
