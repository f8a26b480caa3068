/*
 * Runs the page's commands one after another on a script runner and reports each result to the
 * page's JavaScript. add() only queues; beforeFrame() feeds the runner and answers a line once the
 * runner is idle, and afterFrame() passes on the frame's time. All lines share one output buffer,
 * so the next must not start before the last is answered.
 */
#include "hosts/web/page_commands.h"

#include <sstream>
#include <vector>

#include <emscripten.h>

#include "engine/base/log.h"
#include "engine/platform/host_callbacks.h"

namespace {

EM_JS(void, wf_page_command_done, (int id, const char* text, const char* shotPath), {
    if (Module.wfCommandDone) Module.wfCommandDone(id, UTF8ToString(text), UTF8ToString(shotPath));
});

std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string word; in >> word;) out.push_back(word);
    return out;
}

} // namespace

PageCommands::PageCommands() {
    // The sink holds `this`, so the destructor has to take it away again.
    wf::ScriptCommands::setOutputSink([this](const std::string& line) {
        if (!output_.empty()) output_ += '\n';
        output_ += line;
    });
}

PageCommands::~PageCommands() { wf::ScriptCommands::setOutputSink(nullptr); }

void PageCommands::add(int id, const std::string& text) {
    Line line{id, text, ""};
    const std::vector<std::string> parts = words(text);
    const std::string command = parts.empty() ? "" : parts.front();
    // A shot goes to a file of the page's own: the caller gets the picture, not a file.
    // A bad one (no name, two names) runs as it is, and the runner logs it.
    if (command == "shot" && parts.size() == 2) {
        line.shotPath = "/tmp/page_shot_" + std::to_string(id) + ".png";
        line.text = "shot " + line.shotPath;
    } else if (command == "quit") {
        wf::log("Script: line %d: 'quit' ends nothing on the page", lineNumber_ + 1);
        // The emptied line is still queued, so its id gets an answer like any other.
        line.text = "";
    }
    waiting_.push_back(line);
}

void PageCommands::beforeFrame() {
    // Lines that need no frames to pass are all run and answered within one call.
    for (;;) {
        if (!busy_) {
            if (waiting_.empty()) return;
            running_ = waiting_.front();
            waiting_.pop_front();
            busy_ = true;
            output_.clear();
            runner_.addLine(running_.text, ++lineNumber_);
        }
        runner_.beforeFrame();
        if (!runner_.isIdle()) return; // frames have to pass
        busy_ = false;
        answer(running_);
    }
}

void PageCommands::afterFrame(double dt) { runner_.afterFrame(dt); }

void PageCommands::answer(const Line& line) {
    wf_page_command_done(line.id, line.shotPath.empty() ? output_.c_str() : "", line.shotPath.c_str());
}
