// Atomic whole-file writes: temporary file, fsync, rename, fsync of the folder.
#include "engine/platform/atomic_write.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/base/log.h"

namespace wf {

namespace {

// Replaces a file by filling a temporary beside it, syncing and closing that, renaming it over the
// target and syncing the folder. The order matters: renamed before its sync, the file could have
// its new name but not its bytes after a crash. Once the temporary is open, a failure up to and
// including the rename removes it.
std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool writeAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        // One call may take only part of the bytes, so the loop carries on from where it stopped.
        ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        size -= size_t(written);
    }
    return true;
}

} // namespace

bool writeAtomically(const std::string& path, const void* data, size_t size) {
    // One temporary per process, so two writers never share one half-written file.
    std::string temp = path + ".tmp" + std::to_string(::getpid());
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        log("Files: cannot write %s: %s", temp.c_str(), std::strerror(errno));
        return false;
    }
    bool ok = writeAll(fd, static_cast<const char*>(data), size) && ::fsync(fd) == 0;
    // Kept before close(), which may overwrite the errno of a failed write or sync.
    int savedErrno = errno;
    if (::close(fd) != 0) ok = false;
    if (!ok) {
        log("Files: cannot write %s: %s", temp.c_str(), std::strerror(savedErrno));
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        log("Files: cannot replace %s: %s", path.c_str(), std::strerror(errno));
        ::unlink(temp.c_str());
        return false;
    }
    // Makes the rename itself durable.
    int dir = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

} // namespace wf
