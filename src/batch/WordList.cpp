// LoadWordList and WordsOfList. The whole file is read in large
// pieces (a word list has some hundred thousand lines), then split.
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

std::vector<std::string> WordsOfList(const std::string& text, bool withNames) {
    std::vector<std::string> words;
    std::string line, converted;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        line.assign(text, start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        bool ascii = true; // most lines: nothing to convert
        for (char c : line)
            if (static_cast<uint8_t>(c) >= 0x80) ascii = false;
        Utf8Result result{};
        if (ascii)
            converted = line;
        else
            result = ConvertUtf8ToCp437(line, converted);
        if (result.Fault == Utf8NotValid)
            converted = line;
        else if (result.Fault == Utf8NoCp437Form)
            continue;
        if (converted.empty() || converted.size() > static_cast<size_t>(MaxColumns)) continue;
        bool usable = true;
        for (char c : converted) {
            auto b = static_cast<uint8_t>(c);
            if (DelimiterSet[b] || b == DelimiterChar || b < 32) usable = false;
        }
        if (!usable) continue;
        std::string word = Cp437UpperText(converted);
        // A short word is taken when it is a real one, capital or not (I).
        if (word.size() <= 2 ? !RealShortWord(word)
                             : !withNames && Capital(static_cast<uint8_t>(converted[0])))
            continue;
        words.push_back(word);
    }
    return words;
}

bool LoadWordList(const std::string& hostPath, bool withNames, std::vector<std::string>& words,
                  std::string& problem) {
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
    std::string text;
    char buffer[65536];
    int got = 0;
    while ((error = DosRead(file, buffer, sizeof buffer, got)) == DosOk && got > 0)
        text.append(buffer, static_cast<size_t>(got));
    DosClose(file);
    if (error != DosOk) {
        problem = hostPath + ": " + DosErrorText(error);
        return false;
    }
    words = WordsOfList(text, withNames);
    return true;
}
