// ConvertUtf8ToCp437. The text is first walked as UTF-8 (so that a fault can
// be told by character and a malformed sequence told apart from a character
// CP437 lacks), then handed to iconv, whose stopping point names the fault.
#include "batch/Utf8Input.h"
#include <cerrno>
#include <iconv.h>
#include <vector>

namespace {

// Byte length of the UTF-8 sequence starting at i; 0 when it is malformed
// (bad lead byte, missing continuation, overlong form, surrogate, too large).
size_t SequenceLength(const std::string& s, size_t i) {
    auto b = static_cast<unsigned char>(s[i]);
    size_t n;
    char32_t code;
    if (b < 0x80) return 1;
    if ((b & 0xE0) == 0xC0) {
        n = 2;
        code = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
        n = 3;
        code = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
        n = 4;
        code = b & 0x07;
    } else {
        return 0;
    }
    if (i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k) {
        auto c = static_cast<unsigned char>(s[i + k]);
        if ((c & 0xC0) != 0x80) return 0;
        code = (code << 6) | (c & 0x3F);
    }
    static const char32_t Least[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < Least[n] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return n;
}

} // namespace

Utf8Result ConvertUtf8ToCp437(const std::string& utf8, std::string& cp437) {
    cp437.clear();
    bool plain = true; // ASCII is its own CP437 form
    for (char c : utf8)
        if (static_cast<unsigned char>(c) >= 0x80) plain = false;
    if (plain) {
        cp437 = utf8;
        return {Utf8Converted, 0, ""};
    }
    // Where each character starts, to turn iconv's byte position into a column.
    std::vector<size_t> starts;
    for (size_t i = 0; i < utf8.size();) {
        size_t n = SequenceLength(utf8, i);
        if (n == 0) {
            starts.push_back(i);
            return {Utf8NotValid, static_cast<int>(starts.size()),
                    utf8.substr(i, 1)}; // cp437 stays empty: nothing was converted
        }
        starts.push_back(i);
        i += n;
    }
    iconv_t converter = iconv_open("CP437", "UTF-8");
    if (converter == reinterpret_cast<iconv_t>(-1)) return {Utf8NoCp437Form, 1, ""};
    std::string out(utf8.size(), '\0');
    char* in = const_cast<char*>(utf8.data());
    size_t inLeft = utf8.size();
    char* to = out.data();
    size_t outLeft = out.size();
    Utf8Result result{Utf8Converted, 0, ""};
    if (iconv(converter, &in, &inLeft, &to, &outLeft) == static_cast<size_t>(-1)) {
        size_t at = static_cast<size_t>(in - utf8.data());
        int column = 1;
        while (column < static_cast<int>(starts.size()) && starts[column] <= at)
            ++column;
        size_t length = SequenceLength(utf8, at);
        result = {Utf8NoCp437Form, column, utf8.substr(at, length == 0 ? 1 : length)};
    }
    iconv_close(converter);
    out.resize(out.size() - outLeft);
    cp437 = out;
    return result;
}
