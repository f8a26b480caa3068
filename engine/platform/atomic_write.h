// Whole-file writes that a crash cannot tear: the bytes go to a temporary file
// in the same folder ("NAME.tmpPID"), are flushed to the disk, and the
// temporary file is then renamed over the target, so a reader sees the old
// file or the new one, never a part of the new one.
#pragma once

#include <cstddef>
#include <string>

namespace wf {

// Writes `size` bytes to `path` atomically. Returns false (and logs the path and
// the reason) on failure; the old file, if any, is then untouched and no
// temporary file is left behind. A symlink is followed: the file it points to
// is replaced, in that file's folder, and the link stays. A device or a pipe
// (/dev/stdout) cannot be replaced and is written into instead; a folder is refused.
bool writeAtomically(const std::string& path, const void* data, size_t size);

// Removes the temporaries of writeAtomically in `folder` ("NAME.tmpPID") whose
// process is gone: a process killed in the middle of a write leaves its one
// behind. Returns how many it removed.
int removeStaleTemporaries(const std::string& folder);

} // namespace wf
