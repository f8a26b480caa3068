// Atomic whole-file writes: temporary file, fsync, rename, fsync of the folder.
#include "engine/platform/atomic_write.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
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

// The file a path names in the end: a symlink is followed, link by link, so
// that a write replaces the file it points to and the link stays a link.
std::string finalTarget(const std::string& path) {
    namespace fs = std::filesystem;
    fs::path target(path);
    std::error_code ec;
    for (int links = 0; links < 40 && fs::is_symlink(fs::symlink_status(target, ec)); ++links) {
        fs::path next = fs::read_symlink(target, ec);
        if (ec) break;
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    return target.string();
}

// A device or a pipe cannot be replaced (and must never be: /dev/stdout, /dev/null);
// it is written into, and every byte must go.
bool writeInto(const std::string& path, const void* data, size_t size) {
    int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        log("Files: cannot write %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK); // open did not wait for a reader; writes may
    bool ok = writeAll(fd, static_cast<const char*>(data), size);
    int savedErrno = errno;
    if (::close(fd) != 0 && ok) {
        savedErrno = errno;
        ok = false;
    }
    if (!ok) log("Files: cannot write %s: %s", path.c_str(), std::strerror(savedErrno));
    return ok;
}

} // namespace

bool writeAtomically(const std::string& requested, const void* data, size_t size) {
    const std::string path = finalTarget(requested);
    struct stat existing {};
    if (::stat(path.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode)) {
        if (S_ISDIR(existing.st_mode)) {
            log("Files: cannot write %s: it is a folder", path.c_str());
            return false;
        }
        return writeInto(path, data, size);
    }
    // One temporary per process, so two writers never share one half-written file.
    std::string temp = path + ".tmp" + std::to_string(::getpid());
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        log("Files: cannot write %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    bool ok = writeAll(fd, static_cast<const char*>(data), size) && ::fsync(fd) == 0;
    int savedErrno = errno;
    if (::close(fd) != 0) {
        if (ok) savedErrno = errno;
        ok = false;
    }
    if (!ok) {
        log("Files: cannot write %s: %s", path.c_str(), std::strerror(savedErrno));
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

int removeStaleTemporaries(const std::string& folder) {
    namespace fs = std::filesystem;
    int removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(folder.empty() ? "." : folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const size_t tmp = name.rfind(".tmp");
        if (tmp == std::string::npos || tmp == 0) continue;
        const std::string digits = name.substr(tmp + 4);
        if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::error_code kind;
        if (!fs::is_regular_file(fs::symlink_status(it->path(), kind))) continue;
        const pid_t pid = pid_t(std::stol(digits));
        if (pid <= 0 || ::kill(pid, 0) == 0 || errno != ESRCH) continue; // its writer may still be at it
        std::error_code gone;
        if (fs::remove(it->path(), gone)) ++removed;
    }
    return removed;
}

} // namespace wf
