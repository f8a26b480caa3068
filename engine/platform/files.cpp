// File lookup: resources by name through the search folders, and the writable
// folder where settings and the game's own files (the shared snapshot) live.
// Relative names that climb out of a folder ("..") are refused: resource names
// come from data files, and a bad one must not reach outside the game's folders.
#include "engine/platform/files.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "engine/base/log.h"
#include "engine/base/trace.h"
#include "engine/platform/atomic_write.h"

namespace fs = std::filesystem;

namespace wf {

namespace {

struct FilesState {
    std::vector<std::string> searchPaths;
    std::string writablePath;
};

FilesState& state() {
    static FilesState s;
    return s;
}

std::string withSlash(std::string folder) {
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

bool climbsOut(const std::string& name) {
    for (const auto& part : fs::path(name)) {
        if (part == "..") return true;
    }
    return false;
}

bool isRegularFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// A folder as an absolute path, fixed once: every writer that puts the writable
// folder in front of a name then gets the same path, whatever it was given.
std::string absoluteFolder(const std::string& folder) {
    std::error_code ec;
    fs::path absolute = fs::absolute(folder, ec);
    if (ec) return withSlash(folder);
    return withSlash(absolute.lexically_normal().string());
}

std::string defaultWritablePath() {
    // A relative XDG_DATA_HOME is invalid and is ignored, as the XDG rules say.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg == '/') return withSlash(xdg) + "wumblefold/";
    const char* home = std::getenv("HOME");
    if (home && *home) return absoluteFolder(withSlash(home) + ".local/share/wumblefold/");
    return absoluteFolder("wumblefold-data/");
}

} // namespace

void Files::setSearchPaths(const std::vector<std::string>& folders) {
    state().searchPaths.clear();
    for (const auto& folder : folders) addSearchPath(folder);
}

void Files::addSearchPath(const std::string& folder) {
    if (folder.empty()) return;
    state().searchPaths.push_back(withSlash(folder));
}

const std::vector<std::string>& Files::searchPaths() { return state().searchPaths; }

std::string Files::fullPathFor(const std::string& name) {
    if (name.empty()) return "";
    if (name.front() == '/') return isRegularFile(name) ? name : "";
    if (climbsOut(name)) {
        log("Files: refused resource name with '..': %s", name.c_str());
        return "";
    }
    for (const auto& folder : state().searchPaths) {
        std::string path = folder + name;
        if (isRegularFile(path)) return path;
    }
    return "";
}

bool Files::exists(const std::string& name) { return !fullPathFor(name).empty(); }

std::optional<std::vector<uint8_t>> Files::readBytes(const std::string& name) {
    std::string path = fullPathFor(name);
    if (path.empty()) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // In blocks, not a character at a time: a screen reads some fifty files while it is built.
    std::vector<uint8_t> bytes;
    std::error_code ec;
    const auto expected = fs::file_size(path, ec);
    if (!ec && expected < (uintmax_t(1) << 30)) bytes.reserve(size_t(expected));
    char block[64 * 1024];
    while (in.read(block, sizeof block) || in.gcount() > 0) bytes.insert(bytes.end(), block, block + in.gcount());
    if (in.bad()) return std::nullopt;
    return bytes;
}

std::optional<std::string> Files::readText(const std::string& name) {
    auto bytes = readBytes(name);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

void Files::setWritablePath(const std::string& folder) {
    state().writablePath = folder.empty() ? std::string() : absoluteFolder(folder);
}

std::string Files::writablePath() {
    FilesState& s = state();
    if (s.writablePath.empty()) s.writablePath = defaultWritablePath();
    std::error_code ec;
    fs::create_directories(s.writablePath, ec);
    if (ec) log("Files: cannot create the writable folder %s: %s", s.writablePath.c_str(), ec.message().c_str());
    return s.writablePath;
}

bool Files::writeFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes) {
    // An absolute path touches nothing but itself: not even the default data
    // folder is made for it.
    const bool absolute = !path.empty() && path.front() == '/';
    std::string full = absolute ? path : writablePath() + path;
    if (!writeAtomically(full, bytes.data(), bytes.size())) return false;
    // Traced relative to the writable folder, so that runs with different data
    // folders still give the same trace.
    std::string shown = full;
    const std::string& base = state().writablePath;
    if (!base.empty() && shown.rfind(base, 0) == 0) shown = shown.substr(base.size());
    Trace::event("file", {{"path", shown}});
    return true;
}

} // namespace wf
