// The persistent key-value store for bools and ints: one file
// ("settings.json") in the writable folder. Every flush writes it atomically
// (temporary file, flush, rename). A missing file reads as defaults. A file that
// exists but cannot be read reads as defaults and is never written over in that
// run. A corrupt or oversized one reads as defaults and is kept aside as
// "settings.json.corrupt" (then ".corrupt.2", ...); entries of the wrong type
// are dropped one by one and the rest kept. Top-level members other than
// "bools" and "ints" (a later version's) are kept as they are in every save. A
// settings.json that is a symlink stays one: the save replaces the file it
// points to.
// Every set emits a `store` trace event with key and value.
#pragma once

#include <cstddef>
#include <string>

namespace wf {

class Settings {
public:
    // A file above this size is not one the game wrote (it writes a few hundred bytes).
    static constexpr size_t kMaxFileBytes = 4u << 20;

    // Loads the store from the writable folder (hosts call it at start-up).
    static void load();
    // Forgets everything in memory (tests); does not touch the file.
    static void reset();

    static bool getBool(const std::string& key, bool defaultValue = false);
    static int getInt(const std::string& key, int defaultValue = 0);
    static void setBool(const std::string& key, bool value);
    static void setInt(const std::string& key, int value);
    // Writes the store to disk. Returns false if the write failed (the old file
    // stays), and without writing when the file could not be read at load.
    static bool flush();
    // While one of these lives, flush() only notes that a write is due and
    // returns true; when the last one ends, the store is written once (a failure
    // is logged). The phone host wraps a frame's host callbacks in one.
    class BatchedFlushes {
    public:
        BatchedFlushes();
        ~BatchedFlushes();
        BatchedFlushes(const BatchedFlushes&) = delete;
        BatchedFlushes& operator=(const BatchedFlushes&) = delete;
    };
    // The path of the store's file.
    static std::string filePath();
};

} // namespace wf
