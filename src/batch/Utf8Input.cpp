// ConvertUtf8ToCp437 on the platform's decoder and table: each character is
// taken to its CP437 byte or plain form; the first malformed sequence or
// character with neither stops the conversion and is named by its column.
#include "batch/Utf8Input.h"
#include "platform/cp437/Cp437.h"

Utf8Result ConvertUtf8ToCp437(const std::string& utf8, std::string& cp437) {
    cp437.clear();
    Utf8Result result{Utf8Converted, 0, ""};
    Utf8ToCp437By(utf8, cp437, [&](const Utf8Unconverted& at) {
        result = {at.Malformed ? Utf8NotValid : Utf8NoCp437Form, at.Column,
                  utf8.substr(at.Start, at.Size)};
        return Utf8Stop;
    });
    return result;
}
