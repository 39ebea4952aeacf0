// ScanRoutines walks the text once, keeping the statement read so far at
// namespace level; a ';' ends a declaration, a '{' opens a body, whose
// statement says whether it is a routine's, a namespace's (whose inside is
// namespace level again) or anything else's (a class, an initializer).
#include "RoutineCheck.h"
#include "LayerTable.h"
#include <cctype>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// The text with comments, string and character literals (raw ones too) and
// preprocessor lines blanked out; a literal leaves its quotes.
std::string Bare(const std::string& s) {
    std::string out;
    size_t i = 0;
    bool lineStart = true;
    while (i < s.size()) {
        char c = s[i];
        if (lineStart && c == '#') { // a directive, with its continued lines
            while (i < s.size() && !(s[i] == '\n' && s[i - 1] != '\\'))
                ++i;
            continue;
        }
        if (c == '\n')
            lineStart = true;
        else if (!std::isspace(static_cast<unsigned char>(c)))
            lineStart = false;
        if (s.compare(i, 2, "//") == 0) {
            while (i < s.size() && s[i] != '\n')
                ++i;
        } else if (s.compare(i, 2, "/*") == 0) {
            size_t end = s.find("*/", i + 2);
            i = end == std::string::npos ? s.size() : end + 2;
            out += ' ';
        } else if (c == 'R' && i + 1 < s.size() && s[i + 1] == '"' &&
                   (i == 0 || !std::isalnum(static_cast<unsigned char>(s[i - 1])))) {
            size_t open = s.find('(', i + 2);
            std::string close = ")" + s.substr(i + 2, open - i - 2) + "\"";
            size_t end = s.find(close, open);
            i = end == std::string::npos ? s.size() : end + close.size();
            out += "\"\"";
        } else if (c == '"' || c == '\'') {
            size_t j = i + 1;
            while (j < s.size() && s[j] != c) {
                if (s[j] == '\\') ++j;
                ++j;
            }
            i = j + 1;
            out += c;
            out += c;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

const std::set<std::string> NotNames = {"if",     "for",      "while",    "switch", "return",
                                        "sizeof", "decltype", "alignas",  "catch",  "void",
                                        "int",    "bool",     "noexcept", "throw"};

// The routine a statement declares or opens ("bool Name(int a) const"), or
// "" when it is something else: a variable, an alias, a qualified name.
std::string RoutineOf(const std::string& statement) {
    std::string s = statement;
    size_t start = s.find_first_not_of(" \t\n");
    if (start == std::string::npos) return "";
    s = s.substr(start);
    for (const char* skip :
         {"using ", "typedef ", "static_assert", "friend ", "extern ", "template"})
        if (s.starts_with(skip)) return "";
    // The first '(' outside template brackets.
    int angle = 0;
    size_t paren = std::string::npos;
    for (size_t i = 0; i < s.size() && paren == std::string::npos; ++i) {
        if (s[i] == '<') ++angle;
        if (s[i] == '>') --angle;
        if (s[i] == '(' && angle == 0) paren = i;
    }
    if (paren == std::string::npos) return "";
    std::string head = s.substr(0, paren);
    if (head.find('=') != std::string::npos) return "";
    static const std::regex named(R"((^|[\s*&>:])([A-Za-z_]\w*)\s*$)");
    std::smatch match;
    if (!std::regex_search(head, match, named)) return "";
    std::string name = match[2].str();
    size_t at = static_cast<size_t>(match.position(2));
    if (at == 0 || NotNames.count(name)) return ""; // a call or a keyword, no type before it
    if (at >= 2 && head.compare(at - 2, 2, "::") == 0) return "";
    return name;
}

bool NamespaceOpens(const std::string& statement) {
    static const std::regex opens(R"((^|\s)(namespace(\s+[\w:]+)?|extern\s*"")\s*$)");
    return std::regex_search(statement, opens);
}

} // namespace

RoutineNames ScanRoutines(const std::string& source) {
    RoutineNames names;
    std::string text = Bare(source);
    std::string statement;
    // For each open brace: true for a namespace's (its inside is namespace
    // level), false for any other; parens count only at namespace level.
    std::vector<bool> open;
    int parens = 0;
    auto atNamespaceLevel = [&] {
        for (bool isNamespace : open)
            if (!isNamespace) return false;
        return true;
    };
    for (char c : text) {
        bool level = atNamespaceLevel();
        if (c == '{') {
            if (level && parens == 0) {
                bool isNamespace = NamespaceOpens(statement);
                if (!isNamespace) {
                    std::string name = RoutineOf(statement);
                    if (!name.empty()) names.Defined.push_back(name);
                }
                open.push_back(isNamespace);
                statement.clear();
            } else {
                open.push_back(false);
            }
        } else if (c == '}') {
            if (!open.empty()) open.pop_back();
            if (atNamespaceLevel() && parens == 0) statement.clear();
        } else if (level) {
            if (c == '(') ++parens;
            if (c == ')' && parens > 0) --parens;
            if (c == ';' && parens == 0) {
                std::string name = RoutineOf(statement);
                if (!name.empty()) names.Declared.push_back(name);
                statement.clear();
            } else {
                statement += c;
            }
        }
    }
    return names;
}

std::vector<std::string> MisplacedDeclarations(const fs::path& srcRoot) {
    std::map<std::string, std::set<std::string>> definedIn; // name: folders
    std::map<std::string, std::vector<std::string>> declaredBy;
    for (const auto& entry : fs::recursive_directory_iterator(srcRoot)) {
        if (!entry.is_regular_file()) continue;
        std::string ext = entry.path().extension().string();
        if (ext != ".cpp" && ext != ".h") continue;
        std::string relative = fs::relative(entry.path(), srcRoot).generic_string();
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        RoutineNames names = ScanRoutines(text.str());
        for (const std::string& name : names.Defined)
            definedIn[name].insert(FolderOf(relative));
        if (ext == ".h") declaredBy[relative] = names.Declared;
    }
    std::vector<std::string> found;
    for (const auto& [header, declared] : declaredBy) {
        std::string folder = FolderOf(header);
        for (const std::string& name : declared) {
            const std::set<std::string>& folders = definedIn[name];
            if (folders.count(folder)) continue;
            std::string where = folders.empty() ? "no folder" : *folders.begin();
            std::string misplaced = header + ": ";
            misplaced += name;
            misplaced += " is defined in ";
            misplaced += where;
            found.push_back(misplaced);
        }
    }
    return found;
}
