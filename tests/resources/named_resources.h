// The resource files that the game's code names: every string literal in
// game/**/*.cpp and *.h that ends in .png, .mp3, .plist, .json or .atlas,
// with printf patterns ("Level_Tree%d.png") expanded over the numbers the
// game uses for them.
#pragma once

#include <set>
#include <string>
#include <vector>

namespace wfres {

struct NamedResources {
    std::set<std::string> files;              // resource names, patterns expanded
    std::vector<std::string> unknownPatterns; // patterns with no range in the table
};

// Scans the game's sources under `sourceRoot` (the repository's root).
NamedResources scanGameSources(const std::string& sourceRoot);

// True when `name` ends with `suffix`.
bool endsWith(const std::string& name, const std::string& suffix);

} // namespace wfres
