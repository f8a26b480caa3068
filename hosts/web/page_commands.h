// The page's automation commands (`wumblefold.command(line)` in web_page.js):
// each line runs on the engine's script runner in its paced mode, as a window's
// --script does, one line at a time so that each gets its own answer once it has
// run to its end (its waits over, by the page's frame clock). The answer is what
// the desktop prints for the line (`dump -`, `state -`), "" for the others; a
// `shot FILE.png` writes to a file of its own in the page's memory, which the
// page hands back as a PNG data URL. `quit` is logged and ends nothing: a page stays.
#pragma once

#include <deque>
#include <string>

#include "engine/runtime/script_runner.h"

class PageCommands {
public:
    PageCommands();
    ~PageCommands();
    // Queues `line`; `id` names it in the answer (Module.wfCommandDone(id, text, shotPath)).
    void add(int id, const std::string& line);
    // Before each frame: runs what is due, answering every line that has ended.
    void beforeFrame();
    // After each frame of `dt` seconds.
    void afterFrame(double dt);

private:
    struct Line {
        int id = 0;
        std::string text;
        std::string shotPath; // where a `shot` writes, "" for other lines
    };
    void answer(const Line& line);

    wf::ScriptRunner runner_;
    std::deque<Line> waiting_;
    Line running_;
    bool busy_ = false;
    int lineNumber_ = 0;
    std::string output_;
};
