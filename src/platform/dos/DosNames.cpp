// DOS names as text: expansion to the full form, the 8.3 cut, the parts of a
// path, validity and wildcard masks. Expansion consults only the drive table
// (the current directory of a drive), never the host tree.
#include "platform/cp437/Cp437.h"
#include "platform/dos/Dos.h"
#include "platform/dos/DosInternal.h"
#include <vector>

namespace {

// One component cut to 8.3: at most 8 characters before the first point, then
// at most 3 of what follows it (up to a further point); a point with nothing
// after it is dropped.
std::string CutComponent(const std::string& part) {
    if (DosAllPoints(part)) return part;
    size_t dot = part.find('.');
    std::string base = part.substr(0, dot);
    if (base.size() > 8) base.resize(8);
    if (dot == std::string::npos) return base;
    std::string ext = part.substr(dot + 1);
    size_t more = ext.find('.');
    if (more != std::string::npos) ext.resize(more);
    if (ext.size() > 3) ext.resize(3);
    return ext.empty() ? base : base + "." + ext;
}

bool ValidDosChar(unsigned char c) {
    if (c >= 0x80) return true;
    if (c <= 0x20 || c == 0x7F) return false;
    for (const char* p = "\"*+,./:;<=>?[\\]|"; *p; p++)
        if (c == static_cast<unsigned char>(*p)) return false;
    return true;
}

// The 11 blank-padded characters of a name or mask as a directory entry holds
// them; in a mask "*" fills the rest of its field with "?".
void Expand11(const std::string& text, char out[11], bool isMask) {
    for (int i = 0; i < 11; i++)
        out[i] = ' ';
    std::string base = text, ext;
    if (text != "." && text != "..") {
        size_t dot = text.find('.');
        if (dot != std::string::npos) {
            base = text.substr(0, dot);
            ext = text.substr(dot + 1);
        }
    }
    auto fill = [&](const std::string& part, int at, int width) {
        for (int i = 0; i < width && i < static_cast<int>(part.size()); i++) {
            if (isMask && part[i] == '*') {
                for (int j = i; j < width; j++)
                    out[at + j] = '?';
                return;
            }
            out[at + i] = static_cast<char>(Cp437Upper(static_cast<uint8_t>(part[i])));
        }
    };
    fill(base, 0, 8);
    fill(ext, 8, 3);
}

} // namespace

std::vector<std::string> DosSplitText(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(separator, start);
        if (end == std::string::npos) end = text.size();
        if (end > start) parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

std::string DosFullName(const std::string& name) {
    std::string text = name;
    char drive = DosCurrentDrive();
    if (text.size() >= 2 && text[1] == ':') {
        drive = static_cast<char>(Cp437Upper(static_cast<uint8_t>(text[0])));
        text = text.substr(2);
    }
    std::vector<std::string> parts;
    if (text.empty() || !DosIsSeparator(text[0])) {
        std::string current = DosCurrentDirectory(drive);
        if (current.size() > 3) parts = DosSplitText(current.substr(3), '\\');
    }
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = start;
        while (end < text.size() && !DosIsSeparator(text[end]))
            end++;
        std::string part = text.substr(start, end - start);
        start = end + 1;
        if (part.empty() || part == ".") continue;
        if (DosAllPoints(part)) { // ".." (and DOS's "...") go up; the root stays the root
            if (!parts.empty()) parts.pop_back();
            continue;
        }
        // A component that the cut leaves empty ("..x": nothing before its
        // first point, nothing after it) names no entry: it is passed over,
        // as "." is, so that no empty component reaches the full name.
        std::string cut = CutComponent(part);
        if (cut.empty()) continue;
        parts.push_back(Cp437UpperText(cut));
    }
    std::string full(1, drive);
    full += ":\\";
    for (size_t i = 0; i < parts.size(); i++) {
        if (i > 0) full += '\\';
        full += parts[i];
    }
    return full;
}

std::string DosCut83(const std::string& name) {
    std::string out, part;
    for (char c : name) {
        if (DosIsSeparator(c) || c == ':') {
            out += CutComponent(part);
            out += c;
            part.clear();
        } else {
            part += c;
        }
    }
    return out + CutComponent(part);
}

std::string DosNamePart(const std::string& path) {
    size_t at = path.find_last_of(":\\/");
    return at == std::string::npos ? path : path.substr(at + 1);
}

std::string DosDirectoryPart(const std::string& path) {
    size_t at = path.find_last_of(":\\/");
    return at == std::string::npos ? std::string() : path.substr(0, at + 1);
}

bool DosValidName(const std::string& name) {
    size_t dot = name.find('.');
    std::string base = name.substr(0, dot);
    std::string ext = dot == std::string::npos ? std::string() : name.substr(dot + 1);
    if (base.empty() || base.size() > 8 || ext.size() > 3) return false;
    if (dot != std::string::npos && ext.empty()) return false;
    for (unsigned char c : base + ext)
        if (!ValidDosChar(c)) return false;
    return true;
}

bool DosMatchMask(const std::string& name, const std::string& mask) {
    char n[11], m[11];
    Expand11(name, n, false);
    Expand11(mask, m, true);
    for (int i = 0; i < 11; i++)
        if (m[i] != '?' && m[i] != n[i]) return false;
    return true;
}

std::string DosShortestName(const std::string& name) {
    std::string full = DosFullName(name);
    std::string best = full;
    if (full[0] != DosCurrentDrive()) return best;
    auto consider = [&](const std::string& candidate) {
        if (candidate.size() < best.size()) best = candidate;
    };
    consider(full.substr(2)); // "\TMP\A.DAT" on the current drive
    // From the current directory: up as far as the two share, then down.
    std::vector<std::string> here = DosSplitText(DosCurrentDirectory().substr(3), '\\');
    std::vector<std::string> there = DosSplitText(full.substr(3), '\\');
    size_t common = 0;
    while (common < here.size() && common < there.size() && here[common] == there[common])
        common++;
    std::string relative;
    for (size_t i = common; i < here.size(); i++)
        relative += "..\\";
    for (size_t i = common; i < there.size(); i++)
        relative += there[i] + (i + 1 < there.size() ? "\\" : "");
    if (relative.empty()) relative = ".";
    if (relative.size() > 1 && relative.back() == '\\') relative.pop_back();
    consider(relative);
    return best;
}
