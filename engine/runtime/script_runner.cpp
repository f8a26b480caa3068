// The script interpreter behind --script, shared by the headless host and the
// tests that drive it in-process.
#include "engine/runtime/script_runner.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>
#include <vector>

#include "engine/base/log.h"
#include "engine/platform/atomic_write.h"
#include "engine/platform/host_callbacks.h"
#include "engine/runtime/engine_host.h"

namespace wf {

namespace {

// Fingers a script can drive: ids 0 to 9, finger 0 when a command names none.
constexpr int kScriptFingers = 10;

// The "\r" in the set matters for scripts with Windows line ends: getline leaves it on the line,
// and here it goes with the other edge whitespace. Text of nothing but whitespace comes back
// empty, which stepsFor takes as a line with nothing to do.
std::string trim(const std::string& text) {
    size_t begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos) return "";
    size_t end = text.find_last_not_of(" \t\r\n");
    return text.substr(begin, end - begin + 1);
}

// Splits at runs of whitespace and knows no quoting, so a file name given to `shot` or `dump`
// cannot hold a space: `shot my pic.png` counts as three words and is refused.
std::vector<std::string> words(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string word;
    while (in >> word) out.push_back(word);
    return out;
}

// A plain decimal ("12", "-0.5", "3e2"), nothing else: no hex, no "inf" or
// "nan", and nothing past float range, where points and times are kept.
bool parseNumber(const std::string& word, double& out) {
    // The word is scanned by hand first because strtod alone would also take hex, "inf" and a
    // number followed by rubbish. `out` is written only on success.
    size_t i = 0;
    auto digits = [&] {
        size_t from = i;
        while (i < word.size() && std::isdigit(static_cast<unsigned char>(word[i]))) ++i;
        return i - from;
    };
    if (i < word.size() && (word[i] == '+' || word[i] == '-')) ++i;
    size_t whole = digits();
    size_t fraction = 0;
    if (i < word.size() && word[i] == '.') {
        ++i;
        fraction = digits();
    }
    // One digit on either side of the point is enough: "5." and ".5" pass, "." and "-" do not.
    if (whole + fraction == 0) return false;
    if (i < word.size() && (word[i] == 'e' || word[i] == 'E')) {
        ++i;
        if (i < word.size() && (word[i] == '+' || word[i] == '-')) ++i;
        if (digits() == 0) return false;
    }
    if (i != word.size()) return false;
    double value = std::strtod(word.c_str(), nullptr);
    // Digits alone do not bound the value: "1e999" becomes infinity in strtod, and "1e39" fits a
    // double but not a float.
    if (!std::isfinite(value) || std::fabs(value) > double(std::numeric_limits<float>::max())) return false;
    out = value;
    return true;
}

// Reads exactly `count` numbers after the command word, or logs why not.
bool numbers(const std::vector<std::string>& args, size_t count, std::vector<double>& out, int lineNumber,
             const std::string& command) {
    // args[0] is the command word, hence the one extra: `wait 2` has two words for a count of 1.
    if (args.size() != count + 1) {
        log("Script: line %d: '%s' takes %zu number(s)", lineNumber, command.c_str(), count);
        return false;
    }
    out.assign(count, 0.0);
    for (size_t i = 0; i < count; ++i) {
        if (!parseNumber(args[i + 1], out[i])) {
            log("Script: line %d: bad number '%s' for '%s'", lineNumber, args[i + 1].c_str(), command.c_str());
            return false;
        }
    }
    return true;
}

// Reads `count` numbers and, optionally, one more: the finger id (0 to 9, 0 when left out).
bool numbersAndFinger(std::vector<std::string> args, size_t count, std::vector<double>& out, int& finger,
                      int lineNumber, const std::string& command) {
    finger = 0;
    // The finger is recognised by word count alone. `tap 10 20 3` has four words for a count of 2,
    // so 3 is the finger; it is then dropped from this function's own copy of args, and numbers()
    // sees the plain form. Any other count goes on to numbers(), which logs it if it is wrong.
    if (args.size() == count + 2) {
        double id = 0;
        if (!parseNumber(args.back(), id) || id < 0 || id >= kScriptFingers || id != std::floor(id)) {
            log("Script: line %d: bad finger '%s' for '%s' (0 to %d)", lineNumber, args.back().c_str(), command.c_str(),
                kScriptFingers - 1);
            return false;
        }
        finger = int(id);
        args.pop_back();
    }
    return numbers(args, count, out, lineNumber, command);
}

bool frameCount(double seconds, uint64_t& frames, int lineNumber, const std::string& command) {
    // Over a day of game time is a typo, not a test.
    if (seconds < 0 || seconds > 86400.0) {
        log("Script: line %d: '%s' needs a time from 0 to 86400 seconds", lineNumber, command.c_str());
        return false;
    }
    // Rounds to the nearest frame: 0.05 s is 3 frames, 0.01 s (0.6) is 1, and 0.008 s (0.48) is
    // none.
    frames = uint64_t(std::llround(seconds * 60.0));
    return true;
}

Vec2 point(double x, double y) { return Vec2(float(x), float(y)); }

} // namespace

