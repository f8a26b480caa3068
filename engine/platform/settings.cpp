// The settings store: bools and ints kept in memory and written as one small
// JSON file ("settings.json") on every flush. A file that does not parse is
// moved aside so that the player's next flush does not destroy the evidence,
// and play goes on with defaults.
#include "engine/platform/settings.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <map>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/base/trace.h"
#include "engine/platform/atomic_write.h"
#include "engine/platform/files.h"

namespace fs = std::filesystem;

namespace wf {

namespace {

struct SettingsState {
    std::map<std::string, bool> bools;
    std::map<std::string, int> ints;
};

SettingsState& state() {
    static SettingsState s;
    return s;
}

// Reads {"bools":{k:bool},"ints":{k:int}}; false when the text is not that shape.
bool parseInto(const std::string& text, SettingsState& out) {
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return false;
    for (const auto& [section, value] : doc.items()) {
        if (!value.is_object()) return false;
        for (const auto& [key, entry] : value.items()) {
            if (section == "bools" && entry.is_boolean()) {
                out.bools[key] = entry.get<bool>();
            } else if (section == "ints" && entry.is_number_integer()) {
                long long v = entry.get<long long>();
                if (v < INT32_MIN || v > INT32_MAX) return false;
                out.ints[key] = int(v);
            } else if (section == "bools" || section == "ints") {
                return false;
            }
        }
    }
    return true;
}

// A process killed mid-flush leaves its temporary file behind; those of
// processes that are gone are removed, so crashes do not pile files up.
void removeStaleTemporaries(const std::string& path) {
    std::error_code ec;
    fs::path file(path);
    std::string prefix = file.filename().string() + ".tmp";
    for (const auto& entry : fs::directory_iterator(file.parent_path(), ec)) {
        std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        std::string digits = name.substr(prefix.size());
        if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 9)
            continue;
        pid_t pid = pid_t(std::stol(digits));
        if (pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH) fs::remove(entry.path(), ec);
    }
}

} // namespace

std::string Settings::filePath() { return Files::writablePath() + "settings.json"; }

void Settings::reset() {
    state().bools.clear();
    state().ints.clear();
}

void Settings::load() {
    reset();
    std::string path = filePath();
    removeStaleTemporaries(path);
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return; // a fresh install: every key at its default
    std::string text;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, n);
    std::fclose(file);

    SettingsState loaded;
    if (parseInto(text, loaded)) {
        state() = std::move(loaded);
        return;
    }
    std::string aside = path + ".corrupt";
    if (std::rename(path.c_str(), aside.c_str()) == 0)
        log("Settings: %s is corrupt; using defaults, the file is kept as %s", path.c_str(), aside.c_str());
    else log("Settings: %s is corrupt; using defaults", path.c_str());
}

bool Settings::getBool(const std::string& key, bool defaultValue) {
    auto it = state().bools.find(key);
    return it == state().bools.end() ? defaultValue : it->second;
}

int Settings::getInt(const std::string& key, int defaultValue) {
    auto it = state().ints.find(key);
    return it == state().ints.end() ? defaultValue : it->second;
}

void Settings::setBool(const std::string& key, bool value) {
    state().bools[key] = value;
    Trace::eventOrdered("store", {{"key", key}, {"value", value}});
}

void Settings::setInt(const std::string& key, int value) {
    state().ints[key] = value;
    Trace::eventOrdered("store", {{"key", key}, {"value", value}});
}

bool Settings::flush() {
    nlohmann::ordered_json doc = {{"bools", nlohmann::ordered_json::object()},
                                  {"ints", nlohmann::ordered_json::object()}};
    for (const auto& [key, value] : state().bools) doc["bools"][key] = value;
    for (const auto& [key, value] : state().ints) doc["ints"][key] = value;
    std::string text = doc.dump() + "\n";
    return writeAtomically(filePath(), text.data(), text.size());
}

} // namespace wf
