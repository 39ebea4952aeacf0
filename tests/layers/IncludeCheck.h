// The includes of the source tree against the table of the layers, followed
// through the headers they include: a header a file sees only through
// another is as much in its reach as one it includes itself.
#pragma once
#include "LayerTable.h"
#include <filesystem>
#include <string>
#include <vector>

// Every include the layers do not allow, as "file: header" for one the file
// makes itself and "file: header (through first.h)" for one it sees through
// the header it includes first on the way; a file in a folder of no layer is
// reported as "file: in no layer".
std::vector<std::string> ClimbingIncludes(const std::filesystem::path& srcRoot,
                                          const std::vector<LayerRule>& rules);

// Every use the table gives a folder that no file of the folder makes, as
// "folder: use": the table names what is used, no more.
std::vector<std::string> UnusedUses(const std::filesystem::path& srcRoot,
                                    const std::vector<LayerRule>& rules);
