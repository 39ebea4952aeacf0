// Random quote files through the command-line maker's UTF-8 input: the file
// read line by line into the quote store, and the text converted on its own,
// whose result must say exactly where a fault lies. Characters it converts
// are checked against the platform's table character by character, so that
// the batch maker, the screen program and the terminal read them alike.
#include "FuzzSupport.h"
#include "batch/QuoteSource.h"
#include "batch/Utf8Input.h"
#include "platform/cp437/Cp437.h"
#include "puzzle/PuzzleState.h"
#include "puzzle/SetupBlock.h"
#include "puzzle/ZText.h"
#include <vector>

namespace {

// Code points of valid UTF-8 (false at the first malformed sequence).
bool DecodeUtf8(const std::string& s, std::vector<char32_t>& codes) {
    for (size_t i = 0; i < s.size();) {
        auto b = static_cast<unsigned char>(s[i]);
        int n = b < 0x80             ? 1
                : (b & 0xE0) == 0xC0 ? 2
                : (b & 0xF0) == 0xE0 ? 3
                : (b & 0xF8) == 0xF0 ? 4
                                     : 0;
        if (n == 0 || i + n > s.size()) return false;
        char32_t code = n == 1 ? b : b & (0x7F >> n);
        for (int k = 1; k < n; k++) {
            auto c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xC0) != 0x80) return false;
            code = code << 6 | (c & 0x3F);
        }
        static const char32_t least[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < least[n] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        codes.push_back(code);
        i += n;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string& host = FuzzScratchDrive('B');
    LoadWorkingSettings();
    FuzzWriteFile(host + "/FUZZ.TXT", data, size);
    std::string problem;
    bool read = LoadBatchQuotes(host + "/FUZZ.TXT", EncodingUtf8, problem);
    FUZZ_CHECK(read || !problem.empty(), "a failed reading names its problem");
    FUZZ_CHECK(!read || (QuoteCount >= 0 && QuoteCount <= MaxQuotes), "quote count within 20");
    for (int q = 1; read && q <= QuoteCount; q++)
        FUZZ_CHECK(ZLength(QuoteSlots[q]) <= ZTextLimit, "quote within 1024");

    std::string text(reinterpret_cast<const char*>(data), size);
    std::string cp437;
    Utf8Result r = ConvertUtf8ToCp437(text, cp437);
    std::vector<char32_t> codes;
    bool valid = DecodeUtf8(text, codes);
    int characters = static_cast<int>(codes.size());
    switch (r.Fault) {
    case Utf8Converted: {
        FUZZ_CHECK(valid, "only valid UTF-8 converts");
        std::string expected;
        for (char32_t code : codes)
            FUZZ_CHECK(UnicodeToCp437Text(code, expected), "every character has a form");
        FUZZ_CHECK(cp437 == expected, "each character by the platform's table");
        break;
    }
    case Utf8NotValid:
        FUZZ_CHECK(!valid, "valid UTF-8 is not called invalid");
        FUZZ_CHECK(r.Column == characters + 1, "the column is the malformed character's");
        break;
    case Utf8NoCp437Form:
        // The text is decoded up to the fault; a malformed sequence may follow.
        FUZZ_CHECK(r.Column >= 1 && r.Column <= characters, "the column names a character");
        {
            std::string before, shown;
            for (int i = 0; i + 1 < r.Column; i++)
                FUZZ_CHECK(UnicodeToCp437Text(codes[i], before), "those before it convert");
            FUZZ_CHECK(cp437 == before, "converted up to the fault");
            std::string none;
            FUZZ_CHECK(!UnicodeToCp437Text(codes[r.Column - 1], none), "it has no form");
            AppendUtf8(shown, codes[r.Column - 1]);
            FUZZ_CHECK(r.Shown == shown, "the character shown is the one at fault");
        }
        break;
    }
    return 0;
}
