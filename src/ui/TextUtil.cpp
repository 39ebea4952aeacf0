// Text utilities. Texts are byte strings of CP437; a "blank" for trimming is
// any code from 0 to 32. The file-name helpers hand over to the DOS layer.
#include "ui/TextUtil.h"
#include "platform/cp437/Cp437.h"
#include "platform/dos/Dos.h"
#include <climits>

// Trims, pads, measures and converts byte strings, returning new strings and keeping no state
// between calls. Trim chains TrimLead and TrimTrail, and TextToLong trims before handing the text
// to ReadLong, which does the parsing. Bytes are taken as unsigned before they are compared or
// looked up in a set, so codes above 127 do not turn negative.
static bool IsBlank(char c) {
    return static_cast<unsigned char>(c) <= 32;
}

std::string TrimLead(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        i++;
    return text.substr(i);
}

std::string TrimTrail(const std::string& text) {
    size_t n = text.size();
    while (n > 0 && IsBlank(text[n - 1]))
        n--;
    return text.substr(0, n);
}

std::string Trim(const std::string& text) {
    return TrimTrail(TrimLead(text));
}

// The size is compared as int, so a zero or negative width returns the text unchanged instead of
// becoming a huge unsigned count.
std::string PadRight(const std::string& text, int width) {
    if (static_cast<int>(text.size()) >= width) return text;
    return text + std::string(width - text.size(), ' ');
}

std::string PadLeft(const std::string& text, int width) {
    if (static_cast<int>(text.size()) >= width) return text;
    return std::string(width - text.size(), ' ') + text;
}

std::string CenterText(const std::string& text, char fill, int width) {
    int len = static_cast<int>(text.size());
    if (len >= width) return text;
    // Integer division puts the odd fill character after the text: length 3 in width 8 gives 2
    // before and 3 after.
    int before = (width - len) / 2;
    return std::string(before, fill) + text + std::string(width - len - before, fill);
}

std::string RepeatChar(char ch, int count) {
    return count > 0 ? std::string(count, ch) : "";
}

std::string NumberText(long value) {
    return std::to_string(value);
}

std::string NumberText(long value, int width) {
    return PadLeft(std::to_string(value), width);
}

// Takes an optional sign, then an optional "$", then digits: "-$10" gives -16. When it returns
// false, value is untouched, but beyond may already be set.
bool ReadLong(const std::string& t, long& value, bool& beyond) {
    size_t i = 0;
    bool negative = false;
    beyond = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
    int base = 10;
    if (i < t.size() && t[i] == '$') {
        base = 16;
        i++;
    }
    // Refuses an empty text, a lone sign and a lone "$".
    if (i >= t.size()) return false;
    // Accumulate as a negative figure so that LONG_MIN can be read.
    long n = 0;
    for (; i < t.size(); i++) {
        int c = static_cast<unsigned char>(t[i]), d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            return false;
        // Past the range the figure no longer matters, but the remaining characters must still be
        // valid digits.
        if (beyond) continue;
        // Tests before multiplying, since signed overflow is undefined. If LONG_MIN were -128, n =
        // -12 with d = 8 compares with -12 and passes, giving -128; d = 9 compares with -11 and is
        // beyond.
        if (n < (LONG_MIN + d) / base)
            beyond = true;
        else
            n = n * base - d;
    }
    // LONG_MIN has no positive counterpart, so negating it below would overflow.
    if (!negative && n == LONG_MIN) beyond = true;
    if (beyond)
        value = negative ? LONG_MIN : LONG_MAX;
    else
        value = negative ? n : -n;
    return true;
}

bool TextToLong(const std::string& text, long& value) {
    long read;
    bool beyond;
    // Parses into a local, so the caller's value changes only on success.
    if (!ReadLong(Trim(text), read, beyond) || beyond) return false;
    value = read;
    return true;
}

std::string UpperCase(const std::string& text) {
    return Cp437UpperText(text);
}

int WordCount(const std::string& text, const CharSet& delimiters) {
    int count = 0;
    bool inWord = false;
    for (unsigned char c : text) {
        bool delim = delimiters.test(c);
        // A word counts at its first character, so runs of delimiters and those at either end add
        // nothing.
        if (!delim && !inWord) count++;
        inWord = !delim;
    }
    return count;
}

std::string ExtractWord(int n, const std::string& text, const CharSet& delimiters) {
    int count = 0;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && delimiters.test(static_cast<unsigned char>(text[i])))
            i++;
        // Only delimiters were left, so there is no further word.
        if (i >= text.size()) break;
        size_t start = i;
        while (i < text.size() && !delimiters.test(static_cast<unsigned char>(text[i])))
            i++;
        // Words count from 1: with a comma as delimiter, word 2 of "a,,b" is "b". An n below 1 or
        // past the last word falls through to the empty text.
        if (++count == n) return text.substr(start, i - start);
    }
    return "";
}

std::string FileNamePart(const std::string& path) {
    return DosNamePart(path);
}
std::string FullPathName(const std::string& name) {
    return DosFullName(name);
}
std::string CutTo83(const std::string& name) {
    return DosCut83(name);
}
int DosVersion() {
    return DosVersionMajor() * 256 + DosVersionMinor();
}
char CurrentDrive() {
    return DosCurrentDrive();
}
