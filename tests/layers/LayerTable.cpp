// Reading the table of the layers: "folder: use use ...", comments after #.
#include "LayerTable.h"
#include <fstream>
#include <sstream>

// The table is read from the bottom layer up: a use must name a folder whose line came earlier.
// Faults are collected and reading goes on, so a faulty use or a second line for a folder still
// ends up in the rules.
std::vector<LayerRule> ReadLayerTable(const std::string& path, std::vector<std::string>& faults) {
    std::vector<LayerRule> rules;
    std::ifstream in(path);
    if (!in) faults.push_back(path + ": cannot be read");
    std::string line;
    while (std::getline(in, line)) {
        line = line.substr(0, line.find('#'));
        if (line.find_first_not_of(" \t") == std::string::npos) continue;
        size_t colon = line.find(':');
        if (colon == std::string::npos) {
            faults.push_back("no colon: " + line);
            continue;
        }
        LayerRule rule;
        std::istringstream(line.substr(0, colon)) >> rule.Folder;
        std::istringstream uses(line.substr(colon + 1));
        std::string use;
        while (uses >> use) {
            // A use such as ui/Windows.h is checked by its folder, ui, but kept whole.
            std::string folder = use.ends_with(".h") ? FolderOf(use) : use;
            if (!RuleOf(rules, folder))
                faults.push_back(rule.Folder + " uses " + use + ", which is not below it");
            rule.Below.push_back(use);
        }
        if (RuleOf(rules, rule.Folder)) faults.push_back(rule.Folder + " has two lines");
        // Added only after its uses are checked, so a folder naming itself is a fault.
        rules.push_back(rule);
    }
    return rules;
}

// Matches the whole name, so a rule for platform doesn't cover platform/print. The pointer is into
// the vector and lasts only until that changes.
const LayerRule* RuleOf(const std::vector<LayerRule>& rules, const std::string& folder) {
    for (const LayerRule& rule : rules)
        if (folder == rule.Folder) return &rule;
    return nullptr;
}

std::string FolderOf(const std::string& relative) {
    size_t slash = relative.rfind('/');
    return slash == std::string::npos ? "" : relative.substr(0, slash);
}

// Uses don't chain: what a folder below may use is not thereby open to this one.
bool Allowed(const std::vector<LayerRule>& rules, const std::string& from,
             const std::string& included) {
    std::string to = FolderOf(included);
    if (to == from) return true;
    const LayerRule* rule = RuleOf(rules, from);
    if (!rule) return false;
    for (const std::string& below : rule->Below)
        if (below == to || below == included) return true;
    return false;
}
