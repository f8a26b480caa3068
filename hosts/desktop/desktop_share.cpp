/*
 * Turns a finished snapshot into a dated copy in the pictures folder. keepSharedPicture settles
 * the folder first, reads the whole source into memory, picks a free name and only then writes.
 * Each failure on that path is logged and gives an empty string, which the desktop host bridge
 * takes as nothing to announce.
 */
#include "hosts/desktop/desktop_share.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include "engine/base/log.h"
#include "engine/platform/atomic_write.h"
#include "engine/platform/files.h"
#include "engine/runtime/engine_host.h"
#include "engine/scene/director.h"

namespace fs = std::filesystem;

namespace {

// An unset variable and an empty one look the same to the callers.
std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// XDG_PICTURES_DIR from the user's user-dirs.dirs ("$HOME/..." or an absolute path), or "".
std::string xdgPicturesDir(const std::string& home) {
    std::string config = environment("XDG_CONFIG_HOME");
    if (config.empty()) config = home + "/.config";
    std::ifstream in(config + "/user-dirs.dirs");
    std::string line;
    while (std::getline(in, line)) {
        const std::string key = "XDG_PICTURES_DIR=\"";
        // The prefix test comes first, so back() is never called on an empty line.
        if (line.rfind(key, 0) != 0 || line.back() != '"') continue;
        std::string value = line.substr(key.size(), line.size() - key.size() - 1);
        // With home "/home/kid", "$HOME/Bilder" becomes "/home/kid/Bilder": the five characters of
        // "$HOME" are dropped and the slash stays. A value that is still not absolute is passed
        // over and the search goes on.
        if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
        if (!value.empty() && value.front() == '/') return value;
    }
    return "";
}

// "2026-12-24 08-15-02": the local time, or for a headless run the game clock.
std::string stamp() {
    std::time_t when;
    std::tm parts{};
    if (wf::EngineHost::options().headless) {
        // Fractions of a second are cut off: a game clock of 75.4 gives "2000-01-01 00-01-15".
        when = static_cast<std::time_t>(wf::Director::getInstance()->getTotalTime());
        gmtime_r(&when, &parts);
        parts.tm_year += 30; // from 1970 to 2000
    } else {
        when = std::time(nullptr);
        localtime_r(&when, &parts);
    }
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H-%M-%S", &parts);
    return text;
}

} // namespace

std::string sharedPicturesFolder() {
    if (!wf::EngineHost::options().dataDir.empty()) return wf::Files::writablePath() + "Pictures/Wumblefold";
    const std::string home = environment("HOME");
    std::string pictures = home.empty() ? "" : xdgPicturesDir(home);
    if (pictures.empty() && !home.empty()) pictures = home + "/Pictures";
    if (pictures.empty()) return "";
    std::error_code ec;
    // Neither call needs the folder to exist; it is created only when a picture is kept.
    const fs::path absolute = fs::absolute(pictures + "/Wumblefold", ec);
    return ec ? pictures + "/Wumblefold" : absolute.lexically_normal().string();
}

std::string keepSharedPicture(const std::string& source) {
    const std::string folder = sharedPicturesFolder();
    if (folder.empty()) {
        wf::log("Share: no pictures folder (HOME is not set); the snapshot stays at %s", source.c_str());
        return "";
    }
    std::ifstream in(source, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) bytes.clear();
    // An empty source counts as unreadable, so no empty picture is kept.
    if (bytes.empty()) {
        wf::log("Share: cannot read the snapshot %s", source.c_str());
        return "";
    }
    std::error_code ec;
    // The error code keeps a failure here from throwing; it is not examined, and the write below
    // decides the outcome.
    fs::create_directories(folder, ec);
    wf::removeStaleTemporaries(folder); // of a copy cut short by a crash
    const std::string base = folder + "/Wumblefold " + stamp();
    const std::string extension = ".png";
    std::string path = base + extension;
    // A name that stands in any form, a dangling symlink too, is never written over.
    auto taken = [&ec](const std::string& name) { return fs::exists(fs::symlink_status(name, ec)); };
    // Two shares within the same second get the same stamp; the second is named with " (2)" before
    // the extension, the next with " (3)".
    for (int n = 2; taken(path); ++n) path = base + " (" + std::to_string(n) + ")" + extension;
    if (!wf::Files::writeFileAtomically(path, bytes)) {
        wf::log("Share: cannot keep the snapshot in %s", folder.c_str());
        return "";
    }
    wf::log("Share: the snapshot is kept as %s", path.c_str());
    return path;
}
