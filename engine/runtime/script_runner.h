// The headless script: one command a line, '#' starts a comment.
//   wait S | down X Y [F] | move X Y [F] | up X Y [F] | tap X Y [F] |
//   drag X1 Y1 X2 Y2 S [F] | cancel | back | background | foreground |
//   host NAME [ARG] | shot FILE.png |
//   dump FILE|- | quit | any command the game registered (ScriptCommands).
// Times are game seconds (round(S * 60) frames of 1/60 s); points are design
// coordinates; F is a finger id 0 to 9 (default 0). Numbers are plain decimals
// within float range. A UTF-8 byte-order mark before the first line is skipped.
// A bad line gives a log line with its number and the script goes on.
//
// Two ways to run it: headless, each line runs at once and its waits run the
// frames themselves (runLine, runStream); in a window, the window loop runs the
// frames at the real clock and the script runs between them (addLine,
// beforeFrame, afterFrame): `wait S` then lasts S seconds of game time.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <istream>
#include <string>
#include <vector>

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

    // --- paced by a window's own frames ---------------------------------------
    // Queues a line; it runs once every line before it has run (its waits over).
    void addLine(const std::string& line, int lineNumber);
    // Runs what is due before the next frame: queued lines up to the first one
    // that has to let frames pass, and that line's input for the coming frame.
    void beforeFrame();
    // The frame ran for `dt` seconds of game time.
    void afterFrame(double dt);
    // No line is queued or running.
    bool isIdle() const { return lines_.empty() && steps_.empty(); }

private:
    // One piece of a command: something done at once, then frames that pass,
    // each after `eachFrame` (given its number from 1). A wait has `seconds`,
    // which a window counts by its clock; headless, `frames` count.
    struct Step {
        std::function<void()> act;
        uint64_t frames = 0;
        std::function<void(uint64_t)> eachFrame;
        double seconds = 0;
    };
    // The line's steps; a bad line logs why and has none.
    std::vector<Step> stepsFor(const std::string& line, int lineNumber);
    void runNow(const Step& step);

    bool over_ = false;
    uint64_t frameLimit_ = 0;
    uint64_t framesRun_ = 0;

    // Paced runs: the lines still to come, and the steps of the running one.
    struct QueuedLine {
        std::string text;
        int number = 0;
    };
    std::deque<QueuedLine> lines_;
    std::deque<Step> steps_;
    bool stepStarted_ = false;
    uint64_t stepFrames_ = 0;  // frames of the running step that have passed
    double stepSeconds_ = 0.0; // and their game time
};

} // namespace wf
