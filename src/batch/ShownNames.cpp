// QuotedName and QuoteNamesIn: the shell-escape quoting of coreutils for
// names that hold control characters.
#include "batch/ShownNames.h"
#include <algorithm>
#include <cstdint>

namespace {

bool Control(char c) {
    // The cast matters where char is signed: a byte of 0x80 or more would be negative there,
    // compare below 0x20 and be taken for a control character.
    auto b = static_cast<uint8_t>(c);
    return b < 0x20 || b == 0x7F;
}

bool HasControl(const std::string& text) {
    return std::any_of(text.begin(), text.end(), Control);
}

// $'\a' for the characters with a name of their own, else $'\ooo'.
std::string Escaped(char c) {
    switch (c) {
    case '\a': return "$'\\a'";
    case '\b': return "$'\\b'";
    case '\t': return "$'\\t'";
    case '\n': return "$'\\n'";
    case '\v': return "$'\\v'";
    case '\f': return "$'\\f'";
    case '\r': return "$'\\r'";
    default: break;
    }
    auto b = static_cast<uint8_t>(c);
    std::string octal = "$'\\000'";
    // Two bits, then three and three, overwrite the zeros between the backslash and the closing
    // quote: ESC, 27, gives 0, 3, 3 and so $'\033'; DEL, 127, gives 177.
    octal[3] = static_cast<char>('0' + (b >> 6));
    octal[4] = static_cast<char>('0' + ((b >> 3) & 7));
    octal[5] = static_cast<char>('0' + (b & 7));
    return octal;
}

} // namespace

// Plain characters are gathered into quoted runs, with open telling whether a run still needs its
// closing quote. The bytes a, ESC, b come out as 'a'$'\033''b'. An apostrophe alone does not start
// the quoting, but in a name that is quoted it ends the run and is written as \' outside it.
std::string QuotedName(const std::string& name) {
    if (!HasControl(name)) return name;
    std::string shown;
    bool open = false;
    for (char c : name) {
        if (Control(c) || c == '\'') {
            if (open) shown += '\'';
            open = false;
            shown += c == '\'' ? "\\'" : Escaped(c);
            continue;
        }
        if (!open) shown += '\'';
        open = true;
        shown += c;
    }
    if (open) shown += '\'';
    return shown;
}

std::string QuoteNamesIn(const std::string& message, const std::vector<std::string>& names) {
    std::vector<std::string> quoting;
    for (const std::string& name : names)
        if (HasControl(name)) quoting.push_back(name);
    // The longest first, so that a name inside another is not quoted twice.
    std::sort(quoting.begin(), quoting.end(),
              [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    std::string shown;
    size_t at = 0;
    // One pass from left to right over the original message, so quoted output is never searched
    // again. Names in quoting hold at least one character, so a match always moves at forward.
    while (at < message.size()) {
        bool found = false;
        for (const std::string& name : quoting) {
            if (message.compare(at, name.size(), name) != 0) continue;
            shown += QuotedName(name);
            at += name.size();
            found = true;
            break;
        }
        if (found) continue;
        char c = message[at++];
        // A line end inside a listed name was already matched above and shown as $'\n'; only one
        // outside such names gets here and is kept.
        shown += Control(c) && c != '\n' ? '?' : c;
    }
    return shown;
}
