// Random text read as an integer, against a reference reading in 128-bit
// arithmetic; and random keys typed into the number field editor, whose
// accepted value must lie within its bounds. The input is the text, a zero
// byte, the field's parameters and the keys.
#include "FuzzSupport.h"
#include "platform/screen/Headless.h"
#include "platform/screen/Video.h"
#include "puzzle/SetupBlock.h"
#include "ui/FieldEditors.h"
#include "ui/Keyboard.h"
#include "ui/TextUtil.h"
#include "ui/Windows.h"
#include <climits>

namespace {

bool ReferenceLong(const std::string& text, long& value) {
    size_t first = 0, last = text.size();
    while (first < last && static_cast<uint8_t>(text[first]) <= 32)
        first++;
    while (last > first && static_cast<uint8_t>(text[last - 1]) <= 32)
        last--;
    std::string t = text.substr(first, last - first);
    size_t i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
    int base = 10;
    if (i < t.size() && t[i] == '$') base = 16, i++;
    if (i >= t.size()) return false;
    __int128 n = 0;
    for (; i < t.size(); i++) {
        char c = t[i];
        int d = c >= '0' && c <= '9'                 ? c - '0'
                : base == 16 && c >= 'a' && c <= 'f' ? c - 'a' + 10
                : base == 16 && c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                     : -1;
        if (d < 0) return false;
        n = n * base + d;
        if (n > static_cast<__int128>(LONG_MAX) + 1) n = static_cast<__int128>(LONG_MAX) + 2;
    }
    if (negative) n = -n;
    if (n < LONG_MIN || n > LONG_MAX) return false;
    value = static_cast<long>(n);
    return true;
}

// Keys for the field editor: most bytes are typed as characters, the top
// sixteen stand for the editing keys.
std::string KeyScript(const std::string& bytes) {
    static const char* named[16] = {"<Enter>", "<Esc>",    "<BS>",  "<Left>",  "<Right>", "<Home>",
                                    "<End>",   "<Del>",    "<Ins>", "<Enter>", "<Up>",    "<Down>",
                                    "<Tab>",   "<Ctrl-Y>", "<F1>",  "<Wait 3>"};
    std::string script;
    for (unsigned char c : bytes) {
        if (c >= 0xF0)
            script += named[c - 0xF0];
        else
            script += "<Char " + std::to_string(c) + ">";
    }
    return script;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzBytes in{data, size};
    std::string text = in.Until(0);
    long value = 12345, expected = 0;
    bool ok = TextToLong(text, value);
    FUZZ_CHECK(ok == ReferenceLong(text, expected), "accepted as the reference accepts");
    if (ok) FUZZ_CHECK(value == expected, "value as the reference reads it");

    // The field editor, placed where the program places its fields.
    int width = 1 + in.Take() % 12;
    int row = 1 + in.Take() % 25;
    std::string prompt = std::string("Number: ").substr(0, in.Take() % 9);
    int col = 1 + in.Take() % (81 - width - static_cast<int>(prompt.size()));
    long low = static_cast<int8_t>(in.Take()) * 3L;
    long high = low + in.Take() * 7L;
    long start = low + in.Take() % (high - low + 1);
    LoadWorkingSettings();
    HeadlessStart(KeyScript(in.Rest()));
    HeadlessSetPollLimit(1000);
    long number = start;
    bool accepted = false;
    try {
        accepted = EditNumber(prompt, row, col, width, 0x3F, 0x70, low, high, number);
    } catch (const KeyScriptEnded&) {}
    if (accepted)
        FUZZ_CHECK(number >= low && number <= high, "accepted value within bounds");
    else
        FUZZ_CHECK(number == start, "value unchanged when not accepted");
    FUZZ_CHECK(CursorRow >= 1 && CursorRow <= 25 && CursorCol >= 1 && CursorCol <= 80,
               "cursor on the screen");
    while (OpenWindowCount() > 0)
        CloseTopWindow();
    return 0;
}
