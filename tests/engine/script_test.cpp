// The headless script: timing of every input command, host callbacks and the
// game's own commands, and bad lines that log their number and change nothing.
// Also the executable's flags.
#include "engine/runtime/script_runner.h"

#include <sstream>

#include "engine/platform/files.h"
#include "engine/platform/host_callbacks.h"
#include "engine/runtime/command_line.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "tests/support/engine_fixture.h"

namespace {

// Writes down every touch it gets as "frame phase x,y", with " #id" for fingers other than 0.
class TouchLog : public wf::Layer {
public:
    // The object comes back autoreleased, so a caller that wants it past the next pool drain has
    // to hand it to an owner, as SetUp does by adding it to the scene.
    static TouchLog* create() { return wf::createAutoreleased<TouchLog>(); }
    bool init() override {
        if (!Layer::init()) return false;
        setTouchEnabled(true);
        setBackKeyEnabled(true);
        return true;
    }
    void onTouchesBegan(const wf::Touches& t) override { note("began", t); }
    void onTouchesMoved(const wf::Touches& t) override { note("moved", t); }
    void onTouchesEnded(const wf::Touches& t) override { note("ended", t); }
    void onTouchesCancelled(const wf::Touches& t) override { note("cancelled", t); }
    // A back key has no position or finger, so its entry is only the frame and the word, kept in
    // the same list to show its order among the touches.
    void onBackKey() override { events.push_back(std::to_string(frame()) + " back"); }
    std::vector<std::string> events;

private:
    static uint64_t frame() { return wf::Director::getInstance()->getTotalFrames(); }
    // The frame is the director's count at delivery, not when the script line was read, so a touch
    // queued after frame 1 is noted as frame 2. Coordinates are cut to whole numbers, not rounded:
    // 6.67 is written as 6. Expected strings have to allow for both.
    void note(const char* phase, const wf::Touches& touches) {
        for (const auto& t : touches)
            events.push_back(std::to_string(frame()) + " " + phase + " " + std::to_string(int(t.location.x)) + "," +
                             std::to_string(int(t.location.y)) + (t.id ? " #" + std::to_string(t.id) : ""));
    }
};

// Each test gets a fresh runner and a running scene whose one layer is the log. Input lines only
// queue touches; a frame has to run before they reach the layer, which is why scripts here end in
// a short wait.
class ScriptTest : public wftest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        start();
        wf::Scene* scene = wf::Scene::create();
        layer = TouchLog::create();
        scene->addChild(layer);
        runScene(scene); // frame 1
        // Comes last, so that anything logged by the start-up and the first frame is not counted
        // among a script's own log lines.
        clearTrace();
    }
    // Runs the text as a script and returns the log lines it gave.
    std::vector<std::string> run(const std::string& script) {
        std::istringstream in(script);
        runner.runStream(in);
        std::vector<std::string> logs;
        for (const auto& e : traceEvents("log")) logs.push_back(e["text"]);
        return logs;
    }
    // Counts the frame SetUp ran as well, so it stays one ahead of the runner's framesRun(): 37
    // against 36 in the first test.
    uint64_t frame() const { return wf::Director::getInstance()->getTotalFrames(); }
    TouchLog* layer = nullptr;
    wf::ScriptRunner runner;
};

TEST_F(ScriptTest, InputCommandsArriveOnTheFramesTheyPromise) {
    // Waits turn into whole frames of 1/60 s by rounding: 0.017 s is 1.02 frames and 0.0166 s is
    // 0.996, and both run one. The last wait is needed to deliver the queued "up" and "back".
    auto logs = run("# a comment line\n"
                    "\n"
                    "wait 0.5   # 30 frames\n"
                    "tap 100 200\n"
                    "wait 0\n"
                    "drag 0 0 60 30 0.05\n"
                    "down 5 6\n"
                    "move 7 8\n"
                    "wait 0.017\n"
                    "up 9 10\n"
                    "back\n"
                    "wait 0.0166\n");
    // The streamed part of a gtest check is evaluated only when the check fails, so front() is not
    // called on an empty vector.
    EXPECT_TRUE(logs.empty()) << logs.front();
    // The 30 waited frames end at frame 31, so the tap lands in 32. Its lift waits for the next
    // frame and shares 33 with the start of the drag, since "wait 0" runs none. The drag's 0.05 s
    // is 3 frames, each a third of the way: 20,10 then 40,20 then 60,30, with the lift again one
    // frame later.
    const std::vector<std::string> expected = {
        "32 began 100,200", "33 ended 100,200", // tap: down, one frame, up
        "33 began 0,0",     "33 moved 20,10",   "34 moved 40,20", "35 moved 60,30", "36 ended 60,30",
        "36 began 5,6",     "36 moved 7,8",     "37 ended 9,10",  "37 back",
    };
    EXPECT_EQ(layer->events, expected);
    EXPECT_EQ(frame(), 37u);
    // 30 for the first wait, 1 for the tap, 3 for the drag and 1 for each of the two short waits.
    EXPECT_EQ(runner.framesRun(), 36u);
}

