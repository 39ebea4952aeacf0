// The line rules of the quote file and the reading of a whole file. Lines are
// trimmed of codes 0..32 at both ends before they are classified; the
// classification order is comment, author, title, text, empty.
#include "puzzle/QuoteReader.h"
#include "platform/dos/Dos.h"
#include "puzzle/SetupBlock.h"
#include "ui/TextUtil.h"
#include <cstring>

namespace {

constexpr int MaxLineLength = 255;
constexpr size_t MaxNoteLength = 80; // titles and author lines

void EndQuote(QuoteReading& reading) {
    int number = reading.Ended + 1;
    ZText text;
    ZTrim(reading.Gathered, text);
    bool filled = text[0] != 0;
    if (filled) ZAppend(text, std::string(1, static_cast<char>(DelimiterChar)), text);
    if (QuoteSlots[number] != nullptr) std::memcpy(QuoteSlots[number], text, ZTextSize);
    reading.Ended = number;
    if (filled) reading.LastFilled = number;
    reading.Gathered[0] = 0;
}

} // namespace

void StartQuoteReading(QuoteReading& reading) {
    for (int i = 1; i <= MaxQuotes; ++i) {
        QuoteTitles[i].clear();
        QuoteAuthors[i].clear();
    }
    reading.Ended = 0;
    reading.LastFilled = 0;
    reading.Gathered[0] = 0;
}

bool TakeQuoteLine(QuoteReading& reading, const std::string& line) {
    if (reading.Ended >= MaxQuotes) return false;
    std::string trimmed = Trim(line.substr(0, MaxLineLength));
    if (trimmed.empty()) {
        EndQuote(reading);
    } else {
        auto first = static_cast<uint8_t>(trimmed[0]);
        int number = reading.Ended + 1;
        if (first == CommentChar) {
            // a remark: ignored
        } else if (first == AuthorChar) {
            QuoteAuthors[number] = trimmed.substr(1, MaxNoteLength);
        } else if (first == UserChar) {
            QuoteTitles[number] = trimmed.substr(1, MaxNoteLength);
        } else {
            // A zero byte would end the quote text early: it is read as a blank.
            for (char& c : trimmed)
                if (c == 0) c = ' ';
            if (ZLength(reading.Gathered) + static_cast<int>(trimmed.size()) < ZTextLimit)
                ZAppend(reading.Gathered, trimmed + " ", reading.Gathered);
        }
    }
    return reading.Ended < MaxQuotes;
}

int LoadQuoteFile(const std::string& name, int& openError, int& readError) {
    readError = DosOk;
    DosFile file = -1;
    openError = DosOpen(name, DosForReading, file);
    if (openError != DosOk) return 0;
    QuoteReading reading;
    StartQuoteReading(reading);
    std::string line;
    int error = DosOk;
    while (DosReadLine(file, line, MaxLineLength, error) && error == DosOk) {
        if (!TakeQuoteLine(reading, line)) break;
    }
    readError = error;
    DosClose(file);
    return reading.LastFilled;
}
