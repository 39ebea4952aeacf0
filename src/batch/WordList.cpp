// LoadWordList and WordsOfList. The whole file is read in large
// pieces (a word list has some hundred thousand lines), then split.
#include "batch/WordList.h"
#include "batch/QuoteSource.h"
#include "batch/Utf8Input.h"
#include "output/DosErrorText.h"
#include "platform/Cp437.h"
#include "platform/dos/Dos.h"
#include "puzzle/PuzzleState.h"
#include "puzzle/SetupBlock.h"

std::vector<std::string> WordsOfList(const std::string& text) {
    std::vector<std::string> words;
    std::string converted;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        Utf8Result result = ConvertUtf8ToCp437(line, converted);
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
        if (usable) words.push_back(Cp437UpperText(converted));
    }
    return words;
}

bool LoadWordList(const std::string& hostPath, std::vector<std::string>& words,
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
    words = WordsOfList(text);
    return true;
}
