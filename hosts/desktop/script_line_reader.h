// The window's script input: a thread reads a script file or standard input
// and hands over whole lines, so that the window loop never waits for input
// and a line that arrives in pieces runs only once it is complete.
#pragma once

#include <atomic>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class ScriptLineReader {
public:
    // Starts reading `fd` (closed at the end when `ownsFd`). The reader stops at
    // the end of the input or at a read error; a last line without its newline
    // still counts.
    ScriptLineReader(int fd, bool ownsFd);
    // Stops reading (at most a tenth of a second later) and waits for the thread.
    ~ScriptLineReader();
    ScriptLineReader(const ScriptLineReader&) = delete;
    ScriptLineReader& operator=(const ScriptLineReader&) = delete;

    // The whole lines read since the last call, in order, without their newline.
    std::vector<std::string> takeLines();
    // The input has ended and every line of it was taken.
    bool isFinished();

private:
    void read();

    int fd_;
    bool ownsFd_;
    std::mutex mutex_;
    std::deque<std::string> lines_;
    bool ended_ = false;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};