TEST_F(ScriptTest, BadLinesLogTheirNumberAndTheRunGoesOn) {
    // Each line but the last must be refused whole: too few or too many numbers, a finger that is
    // out of range or not a whole number, a wait that is negative, huge or not a number, and
    // spellings other than plain decimals. Keep the good line last, because the check below takes
    // a log's place in the list as its line number.
    auto logs = run("wait\n"
                    "wait abc\n"
                    "wait -1\n"
                    "wait 1e9\n"
                    "wait nan\n"
                    "tap 1\n"
                    "tap 1 2 3 4\n"
                    "tap 1 2 10\n"
                    "down 1 2 0.5\n"
                    "drag 1 2 3 4 x\n"
                    "frobnicate 1 2\n"
                    "host\n"
                    "shot\n"
                    "wait 0x1p3\n" // hex
                    "tap 0x10 5\n"
                    "tap inf 5\n"
                    "tap 5 1e39\n" // past float range
                    "down -1e39 5\n"
                    "move 1. \n" // one number short
                    "tap .e1 5\n"
                    "tap 5e 5\n"
                    "tap 1,5 5\n"
                    "wait 0.1\n");
    ASSERT_EQ(logs.size(), 22u);
    for (size_t i = 0; i < logs.size(); ++i)
        EXPECT_NE(logs[i].find("line " + std::to_string(i + 1) + ":"), std::string::npos) << logs[i];
    // The closing wait ran 6 frames, so a touch queued by one of the bad lines would have shown up
    // here by now.
    EXPECT_TRUE(layer->events.empty());
    EXPECT_EQ(runner.framesRun(), 6u); // only the last line advanced time
}

TEST_F(ScriptTest, CommandsDriveAnyFingerAndCancelEndsEveryTouch) {
    auto logs = run("down 10 10 1\n"
                    "down 20 20\n"
                    "move 30 30 1\n"
                    "wait 0.017\n"
                    "tap 40 40 2\n"
                    "cancel\n"
                    "wait 0.017\n"
                    "drag 0 0 10 10 0.017 3\n"
                    "up 30 30 1\n" // cancelled already: nothing to lift
                    "cancel\n"     // no finger down: nothing
                    "wait 0.017\n");
    EXPECT_TRUE(logs.empty()) << logs.front();
    // The plain "cancel" goes by finger number, not by the order of touching: finger 0 comes
    // before finger 1, although 1 went down first. Each is cancelled at its last place, so finger
    // 1 reports 30,30 from its move. Finger 2 is absent because its tap had already lifted it.
    const std::vector<std::string> expected = {
        "2 began 10,10 #1",  "2 began 20,20",        "2 moved 30,30 #1", "3 began 40,40 #2", "4 ended 40,40 #2",
        "4 cancelled 20,20", "4 cancelled 30,30 #1", "5 began 0,0 #3",   "5 moved 10,10 #3", "6 ended 10,10 #3",
    };
    EXPECT_EQ(layer->events, expected);
}

TEST_F(ScriptTest, CancelWithAFingerEndsOnlyThatTouch) {
    auto logs = run("down 10 10\n"
                    "down 20 20 1\n"
                    "wait 0.017\n"
                    "cancel 1\n"
                    "cancel 2\n" // not down: nothing
                    "wait 0.017\n"
                    "up 15 15\n"
                    "cancel 10\n" // no such finger: a log line
                    "wait 0.017\n");
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find("line 8:"), std::string::npos) << logs[0];
    // Finger 0 has to outlive the cancelling of finger 1, which its ordinary lift in frame 4
    // proves.
    const std::vector<std::string> expected = {"2 began 10,10", "2 began 20,20 #1", "3 cancelled 20,20 #1",
                                               "4 ended 15,15"};
    EXPECT_EQ(layer->events, expected);
}

