/*
 * Reads a descriptor on a thread of its own and cuts the bytes into lines for another thread to
 * collect. Complete lines queue in lines_ until takeLines() empties it; mutex_ guards that queue
 * and ended_, while the atomic stopping_ ends the loop without the lock.
 */
#include "script_line_reader.h"

#include <cerrno>

#include <poll.h>
#include <unistd.h>

ScriptLineReader::ScriptLineReader(int fd, bool ownsFd) : fd_(fd), ownsFd_(ownsFd), thread_([this] { read(); }) {}

ScriptLineReader::~ScriptLineReader() {
    stopping_ = true;
    // Joining comes before the close, so the thread never polls or reads a closed descriptor.
    thread_.join();
    if (ownsFd_ && fd_ >= 0) close(fd_);
}

std::vector<std::string> ScriptLineReader::takeLines() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> taken(lines_.begin(), lines_.end());
    lines_.clear();
    return taken;
}

bool ScriptLineReader::isFinished() {
    std::lock_guard<std::mutex> lock(mutex_);
    // The end alone is not enough: the last lines may still be waiting to be taken.
    return ended_ && lines_.empty();
}

void ScriptLineReader::read() {
    std::string partial;
    char buffer[4096];
    while (!stopping_) {
        // A short poll, so that a quiet pipe does not keep the game from closing.
        pollfd waiting{fd_, POLLIN, 0};
        const int ready = poll(&waiting, 1, 100);
        if (ready < 0 && errno != EINTR) break;
        if (ready <= 0) continue;
        const ssize_t got = ::read(fd_, buffer, sizeof buffer);
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (got <= 0) break; // the end of the input, or a read error
        partial.append(buffer, size_t(got));
        std::lock_guard<std::mutex> lock(mutex_);
        // With "ab\ncd" in hand, "ab" is queued and "cd" waits for its newline.
        for (size_t newline; (newline = partial.find('\n')) != std::string::npos; partial.erase(0, newline + 1))
            lines_.push_back(partial.substr(0, newline));
    }
    std::lock_guard<std::mutex> lock(mutex_);
    // An unfinished last line is dropped when the reader was told to stop, since it may be cut
    // short.
    if (!partial.empty() && !stopping_) lines_.push_back(partial);
    ended_ = true;
}
