// LoadBatchQuotes: the screen program's reader, LoadQuoteFileAs, with the
// coding the run asks for; where the screen program reads a character with
// no CP437 form as "?", the batch maker refuses the file and names the place.
#include "batch/QuoteSource.h"
#include "output/DosErrorText.h"
#include "platform/dos/Dos.h"
#include "puzzle/PuzzleState.h"
#include "puzzle/QuoteReader.h"
#include "puzzle/QuoteSlots.h"
#include <cstdlib>
#include <sys/stat.h>

namespace {

// A quote file is read no further than its size allows (two passes, and
// room for a file that grows a little meanwhile): a pseudo-file that never
// ends (a link to /proc/self/pagemap, whose size is 0) is refused instead of
// read for ever.
long QuoteReadLimit = 0;

bool TooLong(long bytesRead) {
    return bytesRead > QuoteReadLimit;
}

} // namespace

void PrepareQuoteStore() {
    if (QuoteSlots[1] == nullptr) AllocateQuoteSlots();
}

std::string DosNameOfArgument(const std::string& hostPath) {
    if (hostPath.empty()) return "";
    // The file the kernel resolves ("link/../x" through the link's target).
    char* real = realpath(hostPath.c_str(), nullptr);
    std::string path = real ? std::string(real) : hostPath;
    std::free(real);
    return DosNameOfHostPath(path);
}

bool LoadBatchQuotes(const std::string& hostPath, QuoteEncoding encoding, std::string& problem) {
    PrepareQuoteStore();
    std::string name = DosNameOfArgument(hostPath);
    if (name.empty()) {
        problem = hostPath + ": cannot open: " + DosErrorText(DosFileNotFound);
        return false;
    }
    QuoteFileCoding coding = encoding == EncodingCp437  ? QuoteCodingCp437
                             : encoding == EncodingUtf8 ? QuoteCodingUtf8
                                                        : QuoteCodingAuto;
    int openError = DosOk;
    int readError = DosOk;
    QuoteFileText text;
    struct stat info;
    long size = stat(hostPath.c_str(), &info) == 0 ? static_cast<long>(info.st_size) : 0;
    QuoteReadLimit = 2 * size + (16L << 20);
    DosSetReadWatch(TooLong);
    int count = LoadQuoteFileAs(name, coding, openError, readError, text);
    bool stopped = DosReadStopped();
    DosSetReadWatch(nullptr);
    if (openError != DosOk || readError != DosOk) {
        problem = hostPath + ": " + (openError != DosOk ? "cannot open: " : "") +
                  DosErrorText(openError != DosOk ? openError : readError);
        return false;
    }
    if (stopped) {
        problem =
            hostPath + ": cannot read: it reads on past its size without end (not a quote file)";
        return false;
    }
    if (text.Malformed || text.Replaced > 0) {
        problem = hostPath + ": line " + std::to_string(text.FaultLine) + ", column " +
                  std::to_string(text.FaultColumn) + ": " +
                  (text.FaultMalformed ? std::string("not valid UTF-8")
                                       : "the character " + text.FaultShown + " has no CP437 form");
        return false;
    }
    QuoteCount = count;
    return true;
}
