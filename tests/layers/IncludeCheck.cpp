// ClimbingIncludes: each file's quoted includes (paths below src/), then the
// headers those include, breadth first, each header once.
#include "IncludeCheck.h"
#include <deque>
#include <fstream>
#include <map>
#include <regex>
#include <set>

namespace fs = std::filesystem;

namespace {

// Reads line by line with a pattern tied to the line's start, so includes in angle brackets or
// after // are passed over, while one under a false #if still counts. A file that can't be opened
// gives an empty list.
std::vector<std::string> QuotedIncludes(const fs::path& file) {
    static const std::regex includeLine(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<std::string> found;
    std::ifstream in(file);
    std::string line;
    std::smatch match;
    while (std::getline(in, line))
        if (std::regex_search(line, match, includeLine)) found.push_back(match[1].str());
    return found;
}

// The headers a file reaches, each with the file's own include it was
// reached through, in the order they are reached.
using Reached = std::vector<std::pair<std::string, std::string>>;

class IncludeReader {
  public:
    explicit IncludeReader(const fs::path& srcRoot) : Root(srcRoot) {}
    // The queue carries each header with the direct include that led to it. Direct includes are
    // queued first, so a header that is both included directly and seen through another is
    // recorded as direct.
    Reached ReachedFrom(const std::string& relative) {
        Reached reached;
        std::set<std::string> seen;
        std::deque<std::pair<std::string, std::string>> next;
        for (const std::string& included : IncludesOf(relative))
            next.emplace_back(included, included);
        while (!next.empty()) {
            // Copied, not bound by reference, because pop_front destroys the element.
            auto [header, through] = next.front();
            next.pop_front();
            // Headers are marked when taken out, not when queued; a repeat is dropped here, which
            // also ends include cycles.
            if (!seen.insert(header).second) continue;
            reached.emplace_back(header, through);
            // A header not found below the root is still reported, but not followed.
            if (fs::is_regular_file(Root / header))
                for (const std::string& further : IncludesOf(header))
                    next.emplace_back(further, through);
        }
        return reached;
    }

  private:
    // The returned reference stays good while later calls add entries, since a std::map doesn't
    // move its elements.
    const std::vector<std::string>& IncludesOf(const std::string& relative) {
        auto known = Known.find(relative);
        if (known != Known.end()) return known->second;
        return Known[relative] = QuotedIncludes(Root / relative);
    }
    fs::path Root;
    std::map<std::string, std::vector<std::string>> Known; // each file read once
};

// The sources under src/, as paths below it.
std::vector<std::string> SourcesUnder(const fs::path& srcRoot) {
    std::vector<std::string> sources;
    for (const auto& entry : fs::recursive_directory_iterator(srcRoot)) {
        std::string ext = entry.path().extension().string();
        // Paths get forward slashes on every host, which FolderOf needs to split them.
        if (entry.is_regular_file() && (ext == ".cpp" || ext == ".h"))
            sources.push_back(fs::relative(entry.path(), srcRoot).generic_string());
    }
    return sources;
}

} // namespace

std::vector<std::string> ClimbingIncludes(const fs::path& srcRoot,
                                          const std::vector<LayerRule>& rules) {
    // One reader serves all sources, so a header shared by many is parsed once.
    IncludeReader reader(srcRoot);
    std::vector<std::string> found;
    for (const std::string& relative : SourcesUnder(srcRoot)) {
        std::string from = FolderOf(relative);
        // Without a rule Allowed would refuse every include from another folder, so one line
        // stands for the whole file.
        if (!RuleOf(rules, from)) {
            found.push_back(relative + ": in no layer");
            continue;
        }
        for (const auto& [header, through] : reader.ReachedFrom(relative))
            if (!Allowed(rules, from, header)) {
                std::string climb = relative + ": ";
                climb += header;
                if (header != through) climb += " (through " + through + ")";
                found.push_back(climb);
            }
    }
    return found;
}

// Gathers what all files of a folder reach, indirect headers included, then looks for each use in
// that set. A folder without sources has an empty set, so all its uses are reported.
std::vector<std::string> UnusedUses(const fs::path& srcRoot, const std::vector<LayerRule>& rules) {
    IncludeReader reader(srcRoot);
    std::map<std::string, std::set<std::string>> reachedBy; // folder: headers
    for (const std::string& relative : SourcesUnder(srcRoot))
        for (const auto& reached : reader.ReachedFrom(relative))
            reachedBy[FolderOf(relative)].insert(reached.first);
    std::vector<std::string> found;
    for (const LayerRule& rule : rules)
        for (const std::string& use : rule.Below) {
            bool used = false;
            // A use may name a single header or a whole folder; either match counts.
            for (const std::string& header : reachedBy[rule.Folder])
                used = used || header == use || FolderOf(header) == use;
            if (!used) found.push_back(rule.Folder + ": " + use);
        }
    return found;
}
