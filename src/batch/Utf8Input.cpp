// ConvertUtf8ToCp437 on the platform's decoder and table: each character is
// taken to its CP437 byte or plain form; the first malformed sequence or
// character with neither stops the conversion and is named by its column.
#include "batch/Utf8Input.h"
#include "platform/cp437/Cp437.h"

Utf8Result ConvertUtf8ToCp437(const std::string& utf8, std::string& cp437) {
    cp437.clear();
    int column = 0;
    size_t i = 0;
    while (i < utf8.size()) {
        size_t start = i;
        ++column;
        char32_t code;
        if (!Utf8Next(utf8, i, code)) return {Utf8NotValid, column, utf8.substr(start, 1)};
        if (!UnicodeToCp437Text(code, cp437))
            return {Utf8NoCp437Form, column, utf8.substr(start, i - start)};
    }
    return {Utf8Converted, 0, ""};
}
