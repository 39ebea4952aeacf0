// PuzzleText and PuzzleTextToUtf8. The text is WritePuzzleText into a memory
// output with no stop check: with no keyboard there is nothing to ask.
#include "batch/PuzzleFormats.h"
#include "output/PuzzleText.h"
#include "platform/cp437/Cp437.h"

std::string PuzzleText(bool withKey) {
    std::string text;
    TextOutput output = MemoryOutput(text);
    WritePuzzleText(output, withKey, nullptr);
    OutputFlush(output);
    return text;
}

std::string PuzzleTextToUtf8(const std::string& text) {
    std::string out;
    out.reserve(text.size() * 2);
    for (size_t i = 0; i < text.size(); ++i) {
        auto b = static_cast<uint8_t>(text[i]);
        if (b == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            out += '\n';
            ++i;
        } else if (b == '\f') {
            out += '\f';
        } else {
            AppendCp437(out, b);
        }
    }
    return out;
}