// The limit is tested after each frame, so a limit of 3 runs exactly 3 frames, however they are
// split between waits, taps and drags.
void ScriptRunner::advanceFrames(uint64_t count) {
    for (uint64_t i = 0; i < count && !over_; ++i) {
        EngineHost::frame(1.0f / 60.0f);
        ++framesRun_;
        if (frameLimit_ && framesRun_ >= frameLimit_) over_ = true;
    }
}

bool ScriptRunner::runLine(const std::string& line, int lineNumber) {
    if (over_) return false;
    // The whole line is parsed before its first step runs, so a bad number in a drag means that
    // not even its touch down is sent.
    for (const Step& step : stepsFor(line, lineNumber)) runNow(step);
    return !over_;
}

void ScriptRunner::runNow(const Step& step) {
    // The act runs even if an earlier step of the same line has used up the frame limit: a tap cut
    // off there still queues its touch up, but no frame follows to deliver it.
    if (step.act) step.act();
    for (uint64_t i = 1; i <= step.frames && !over_; ++i) {
        if (step.eachFrame) step.eachFrame(i);
        advanceFrames(1);
    }
}

std::vector<ScriptRunner::Step> ScriptRunner::stepsFor(const std::string& rawLine, int lineNumber) {
    std::string line = rawLine;
    // Editors on some systems start a file with a byte-order mark.
    if (lineNumber == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
    // The cut is made wherever '#' stands, also inside a word, so no argument can contain one.
    size_t hash = line.find('#');
    if (hash != std::string::npos) line.resize(hash);
    line = trim(line);
    if (line.empty()) return {};

    std::vector<std::string> args = words(line);
    const std::string command = args[0];
    const std::string rest = trim(line.substr(command.size()));
    std::vector<double> n;
    std::vector<Step> steps;
    // Something done at once, then `frames` frames, each after `eachFrame`.
    auto then = [&steps](std::function<void()> act, uint64_t frames = 0, std::function<void(uint64_t)> eachFrame = {}) {
        Step step;
        step.act = std::move(act);
        step.frames = frames;
        step.eachFrame = std::move(eachFrame);
        steps.push_back(std::move(step));
    };
    auto now = [&then](std::function<void()> act) { then(std::move(act)); };

    if (command == "wait") {
        uint64_t frames = 0;
        if (numbers(args, 1, n, lineNumber, command) && frameCount(n[0], frames, lineNumber, command)) {
            then(nullptr, frames);
            // Both measures are kept: runNow counts the rounded frames, beforeFrame the seconds.
            // `wait 0.001` thus passes no frame headless but one frame in a window.
            steps.back().seconds = n[0];
        }
    } else if (command == "down" || command == "move" || command == "up") {
        int finger = 0;
        if (numbersAndFinger(args, 2, n, finger, lineNumber, command)) {
            Vec2 p = point(n[0], n[1]);
            if (command == "down") now([=] { EngineHost::touchDown(finger, p); });
            else if (command == "move") now([=] { EngineHost::touchMove(finger, p); });
            else now([=] { EngineHost::touchUp(finger, p); });
        }
    } else if (command == "tap") {
        int finger = 0;
        if (numbersAndFinger(args, 2, n, finger, lineNumber, command)) {
            Vec2 p = point(n[0], n[1]);
            // The frame between down and up makes the game see them in different frames. The up is
            // a step of its own without frames, so it is queued before the frame after that.
            then([=] { EngineHost::touchDown(finger, p); }, 1);
            now([=] { EngineHost::touchUp(finger, p); });
        }
    } else if (command == "drag") {
        uint64_t frames = 0;
        int finger = 0;
        if (numbersAndFinger(args, 5, n, finger, lineNumber, command) &&
            frameCount(n[4], frames, lineNumber, command)) {
            const std::vector<double> d = n;
            // Called with i from 1 to frames, before each frame. `drag 0 0 90 0 0.05` has 3 frames
            // and moves to x = 30, 60 and 90; the down at 0 is queued for the same frame as the
            // first move. With a time that rounds to 0 frames this is not called, so nothing is
            // divided by zero, and the down is followed directly by the up.
            auto along = [=](uint64_t i) {
                double f = double(i) / double(frames);
                // The last step lands exactly on the end point.
                double x = i == frames ? d[2] : d[0] + (d[2] - d[0]) * f;
                double y = i == frames ? d[3] : d[1] + (d[3] - d[1]) * f;
                EngineHost::touchMove(finger, point(x, y));
            };
            then([=] { EngineHost::touchDown(finger, point(d[0], d[1])); }, frames, along);
            now([=] { EngineHost::touchUp(finger, point(d[2], d[3])); });
        }
    } else if (command == "cancel") {
        int finger = -1;
        // A bare `cancel` must skip numbersAndFinger, which would set the finger to 0; it keeps
        // -1, meaning every finger. `cancel 3` has two words for a count of 0, so 3 is read as the
        // finger.
        if (args.size() == 1 || numbersAndFinger(args, 0, n, finger, lineNumber, command))
            now([=] { EngineHost::cancelTouches(finger); });
    } else if (command == "back") {
        now([] { EngineHost::backKey(); });
    } else if (command == "background") {
        now([] { EngineHost::enterBackground(); });
    } else if (command == "foreground") {
        now([] { EngineHost::enterForeground(); });
    } else if (command == "host") {
        if (args.size() < 2) {
            log("Script: line %d: 'host' needs a callback name", lineNumber);
        } else {
            // The argument is cut from the raw text rather than joined from the words, so spaces
            // inside it survive; without one it is empty.
            const std::string name = args[1], argument = trim(rest.substr(args[1].size()));
            now([=] { HostCallbacks::deliver(name, argument); });
        }
    } else if (command == "shot") {
        if (args.size() != 2) log("Script: line %d: 'shot' needs one file name", lineNumber);
        else now([path = args[1]] { EngineHost::screenshot(path); });
    } else if (command == "dump") {
        if (args.size() != 2) {
            log("Script: line %d: 'dump' needs a file name or -", lineNumber);
        } else if (args[1] == "-") {
            now([] { ScriptCommands::writeOutput(EngineHost::dumpScene()); });
        } else {
            now([path = args[1], lineNumber] {
                // Whole under its name or not at all: a tool never reads half a dump.
                const std::string text = EngineHost::dumpScene() + "\n";
                if (!writeAtomically(path, text.data(), text.size()))
                    log("Script: line %d: cannot write %s", lineNumber, path.c_str());
            });
        }
    } else if (command == "quit") {
        now([this] { over_ = true; });
    } else {
        // The name is looked up when the step runs, not when the line is parsed. Built-in names
        // are matched first, so a registered command of the same name is not reached from a
        // script.
        now([=] {
            if (!ScriptCommands::run(command, rest))
                log("Script: line %d: unknown command '%s'", lineNumber, command.c_str());
        });
    }
    return steps;
}

void ScriptRunner::runStream(std::istream& in) {
    std::string line;
    // Blank and comment lines are counted too, so the numbers in the log match the file. Testing
    // over_ before getline keeps the loop from waiting for more input after `quit`.
    int number = 0;
    while (!over_ && std::getline(in, line)) runLine(line, ++number);
}

void ScriptRunner::addLine(const std::string& line, int lineNumber) { lines_.push_back({line, lineNumber}); }

// Call this before and afterFrame after each window frame. Each turn of the loop does one thing:
// turn the next line into steps, start a step, wait, or drop a finished step. It returns when a
// step needs a frame or nothing is left, so several lines without waits all run before the same
// frame.
void ScriptRunner::beforeFrame() {
    while (!over_) {
        if (steps_.empty()) {
            if (lines_.empty()) return;
            // A line becomes steps only when its turn comes, so its log lines fall where it runs.
            QueuedLine next = std::move(lines_.front());
            lines_.pop_front();
            for (Step& step : stepsFor(next.text, next.number)) steps_.push_back(std::move(step));
            continue;
        }
        Step& step = steps_.front();
        if (!stepStarted_) {
            stepStarted_ = true;
            stepFrames_ = 0;
            stepSeconds_ = 0.0;
            if (step.act) step.act();
            continue;
        }
        // A wait lasts its game time by the window's clock; other steps count frames.
        const bool waiting = step.seconds > 0 ? stepSeconds_ < step.seconds - 1e-6 : stepFrames_ < step.frames;
        if (waiting) {
            if (step.eachFrame) step.eachFrame(stepFrames_ + 1);
            return;
        }
        // This ends the life of `step`, so it must not be used below. The loop goes on, and the
        // next step starts before the same coming frame.
        steps_.pop_front();
        stepStarted_ = false;
    }
}

void ScriptRunner::afterFrame(double dt) {
    // Frames that pass while no step is under way are not counted, so an idle stretch does not
    // shorten a later wait.
    if (steps_.empty() || !stepStarted_) return;
    ++stepFrames_;
    stepSeconds_ += dt;
}

} // namespace wf
