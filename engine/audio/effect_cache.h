// Decoded sound effects kept by file, within a budget of bytes. A room replays
// its praise voices and pops many times, so they stay decoded; but the whole
// game speaks minutes of prompts, and keeping every one of them decoded would
// hold tens of megabytes for sounds a child may never hear again. When the
// budget is passed, the effects heard longest ago go first, never one that is
// playing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

namespace wf {

template <class Chunk>
class EffectCache {
public:
    explicit EffectCache(size_t budgetBytes) : budget_(budgetBytes) {}

    // The chunk kept for this file and whether there is an entry at all (a file
    // that failed to load is kept as a null chunk, so it is not retried).
    bool find(const std::string& file, Chunk*& chunk) {
        auto it = entries_.find(file);
        if (it == entries_.end()) return false;
        it->second.lastUse = ++clock_;
        chunk = it->second.chunk;
        return true;
    }

    // Keeps a newly loaded chunk, then frees what is over the budget.
    // inUse(chunk) tells a playing chunk; release(chunk) frees one.
    template <class InUse, class Release>
    void add(const std::string& file, Chunk* chunk, size_t bytes, InUse inUse, Release release) {
        Entry& entry = entries_[file];
        bytes_ -= entry.bytes; // a file added again replaces its entry
        entry = {chunk, chunk ? bytes : 0, ++clock_};
        bytes_ += entry.bytes;
        while (bytes_ > budget_) {
            auto oldest = entries_.end();
            for (auto it = entries_.begin(); it != entries_.end(); ++it) {
                if (!it->second.chunk || it->second.chunk == chunk || inUse(it->second.chunk)) continue;
                if (oldest == entries_.end() || it->second.lastUse < oldest->second.lastUse) oldest = it;
            }
            if (oldest == entries_.end()) return; // all that is left is playing
            bytes_ -= oldest->second.bytes;
            release(oldest->second.chunk);
            entries_.erase(oldest);
        }
    }

    template <class Release>
    void clear(Release release) {
        for (auto& [file, entry] : entries_)
            if (entry.chunk) release(entry.chunk);
        entries_.clear();
        bytes_ = 0;
    }

    size_t bytes() const { return bytes_; }
    size_t size() const { return entries_.size(); }

private:
    struct Entry {
        Chunk* chunk = nullptr;
        size_t bytes = 0;
        uint64_t lastUse = 0;
    };
    size_t budget_;
    size_t bytes_ = 0;
    uint64_t clock_ = 0;
    std::unordered_map<std::string, Entry> entries_;
};

} // namespace wf