TEST_F(ScriptTest, PlainDecimalsAndALeadingByteOrderMarkAreRead) {
    // The byte order mark can be joined to the command only because "t" is not a hex digit. A hex
    // escape takes in every hex digit that follows, so a first command such as "down" or "back"
    // would need the literal split after the mark.
    auto logs = run("\xEF\xBB\xBFtap 1e2 +2.5E1\n"
                    "tap -0 .5\n"
                    "tap 1000.5 3.\n"
                    "wait 0.0166\n");
    EXPECT_TRUE(logs.empty()) << logs.front();
    // Three taps give a begin and an end each. This has to be an ASSERT, as the lines below index
    // into the list.
    ASSERT_EQ(layer->events.size(), 6u);
    EXPECT_EQ(layer->events[0], "2 began 100,25");
    // Entry 1 is the first tap's end, so entry 2 is where the second tap begins. Both -0 and .5
    // are cut to 0 when written down.
    EXPECT_EQ(layer->events[2], "3 began 0,0");
}

TEST_F(ScriptTest, HostCallbacksAndGameCommandsGetTheirArguments) {
    std::vector<std::string> got;
    wf::HostCallbacks::registerCallback("ScaleMyView", [&](const std::string& arg) { got.push_back("host " + arg); });
    wf::ScriptCommands::registerCommand("state", [&](const std::string& arg) { got.push_back("state " + arg); });
    auto logs = run("host ScaleMyView 0.25 0.5\n"
                    "host NoSuchCallback\n"
                    "state -\n"
                    "background\n"
                    "foreground\n");
    // Everything after the name arrives as one string with its inner space kept; splitting it is
    // up to the callback. The host name that nobody registered reaches no callback and leaves one
    // log line instead.
    EXPECT_EQ(got, (std::vector<std::string>{"host 0.25 0.5", "state -"}));
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find("NoSuchCallback"), std::string::npos);
}

TEST_F(ScriptTest, QuitAndTheFrameLimitEndTheRun) {
    // The 6 frames are the 0.1 s before "quit"; the 5 s wait after it would have added 300.
    run("wait 0.1\nquit\nwait 5\n");
    EXPECT_TRUE(runner.isOver());
    EXPECT_EQ(runner.framesRun(), 6u);

    wf::ScriptRunner limited;
    // The limit cuts into the middle of a wait: "wait 1" asks for 60 frames and gets 10, and the
    // tap behind it is never reached.
    limited.setFrameLimit(10);
    std::istringstream in("wait 1\ntap 1 1\n");
    limited.runStream(in);
    EXPECT_EQ(limited.framesRun(), 10u);
    EXPECT_TRUE(layer->events.empty());
}

TEST_F(ScriptTest, DumpWritesOneJsonLineOfTheRunningScene) {
    std::string path = artefactDir() + "script_dump.json";
    run("wait 0.5\ndump " + path + "\n");
    auto text = wf::Files::readText(path);
    ASSERT_TRUE(text);
    // The first newline is also the last character, so the dump is exactly one line and is ended
    // properly.
    EXPECT_EQ(text->find('\n'), text->size() - 1);
    auto dump = nlohmann::json::parse(*text);
    EXPECT_EQ(dump["frame"], 31);
    // Compares the raw start of the text, because the parsed object no longer tells the order in
    // which the keys were written. 30 waited frames after the first make 31, and 31/60 s is 0.517
    // to three places.
    EXPECT_EQ(text->rfind("{\"t\":0.517,\"frame\":31,\"scene\":\"Layer\",\"tree\":{", 0), 0u);
    EXPECT_EQ(dump["scene"], "Layer");
    EXPECT_EQ(dump["tree"]["kind"], "Scene");
    EXPECT_EQ(dump["tree"]["children"][0]["kind"], "Layer");
}

