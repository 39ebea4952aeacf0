// LoadWordList and WordsOfList. The file is read in large pieces (a word
// list has some hundred thousand lines) and split as it comes, within the
// bounds of a list: a line longer than any run is skipped as it is read, and
// reading stops at the most a list may hold (bytes read, words kept).
#include "batch/WordList.h"
#include "batch/QuoteSource.h"
#include "batch/Utf8Input.h"
#include "output/DosErrorText.h"
#include "platform/cp437/Cp437.h"
#include "platform/dos/Dos.h"
#include "puzzle/PuzzleState.h"
#include "puzzle/SetupBlock.h"

namespace {

// The English words of one and two letters, as a setter would accept them.
const char* const ShortWords[] = {
    "A",  "I",  "AD", "AH", "AM", "AN", "AS", "AT", "AW", "AX", "AY", "BE", "BY",
    "DO", "EH", "GO", "HA", "HE", "HI", "HM", "HO", "IF", "IN", "IS", "IT", "LA",
    "LO", "MA", "ME", "MY", "NO", "OF", "OH", "OK", "ON", "OR", "OW", "OX", "OY",
    "PA", "SO", "TO", "UH", "UM", "UP", "US", "WE", "YA", "YE", "YO",
};

// A capital letter: one that has a lower-case form.
bool Capital(uint8_t b) {
    return Cp437Lower(b) != b;
}

} // namespace

bool RealShortWord(const std::string& word) {
    for (const char* known : ShortWords)
        if (word == known) return true;
    return false;
}

// The word a line of a list gives, upper case; false when it gives none.
static bool WordOfLine(std::string& line, bool withNames, std::string& word) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    bool ascii = true; // most lines: nothing to convert
    for (char c : line)
        if (static_cast<uint8_t>(c) >= 0x80) ascii = false;
    std::string converted;
    Utf8Result result{};
    if (ascii)
        converted = line;
    else
        result = ConvertUtf8ToCp437(line, converted);
    if (result.Fault == Utf8NotValid)
        converted = line;
    else if (result.Fault == Utf8NoCp437Form)
        return false;
    if (converted.empty() || converted.size() > static_cast<size_t>(MaxColumns)) return false;
    for (char c : converted) {
        auto b = static_cast<uint8_t>(c);
        if (DelimiterSet[b] || b == DelimiterChar || b < 32) return false;
    }
    word = Cp437UpperText(converted);
    // A short word is taken when it is a real one, capital or not (I).
    return word.size() <= 2 ? RealShortWord(word)
                            : withNames || !Capital(static_cast<uint8_t>(converted[0]));
}

std::vector<std::string> WordsOfList(const std::string& text, bool withNames) {
    std::vector<std::string> words;
    std::string line, word;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        line.assign(text, start, end - start);
        start = end + 1;
        if (WordOfLine(line, withNames, word)) words.push_back(word);
    }
    return words;
}

bool LoadWordList(const std::string& hostPath, bool withNames, std::vector<std::string>& words,
                  std::string& problem, std::string& notice) {
    notice.clear();
    words.clear();
    std::string name = DosNameOfArgument(hostPath);
    if (name.empty()) {
        problem = hostPath + ": cannot open: " + DosErrorText(DosFileNotFound);
        return false;
    }
    DosFile file = -1;
    int error = DosOpen(name, DosForReading, file);
    if (error != DosOk) {
        problem = hostPath + ": cannot open: " + DosErrorText(error);
        return false;
    }
    // A line longer than this many bytes holds no word (a run is at most
    // MaxColumns characters, of at most 4 bytes each in UTF-8).
    constexpr size_t LongestLine = 4 * MaxColumns + 1;
    std::string line, word;
    bool skipping = false; // inside a line too long to be a word
    long lines = 0, tooLong = 0, bytes = 0;
    bool full = false;
    char buffer[65536];
    int got = 0;
    while (!full && (error = DosRead(file, buffer, sizeof buffer, got)) == DosOk && got > 0) {
        bytes += got;
        for (int k = 0; k < got && !full; ++k) {
            char c = buffer[k];
            if (c != '\n') {
                if (skipping) continue;
                if (line.size() == LongestLine) {
                    skipping = true;
                    ++tooLong;
                    line.clear();
                    continue;
                }
                line.push_back(c);
                continue;
            }
            ++lines;
            if (!skipping && WordOfLine(line, withNames, word)) words.push_back(word);
            skipping = false;
            line.clear();
            full = words.size() >= static_cast<size_t>(MostListWords);
        }
        if (bytes >= MostListBytes) full = true;
    }
    if (!full && error == DosOk && !skipping && !line.empty() && WordOfLine(line, withNames, word))
        words.push_back(word);
    DosClose(file);
    if (error != DosOk) {
        problem = hostPath + ": " + DosErrorText(error);
        return false;
    }
    if (tooLong > 0)
        notice = hostPath + ": " + std::to_string(tooLong) + (tooLong == 1 ? " line" : " lines") +
                 " longer than " + std::to_string(LongestLine - 1) + " bytes left out";
    if (full) {
        if (!notice.empty())
            notice += "; ";
        else
            notice = hostPath + ": ";
        notice += "a word list holds at most " + std::to_string(MostListWords) + " words and " +
                  std::to_string(MostListBytes >> 20) + " MiB: the rest after line " +
                  std::to_string(lines) + " left out";
    }
    return true;
}
