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
#include "engine/platform/host_callbacks.h"
#include "engine/runtime/engine_host.h"

namespace wf {

namespace {

// Fingers a script can drive: ids 0 to 9, finger 0 when a command names none.
constexpr int kScriptFingers = 10;

std::string trim(const std::string& text) {
    size_t begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos) return "";
    size_t end = text.find_last_not_of(" \t\r\n");
    return text.substr(begin, end - begin + 1);
}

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
    if (whole + fraction == 0) return false;
    if (i < word.size() && (word[i] == 'e' || word[i] == 'E')) {
        ++i;
        if (i < word.size() && (word[i] == '+' || word[i] == '-')) ++i;
        if (digits() == 0) return false;
    }
    if (i != word.size()) return false;
    double value = std::strtod(word.c_str(), nullptr);
    if (!std::isfinite(value) || std::fabs(value) > double(std::numeric_limits<float>::max())) return false;
    out = value;
    return true;
}

// Reads exactly `count` numbers after the command word, or logs why not.
bool numbers(const std::vector<std::string>& args, size_t count, std::vector<double>& out, int lineNumber,
             const std::string& command) {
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
    frames = uint64_t(std::llround(seconds * 60.0));
    return true;
}

Vec2 point(double x, double y) { return Vec2(float(x), float(y)); }

} // namespace

void ScriptRunner::advanceFrames(uint64_t count) {
    for (uint64_t i = 0; i < count && !over_; ++i) {
        EngineHost::frame(1.0f / 60.0f);
        ++framesRun_;
        if (frameLimit_ && framesRun_ >= frameLimit_) over_ = true;
    }
}

bool ScriptRunner::runLine(const std::string& rawLine, int lineNumber) {
    if (over_) return false;
    std::string line = rawLine;
    // Editors on some systems start a file with a byte-order mark.
    if (lineNumber == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
    size_t hash = line.find('#');
    if (hash != std::string::npos) line.resize(hash);
    line = trim(line);
    if (line.empty()) return true;

    std::vector<std::string> args = words(line);
    const std::string& command = args[0];
    std::string rest = trim(line.substr(command.size()));
    std::vector<double> n;

    if (command == "wait") {
        uint64_t frames = 0;
        if (numbers(args, 1, n, lineNumber, command) && frameCount(n[0], frames, lineNumber, command))
            advanceFrames(frames);
    } else if (command == "down" || command == "move" || command == "up") {
        int finger = 0;
        if (numbersAndFinger(args, 2, n, finger, lineNumber, command)) {
            Vec2 p = point(n[0], n[1]);
            if (command == "down") EngineHost::touchDown(finger, p);
            else if (command == "move") EngineHost::touchMove(finger, p);
            else EngineHost::touchUp(finger, p);
        }
    } else if (command == "tap") {
        int finger = 0;
        if (numbersAndFinger(args, 2, n, finger, lineNumber, command)) {
            EngineHost::touchDown(finger, point(n[0], n[1]));
            advanceFrames(1);
            EngineHost::touchUp(finger, point(n[0], n[1]));
        }
    } else if (command == "drag") {
        uint64_t frames = 0;
        int finger = 0;
        if (numbersAndFinger(args, 5, n, finger, lineNumber, command) &&
            frameCount(n[4], frames, lineNumber, command)) {
            EngineHost::touchDown(finger, point(n[0], n[1]));
            for (uint64_t i = 1; i <= frames && !over_; ++i) {
                double f = double(i) / double(frames);
                // The last step lands exactly on the end point.
                double x = i == frames ? n[2] : n[0] + (n[2] - n[0]) * f;
                double y = i == frames ? n[3] : n[1] + (n[3] - n[1]) * f;
                EngineHost::touchMove(finger, point(x, y));
                advanceFrames(1);
            }
            EngineHost::touchUp(finger, point(n[2], n[3]));
        }
    } else if (command == "cancel") {
        EngineHost::cancelTouches();
    } else if (command == "back") {
        EngineHost::backKey();
    } else if (command == "background") {
        EngineHost::enterBackground();
    } else if (command == "foreground") {
        EngineHost::enterForeground();
    } else if (command == "host") {
        if (args.size() < 2) {
            log("Script: line %d: 'host' needs a callback name", lineNumber);
        } else {
            HostCallbacks::deliver(args[1], trim(rest.substr(args[1].size())));
        }
    } else if (command == "shot") {
        if (args.size() != 2) log("Script: line %d: 'shot' needs one file name", lineNumber);
        else EngineHost::screenshot(args[1]);
    } else if (command == "dump") {
        if (args.size() != 2) {
            log("Script: line %d: 'dump' needs a file name or -", lineNumber);
        } else if (args[1] == "-") {
            std::string text = EngineHost::dumpScene() + "\n";
            std::fputs(text.c_str(), stdout);
            std::fflush(stdout);
        } else {
            std::ofstream out(args[1], std::ios::binary | std::ios::trunc);
            out << EngineHost::dumpScene() << "\n";
            if (!out) log("Script: line %d: cannot write %s", lineNumber, args[1].c_str());
        }
    } else if (command == "quit") {
        over_ = true;
    } else if (!ScriptCommands::run(command, rest)) {
        log("Script: line %d: unknown command '%s'", lineNumber, command.c_str());
    }
    return !over_;
}

void ScriptRunner::runStream(std::istream& in) {
    std::string line;
    int number = 0;
    while (!over_ && std::getline(in, line)) runLine(line, ++number);
}

} // namespace wf
