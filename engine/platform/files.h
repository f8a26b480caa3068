// File lookup: resource files are found by name through a list of search
// folders; the writable folder holds settings and files the game writes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace wf {

class Files {
public:
    // Folders searched in order for a resource name. Hosts set them from --resources.
    static void setSearchPaths(const std::vector<std::string>& folders);
    static void addSearchPath(const std::string& folder);
    static const std::vector<std::string>& searchPaths();

    // The full path of a resource, or "" when no search folder has it.
    // An absolute path that exists is returned as it is. Names with ".." are refused.
    static std::string fullPathFor(const std::string& name);
    static bool exists(const std::string& name);

    // Reads a resource (by name through the search folders, or by absolute path).
    static std::optional<std::vector<uint8_t>> readBytes(const std::string& name);
    static std::optional<std::string> readText(const std::string& name);

    // The writable folder (from --data-dir), created on demand; an absolute path
    // (a relative one is taken from the working folder when it is set) ending with '/'.
    // Without one: $XDG_DATA_HOME/wumblefold when XDG_DATA_HOME is absolute, else
    // ~/.local/share/wumblefold, else wumblefold-data in the working folder.
    static void setWritablePath(const std::string& folder);
    static std::string writablePath();

    // Writes a whole file atomically (temporary file, flush, rename) and emits a
    // `file` trace event with the path. A relative path is in the writable
    // folder; an absolute one is used as it is and creates no folder. Returns false on failure.
    static bool writeFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes);
};

} // namespace wf
