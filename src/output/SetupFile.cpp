// Reading and sending a printer setup file. A word is a run of characters that
// are not blank, comma or slash; quoted text therefore cannot hold those three,
// and the comment character ends the useful part of a line even inside quotes.
#include "output/SetupFile.h"
#include "puzzle/SetupBlock.h"
#include "ui/TextUtil.h"

static bool IsDelimiter(uint8_t c) {
    return c == ' ' || c == ',' || c == '/';
}

bool SetupNumber(const std::string& word, long& value) {
    bool beyond;
    return ReadLong(word, value, beyond);
}

static void SendWord(const std::string& raw, TextOutput& output) {
    std::string word = Trim(raw);
    if (word.empty()) return;
    char first = word.front(), last = word.back();
    if ((first == '"' || first == '\'') && first == last) {
        if (word.size() > 2) OutputString(output, Trim(word.substr(1, word.size() - 2)));
        return;
    }
    long value;
    if (SetupNumber(word, value) && value >= 0 && value <= 255)
        OutputChar(output, static_cast<uint8_t>(value));
}

void SendSetupLine(const std::string& line, uint8_t commentChar, TextOutput& output) {
    std::string text = Trim(line);
    if (text.empty() || static_cast<uint8_t>(text[0]) == commentChar) return;
    size_t comment = text.find(static_cast<char>(commentChar));
    if (comment != std::string::npos) text = Trim(text.substr(0, comment));
    size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && IsDelimiter(static_cast<uint8_t>(text[at])))
            at++;
        size_t end = at;
        while (end < text.size() && !IsDelimiter(static_cast<uint8_t>(text[end])))
            end++;
        if (end > at) SendWord(text.substr(at, end - at), output);
        at = end;
    }
}

bool SendSetupFile(const std::string& name, TextOutput& output) {
    if (Trim(name).empty() || !DosFileExists(name)) return false;
    DosFile file;
    if (DosOpen(name, DosForReading, file) != DosOk) return false;
    std::string line;
    int error = 0;
    while (output.Error == 0 && DosReadLine(file, line, 255, error))
        SendSetupLine(line, CommentChar, output);
    DosClose(file);
    OutputFlush(output);
    return true;
}