// A window runs the script between its own frames: waits last game time by its
// clock, taps and drags spread over frames as headless, a bad line logs when its
// turn comes, and quit ends the run.
TEST_F(ScriptTest, AWindowRunsTheScriptBetweenItsFramesAtItsOwnClock) {
    wf::ScriptRunner paced;
    int number = 0;
    for (const char* line : {"tap 1 1", "wait 0.1", "frobnicate", "drag 0 0 20 0 0.05", "wait 0.05", "quit", "tap 9 9"})
        paced.addLine(line, ++number);
    std::vector<std::string> logsAtFrame;
    // Frames of 1/30 s, as a slow window gives them.
    for (int f = 0; f < 12 && !paced.isOver(); ++f) {
        // The runner acts before the frame, so its touches are delivered in that same frame, and
        // afterFrame() then tells it how much game time went by. The loop's bound of 12 only stops
        // a runner that never ends; "quit" is due on the tenth pass.
        paced.beforeFrame();
        // "quit" takes effect between frames. Running one more here would make the final count 11
        // instead of 10.
        if (paced.isOver()) break;
        wf::EngineHost::frame(1.0f / 30.0f);
        paced.afterFrame(1.0 / 30.0);
        for (const auto& e : traceEvents("log"))
            logsAtFrame.push_back(std::to_string(frame()) + " " + std::string(e["text"]));
        // Without this the same log line would be collected again after every later frame.
        clearTrace();
    }
    EXPECT_TRUE(paced.isOver());
    EXPECT_FALSE(paced.isIdle()) << "the line after quit never ran";
    // The wait of 0.1 s is 3 frames of 1/30 s, but the drag still takes the 3 steps it has
    // headless, where 0.05 s is 3 frames of 1/60 s. A step is 20/3, hence 6, 13 and 20 once cut to
    // whole numbers.
    const std::vector<std::string> expected = {
        "2 began 1,1", "3 ended 1,1",                                                 // the tap's one frame
        "6 began 0,0", "6 moved 6,0", "7 moved 13,0", "8 moved 20,0", "9 ended 20,0", // 0.1 s: frames 3 to 5
    };
    EXPECT_EQ(layer->events, expected);
    ASSERT_EQ(logsAtFrame.size(), 1u);
    EXPECT_EQ(logsAtFrame[0], "6 Script: line 3: unknown command 'frobnicate'");
    EXPECT_EQ(frame(), 10u) << "the last wait took two frames of 1/30 s";
}

TEST(CommandLineTest, FlagsAndTheirErrors) {
    auto parse = [](std::vector<const char*> args) {
        // The parser expects the program's name first, as in main(). The list has no closing null
        // pointer, so the count passed along is its only end.
        args.insert(args.begin(), "wumblefold");
        return wf::parseCommandLine(int(args.size()), args.data());
    };
    wf::CommandLine all = parse({"--window", "1136x640",   "--fullscreen", "--lang",      "FR",      "--seed",
                                 "42",       "--data-dir", "/tmp/d",       "--resources", "/r1",     "--resources",
                                 "/r2",      "--headless", "--script",     "-",           "--trace", "t.jsonl",
                                 "--frames", "90",         "--sample",     "--renderer",  "software"});
    EXPECT_TRUE(all.errors.empty());
    EXPECT_EQ(all.options.windowWidth, 1136);
    EXPECT_EQ(all.options.windowHeight, 640);
    EXPECT_TRUE(all.options.fullscreen);
    EXPECT_EQ(all.options.language, "FR");
    EXPECT_EQ(all.options.seed, 42u);
    EXPECT_EQ(all.options.dataDir, "/tmp/d");
    EXPECT_EQ(all.options.resourceDirs, (std::vector<std::string>{"/r1", "/r2"}));
    EXPECT_TRUE(all.options.headless);
    // No "--mute" was given: "--headless" alone silences the audio.
    EXPECT_EQ(all.options.audio, wf::AudioMode::Silent);
    EXPECT_EQ(all.script, "-");
    EXPECT_EQ(all.options.tracePath, "t.jsonl");
    EXPECT_EQ(all.frames, 90u);
    EXPECT_TRUE(all.sample);
    EXPECT_EQ(all.options.windowRenderer, wf::WindowRenderer::Software);

    wf::CommandLine plain = parse({});
    EXPECT_EQ(plain.options.windowWidth, 1024);
    EXPECT_EQ(plain.options.windowRenderer, wf::WindowRenderer::Auto);
    EXPECT_EQ(parse({"--renderer", "accelerated"}).options.windowRenderer, wf::WindowRenderer::Accelerated);
    EXPECT_EQ(plain.options.audio, wf::AudioMode::Real);
    EXPECT_EQ(parse({"--mute"}).options.audio, wf::AudioMode::Silent);

    // Every entry must give exactly one error, so a refused value may not be reported a second
    // time as an unknown flag, not even "-1" or "-5x5" with their leading dash. The long seed is a
    // well-formed number that lies beyond 32 bits.
    const std::vector<std::vector<const char*>> bad = {
        {"--window", "1024"}, {"--window", "0x768"}, {"--window", "axb"},
        {"--window", "-5x5"}, {"--seed", "-1"},      {"--seed", "99999999999"},
        {"--frames", "0"},    {"--frames", "ten"},   {"--lang", "english"},
        {"--script"},         {"--bogus"},           {"--renderer", "opengl"},
    };
    for (const auto& args : bad) {
        SCOPED_TRACE(args[0] + std::string(" ") + (args.size() > 1 ? args[1] : ""));
        EXPECT_EQ(parse(args).errors.size(), 1u);
    }
}

} // namespace
