// The persistent key-value store for bools and ints: one file
// ("settings.json") in the writable folder. Every flush writes it atomically
// (temporary file, flush, rename). A missing file reads as defaults; a corrupt
// one reads as defaults and is kept aside as "settings.json.corrupt".
// Every set emits a `store` trace event with key and value.
#pragma once

#include <string>

namespace wf {

class Settings {
public:
    // Loads the store from the writable folder (hosts call it at start-up).
    static void load();
    // Forgets everything in memory (tests); does not touch the file.
    static void reset();

    static bool getBool(const std::string& key, bool defaultValue = false);
    static int getInt(const std::string& key, int defaultValue = 0);
    static void setBool(const std::string& key, bool value);
    static void setInt(const std::string& key, int value);
    // Writes the store to disk. Returns false if the write failed (the old file stays).
    static bool flush();
    // The path of the store's file.
    static std::string filePath();
};

} // namespace wf
