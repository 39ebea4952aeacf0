// LoadBatchQuotes: CP437 files go through LoadQuoteFile unchanged; UTF-8 files
// through the same line reader and TakeQuoteLine, with each line converted in
// between. Lines are read long (the reader keeps the first 255 characters of
// the converted line, as for a CP437 file).
#include "batch/QuoteSource.h"
#include "batch/Utf8Input.h"
#include "output/DosErrorText.h"
#include "platform/dos/Dos.h"
#include "puzzle/PuzzleState.h"
#include "puzzle/QuoteReader.h"
#include "puzzle/QuoteSlots.h"

namespace {

constexpr int LongestUtf8Line = 65536;

bool ReadUtf8Quotes(DosFile file, const std::string& shownName, std::string& problem) {
    QuoteReading reading;
    StartQuoteReading(reading);
    std::string line;
    std::string converted;
    int error = DosOk;
    int number = 0;
    while (DosReadLine(file, line, LongestUtf8Line, error) && error == DosOk) {
        ++number;
        if (number == 1 && line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
        Utf8Result result = ConvertUtf8ToCp437(line, converted);
        if (result.Fault != Utf8Converted) {
            problem = shownName + ": line " + std::to_string(number) + ", column " +
                      std::to_string(result.Column) + ": " +
                      (result.Fault == Utf8NotValid
                           ? std::string("not valid UTF-8")
                           : "the character " + result.Shown + " has no CP437 form");
            return false;
        }
        if (!TakeQuoteLine(reading, converted)) break;
    }
    if (error != DosOk) {
        problem = shownName + ": " + DosErrorText(error);
        return false;
    }
    QuoteCount = reading.LastFilled;
    return true;
}

} // namespace

void PrepareQuoteStore() {
    if (QuoteSlots[1] == nullptr) AllocateQuoteSlots();
}

std::string DosNameOfArgument(const std::string& hostPath) {
    if (hostPath.empty()) return "";
    return DosNameOfHostPath(hostPath);
}

bool LoadBatchQuotes(const std::string& hostPath, QuoteEncoding encoding, std::string& problem) {
    PrepareQuoteStore();
    std::string name = DosNameOfArgument(hostPath);
    if (name.empty()) {
        problem = hostPath + ": cannot open: " + DosErrorText(DosFileNotFound);
        return false;
    }
    if (encoding == EncodingCp437) {
        int openError = DosOk;
        int readError = DosOk;
        int count = LoadQuoteFile(name, openError, readError);
        if (openError != DosOk || readError != DosOk) {
            problem = hostPath + ": " + (openError != DosOk ? "cannot open: " : "") +
                      DosErrorText(openError != DosOk ? openError : readError);
            return false;
        }
        QuoteCount = count;
        return true;
    }
    DosFile file = -1;
    int error = DosOpen(name, DosForReading, file);
    if (error != DosOk) {
        problem = hostPath + ": cannot open: " + DosErrorText(error);
        return false;
    }
    bool good = ReadUtf8Quotes(file, hostPath, problem);
    DosClose(file);
    return good;
}
