// Whole-file writes that a crash cannot tear: the bytes go to a temporary file
// in the same folder, are flushed to the disk, and the temporary file is then
// renamed over the target, so a reader sees the old file or the new one.
#pragma once

#include <cstddef>
#include <string>

namespace wf {

// Writes `size` bytes to `path` atomically. Returns false (and logs) on failure;
// the old file is then untouched.
bool writeAtomically(const std::string& path, const void* data, size_t size);

} // namespace wf
