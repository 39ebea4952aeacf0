// The table of the layers (src/Layers.txt) read, and what it allows: each
// folder under src/ and what its files may include besides their own folder.
#pragma once
#include <string>
#include <vector>

struct LayerRule {
    std::string Folder;             // "platform/dos", "ui"
    std::vector<std::string> Below; // folders, or single headers ("ui/TextUtil.h")
};

// The rules in the table's order, from the bottom up; problems (a line without
// a colon, a use of a folder not named above it) are added to faults.
std::vector<LayerRule> ReadLayerTable(const std::string& path, std::vector<std::string>& faults);

const LayerRule* RuleOf(const std::vector<LayerRule>& rules, const std::string& folder);

// The folder of a path below src/ ("platform/dos/Dos.h" is platform/dos's).
std::string FolderOf(const std::string& relative);

// Whether a file of the folder may include the header (a path below src/).
bool Allowed(const std::vector<LayerRule>& rules, const std::string& from,
             const std::string& included);
