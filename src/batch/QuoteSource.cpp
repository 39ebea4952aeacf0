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

namespace {

// A read the program's watch stopped (the file did not end within the
// length any quote file has).
bool ReadStopped(const std::string& hostPath, std::string& problem) {
    if (!DosReadStopped()) return false;
    problem = hostPath + ": cannot read: no end within 256 MiB (not a quote file)";
    return true;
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
    int count = LoadQuoteFileAs(name, coding, openError, readError, text);
    if (openError != DosOk || readError != DosOk) {
        problem = hostPath + ": " + (openError != DosOk ? "cannot open: " : "") +
                  DosErrorText(openError != DosOk ? openError : readError);
        return false;
    }
    if (ReadStopped(hostPath, problem)) return false;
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
