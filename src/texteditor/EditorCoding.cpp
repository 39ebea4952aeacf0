// A UTF-8 file in the editor: its text is shown and edited in CP437, and a
// save gives it back in UTF-8 with its own byte-order mark (or none), its own
// end mark (or none) and its line ends. Nothing of the file changes that the
// user did not change: the stretch before the first change and after the
// last keeps the file's own bytes, so a character without a CP437 form
// (shown in its plain form, or as "?") is kept as it was unless the edit
// reached it. Control bytes write as the file held them: a control
// character as itself, a control picture ("§", "¶", "☺") as the picture.
#include "platform/cp437/Cp437.h"
#include "platform/cp437/TextCoding.h"
#include "texteditor/EditorInternal.h"
#include <algorithm>

namespace {

bool IsControlByte(uint8_t b) {
    return b < 0x20 || b == 0x7F;
}

int ControlSlot(uint8_t b) {
    return b == 0x7F ? 0x20 : b;
}

// How a control byte the file did not tell is written: the layout bytes
// (tab, line ends, form feed, Esc, the end mark) and NUL as themselves,
// the others (typed as their pictures) as the pictures.
bool PictureByDefault(uint8_t b) {
    return b != 0 && b != 9 && b != 10 && b != 12 && b != 13 && b != 0x1A && b != 0x1B;
}

// One character of the file as the text shows it.
void AddUnit(EditorCoding& coding, std::string& shown, size_t rawStart, size_t rawEnd,
             const std::string& bytes, bool unmappable) {
    EditorCodingUnit unit;
    unit.ShownStart = static_cast<uint32_t>(shown.size());
    unit.ShownLength = static_cast<uint8_t>(bytes.size());
    unit.RawStart = static_cast<uint32_t>(rawStart);
    unit.RawLength = static_cast<uint8_t>(rawEnd - rawStart);
    unit.Unmappable = unmappable;
    coding.Units.push_back(unit);
    shown += bytes;
    if (unmappable) coding.Unmappable++;
}

// The UTF-8 form of one shown byte.
void AppendShownByte(const EditorCoding& coding, uint8_t b, std::string& out) {
    bool itself = IsControlByte(b) ? !coding.Picture[ControlSlot(b)] : b < 0x80;
    if (itself)
        out += static_cast<char>(b);
    else
        AppendCp437(out, b);
}

} // namespace

void EdDecodeUtf8(EditorCoding& coding, const std::string& raw, std::string& shown) {
    coding.Units.clear();
    coding.Unmappable = 0;
    coding.Raw = raw;
    shown.clear();
    bool sawRaw[33] = {}, sawPicture[33] = {};
    for (size_t i = 0; i < raw.size();) {
        size_t start = i;
        char32_t code;
        bool valid = Utf8Next(raw, i, code);
        uint8_t byte = 0;
        if (valid && UnicodeToCp437(code, byte)) {
            if (IsControlByte(byte)) (code < 0x80 ? sawRaw : sawPicture)[ControlSlot(byte)] = true;
            AddUnit(coding, shown, start, i, std::string(1, static_cast<char>(byte)), false);
            continue;
        }
        // No CP437 form: the plain form the quote reader reads, else "?".
        const char* plain = valid ? Cp437PlainForm(code) : nullptr;
        AddUnit(coding, shown, start, i, plain ? std::string(plain) : std::string("?"), true);
    }
    for (int slot = 0; slot <= 0x20; slot++) {
        uint8_t b = slot == 0x20 ? 0x7F : static_cast<uint8_t>(slot);
        coding.Picture[slot] = sawPicture[slot] || (!sawRaw[slot] && PictureByDefault(b));
    }
    // A byte the file holds both ways cannot be written back both ways: its
    // pictures count as characters without a form.
    for (EditorCodingUnit& unit : coding.Units) {
        if (unit.Unmappable || unit.RawLength < 2 || unit.ShownLength != 1) continue;
        auto b = static_cast<uint8_t>(shown[unit.ShownStart]);
        if (!IsControlByte(b) || !sawRaw[ControlSlot(b)]) continue;
        shown[unit.ShownStart] = '?';
        unit.Unmappable = true;
        coding.Unmappable++;
    }
    for (int slot = 0; slot <= 0x20; slot++)
        if (sawRaw[slot]) coding.Picture[slot] = false;
    coding.Shown = shown;
}

std::string EdEncodeShown(const EditorCoding& coding, const uint8_t* bytes, int n) {
    std::string out;
    out.reserve(static_cast<size_t>(n) + static_cast<size_t>(n) / 4);
    for (int i = 0; i < n; i++)
        AppendShownByte(coding, bytes[i], out);
    return out;
}

// The text to save against the text loaded: the units before the first
// changed byte and after the last one keep their raw bytes; the changed
// stretch is written from the text, and the characters without a form that
// it held are counted.
std::string EdEncodeText(const EditorCoding& coding, const uint8_t* text, int length,
                         int& replaced) {
    replaced = 0;
    const std::string& old = coding.Shown;
    size_t oldLength = old.size(), newLength = static_cast<size_t>(length);
    size_t limit = std::min(oldLength, newLength);
    size_t prefix = 0;
    while (prefix < limit && static_cast<uint8_t>(old[prefix]) == text[prefix])
        prefix++;
    size_t suffix = 0;
    while (suffix < limit - prefix &&
           static_cast<uint8_t>(old[oldLength - 1 - suffix]) == text[newLength - 1 - suffix])
        suffix++;
    const std::vector<EditorCodingUnit>& units = coding.Units;
    // Units wholly inside the unchanged start, then those wholly inside the end.
    size_t first = 0;
    while (first < units.size() && units[first].ShownStart + units[first].ShownLength <= prefix)
        first++;
    size_t last = units.size();
    while (last > first && units[last - 1].ShownStart >= oldLength - suffix)
        last--;
    size_t shownStart = first < units.size() ? units[first].ShownStart : oldLength;
    size_t shownEnd =
        last > first ? units[last - 1].ShownStart + units[last - 1].ShownLength : shownStart;
    size_t rawStart = first < units.size() ? units[first].RawStart : coding.Raw.size();
    size_t rawEnd = last > first ? units[last - 1].RawStart + units[last - 1].RawLength : rawStart;
    for (size_t u = first; u < last; u++)
        if (units[u].Unmappable) replaced++;
    size_t tailLength = oldLength - shownEnd; // the same bytes end both texts
    std::string out = coding.Raw.substr(0, rawStart);
    out += EdEncodeShown(coding, text + shownStart,
                         static_cast<int>(newLength - tailLength - shownStart));
    out += coding.Raw.substr(rawEnd);
    return out;
}
