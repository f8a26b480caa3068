// The headless script: one command a line, '#' starts a comment.
//   wait S | down X Y [F] | move X Y [F] | up X Y [F] | tap X Y [F] |
//   drag X1 Y1 X2 Y2 S [F] | cancel | back | background | foreground |
//   host NAME [ARG] | shot FILE.png |
//   dump FILE|- | quit | any command the game registered (ScriptCommands).
// Times are game seconds (round(S * 60) frames of 1/60 s); points are design
// coordinates; F is a finger id 0 to 9 (default 0). Numbers are plain decimals
// within float range. A UTF-8 byte-order mark before the first line is skipped.
// A bad line gives a log line with its number and the script goes on.
#pragma once

#include <cstdint>
#include <istream>
#include <string>

namespace wf {

class ScriptRunner {
public:
    // Stops the run after this many frames in all (0 = no limit).
    void setFrameLimit(uint64_t frames) { frameLimit_ = frames; }
    // Runs one line; `lineNumber` (from 1) names it in log lines. Returns false
    // once the run is over (quit, or the frame limit reached).
    bool runLine(const std::string& line, int lineNumber);
    // Runs every line of `in` as it arrives (standard input works line by line).
    void runStream(std::istream& in);
    // Advances `count` frames of 1/60 s unless the frame limit comes first.
    void advanceFrames(uint64_t count);
    bool isOver() const { return over_; }
    uint64_t framesRun() const { return framesRun_; }

private:
    bool over_ = false;
    uint64_t frameLimit_ = 0;
    uint64_t framesRun_ = 0;
};

} // namespace wf
