// The settings store: bools and ints kept in memory and written as one small
// JSON file ("settings.json") on every flush. What a parent chose must never be
// lost to a bad file or a bad start:
// - a file that does not exist is a fresh install;
// - a file that exists but cannot be read (no permission, not a regular file)
//   is left alone: the run plays with defaults and never flushes over it;
// - a file that reads but does not parse, or is far larger than the game ever
//   writes, is moved aside under a numbered ".corrupt" name;
// - an entry of the wrong type is dropped on its own; every good entry stays.
#include "engine/platform/settings.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <sys/stat.h>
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
    // The file's top-level members other than "bools" and "ints", as they stood:
    // a later version of the game may have written them, and every save keeps them.
    nlohmann::json others = nlohmann::json::object();
    // Set when the file exists but could not be read: flushing would destroy it.
    bool fileUnreadable = false;
    bool refusalLogged = false;
    int batches = 0;       // BatchedFlushes alive
    bool flushDue = false; // a flush was asked for inside them
};

SettingsState& state() {
    static SettingsState s;
    return s;
}

// Only the first few dropped entries are named; a flood of them gets a count.
constexpr int kNamedDrops = 5;

struct Salvage {
    int dropped = 0;
    void drop(const std::string& path, const std::string& section, const std::string& key) {
        if (++dropped <= kNamedDrops)
            log("Settings: %s: dropped \"%s\" in \"%s\": not of the section's type", path.c_str(), key.c_str(),
                section.c_str());
    }
};

bool readInt(const nlohmann::json& entry, int& out) {
    if (entry.is_number_unsigned()) {
        uint64_t v = entry.get<uint64_t>();
        if (v > uint64_t(INT32_MAX)) return false;
        out = int(v);
        return true;
    }
    if (!entry.is_number_integer()) return false;
    int64_t v = entry.get<int64_t>();
    if (v < INT32_MIN || v > INT32_MAX) return false;
    out = int(v);
    return true;
}

// Reads {"bools":{k:bool},"ints":{k:int}} and keeps every entry of the right
// type. Returns false only when the text is not a JSON object at all; other
// top-level members are kept in `out.others` for a later version of the game.
bool parseInto(const std::string& path, const std::string& text, SettingsState& out, Salvage& salvage) {
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return false;
    for (const auto& [key, member] : doc.items())
        if (key != "bools" && key != "ints") out.others[key] = member;
    for (const char* section : {"bools", "ints"}) {
        auto found = doc.find(section);
        if (found == doc.end()) continue;
        if (!found->is_object()) {
            salvage.drop(path, section, "(the whole section)");
            continue;
        }
        for (const auto& [key, entry] : found->items()) {
            int number = 0;
            if (section[0] == 'b' && entry.is_boolean()) out.bools[key] = entry.get<bool>();
            else if (section[0] == 'i' && readInt(entry, number)) out.ints[key] = number;
            else salvage.drop(path, section, key);
        }
    }
    return true;
}

// "settings.json.corrupt", then ".corrupt.2", ".corrupt.3", ...: an earlier
// bad file is evidence too and is never overwritten.
std::string freeCorruptName(const std::string& path) {
    std::string base = path + ".corrupt";
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(base, ec))) return base;
    for (int n = 2; n < 10000; ++n) {
        std::string name = base + "." + std::to_string(n);
        if (!fs::exists(fs::symlink_status(name, ec))) return name;
    }
    return "";
}

void moveAside(const std::string& path, const char* why) {
    std::string aside = freeCorruptName(path);
    if (!aside.empty() && std::rename(path.c_str(), aside.c_str()) == 0)
        log("Settings: %s %s; using defaults, the file is kept as %s", path.c_str(), why, aside.c_str());
    else log("Settings: %s %s; using defaults", path.c_str(), why);
}

// A copy of a file that lost entries, so that nothing the game could not read is gone for good.
void copyAside(const std::string& path, const std::string& text) {
    std::string aside = freeCorruptName(path);
    if (!aside.empty() && writeAtomically(aside, text.data(), text.size()))
        log("Settings: %s had entries it could not read; a copy is kept as %s", path.c_str(), aside.c_str());
}

enum class ReadResult { Missing, Unreadable, TooLarge, Read };

// Reads the whole file without ever blocking (a FIFO in its place must not hang start-up).
ReadResult readSettingsFile(const std::string& path, std::string& text) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT) return ReadResult::Missing;
        log("Settings: cannot read %s: %s; playing with defaults and leaving the file alone", path.c_str(),
            std::strerror(errno));
        return ReadResult::Unreadable;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        log("Settings: %s is not a regular file; playing with defaults and leaving it alone", path.c_str());
        ::close(fd);
        return ReadResult::Unreadable;
    }
    if (info.st_size > off_t(Settings::kMaxFileBytes)) {
        ::close(fd);
        return ReadResult::TooLarge;
    }
    text.clear();
    char buffer[16384];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            log("Settings: cannot read %s: %s; playing with defaults and leaving the file alone", path.c_str(),
                std::strerror(errno));
            ::close(fd);
            return ReadResult::Unreadable;
        }
        if (n == 0) break;
        text.append(buffer, size_t(n));
        if (text.size() > Settings::kMaxFileBytes) { // grew while we read
            ::close(fd);
            return ReadResult::TooLarge;
        }
    }
    ::close(fd);
    return ReadResult::Read;
}

} // namespace

std::string Settings::filePath() { return Files::writablePath() + "settings.json"; }

void Settings::reset() {
    // Batches outlive a reset: they end where they began.
    const int batches = state().batches;
    state() = SettingsState{};
    state().batches = batches;
}

void Settings::load() {
    reset();
    std::string path = filePath();
    removeStaleTemporaries(Files::writablePath());
    std::string text;
    switch (readSettingsFile(path, text)) {
    case ReadResult::Missing: return; // a fresh install: every key at its default
    case ReadResult::Unreadable: state().fileUnreadable = true; return;
    case ReadResult::TooLarge: moveAside(path, "is far too large to be ours"); return;
    case ReadResult::Read: break;
    }

    SettingsState loaded;
    Salvage salvage;
    if (!parseInto(path, text, loaded, salvage)) {
        moveAside(path, "is corrupt");
        return;
    }
    state().bools = std::move(loaded.bools);
    state().ints = std::move(loaded.ints);
    state().others = std::move(loaded.others);
    if (salvage.dropped > 0) {
        if (salvage.dropped > kNamedDrops)
            log("Settings: %s: %d unreadable entries dropped in all", path.c_str(), salvage.dropped);
        copyAside(path, text);
    }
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
    SettingsState& s = state();
    if (s.batches > 0) {
        s.flushDue = true;
        return true;
    }
    if (s.fileUnreadable) {
        if (!s.refusalLogged) log("Settings: not writing %s: it could not be read at start-up", filePath().c_str());
        s.refusalLogged = true;
        return false;
    }
    // Whole maps convert in one pass (a key-by-key insert into an ordered
    // object searches it each time); the sorted keys give the same text.
    nlohmann::json doc = s.others;
    doc["bools"] = s.bools;
    doc["ints"] = s.ints;
    std::string text = doc.dump() + "\n";
    return writeAtomically(filePath(), text.data(), text.size());
}

Settings::BatchedFlushes::BatchedFlushes() { ++state().batches; }

Settings::BatchedFlushes::~BatchedFlushes() {
    SettingsState& s = state();
    if (--s.batches > 0 || !s.flushDue) return;
    s.flushDue = false;
    flush();
}

} // namespace wf
