// The director: design size and window conversion, the frame's order of
// work, scene replacement on the next frame with the old scene cleaned up
// and freed, the `scene` trace event, the clock, and the autorelease pool.
#include "engine/actions/actions.h"
#include "engine/scene/menu.h"
#include "engine/scene/sprite.h"
#include "tests/engine/scene_fixture.h"

namespace {

using wftest::SceneTest;

// A screen layer that notes what happens to it.
class Screen : public wf::Layer {
public:
    // The screen keeps all three pointers without copying. The log and the flag must outlive it,
    // because onExit and the destructor write through them. The result is autoreleased, so it has
    // to be added to a parent before the frame ends or the pool frees it.
    static Screen* make(const char* kind, std::vector<std::string>* log, bool* died = nullptr) {
        auto* s = new Screen();
        s->init();
        s->kind_ = kind;
        s->log_ = log;
        s->died_ = died;
        s->setTouchEnabled(true);
        s->setBackKeyEnabled(true);
        s->autorelease();
        return s;
    }
    ~Screen() override {
        if (died_) *died_ = true;
    }
    // This is the name the scene trace event carries when the screen is its scene's first layer.
    const char* kindName() const override { return kind_; }
    void onEnter() override {
        Layer::onEnter();
        note("enter");
    }
    void onExit() override {
        Layer::onExit();
        note("exit");
    }
    void onTouchesBegan(const wf::Touches&) override { note("touch"); }
    void onBackKey() override { note("back"); }
    void note(const std::string& what) {
        // A null log makes the screen silent, for tests that only watch the died flag.
        if (log_) log_->push_back(std::string(kind_) + " " + what);
    }

private:
    const char* kind_ = "Screen";
    std::vector<std::string>* log_ = nullptr;
    bool* died_ = nullptr;
};

wf::Scene* sceneWith(wf::Layer* layer) {
    wf::Scene* scene = wf::Scene::create();
    scene->addChild(layer);
    return scene;
}

TEST_F(SceneTest, DesignSpaceIsStretchedOverTheWholeFrame) {
    struct Case {
        // The frame size and px, py are in window pixels with y running down; x, y is the expected
        // design point with y running up.
        float frameW, frameH, px, py, x, y;
    };
    // Each axis has its own scale. In the 1136 by 640 window, px 568 becomes 568 * 1024 / 1136 =
    // 512, and the top edge, py 0, becomes y 768.
    const Case cases[] = {
        {1024, 768, 0, 0, 0, 768},         {1024, 768, 1024, 768, 0 + 1024, 0},
        {2048, 1536, 1024, 768, 512, 384}, {1136, 640, 568, 0, 512, 768},
        {960, 640, 0, 640, 0, 0},
    };
    director->setDesignResolutionSize(1024, 768);
    for (const Case& c : cases) {
        director->setFrameSize(c.frameW, c.frameH);
        EXPECT_EQ(director->getWinSize(), wf::Size(1024, 768));
        wf::Vec2 p = director->convertToGL({c.px, c.py});
        EXPECT_NEAR(p.x, c.x, 1e-3) << c.frameW << "x" << c.frameH;
        EXPECT_NEAR(p.y, c.y, 1e-3) << c.frameW << "x" << c.frameH;
    }
    director->setFrameSize(1024, 768);
    director->setAnimationInterval(1.0 / 30);
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 30);
}

TEST_F(SceneTest, ReplacementTakesEffectNextFrameAndFreesTheOldScene) {
    std::vector<std::string> log;
    bool oldDied = false;
    Screen* first = Screen::make("First_Screen", &log, &oldDied);
    director->replaceScene(sceneWith(first));
    frames(1);
    int timerCalls = 0;
    // The old screen leaves with a timer and an endless action still attached, so its release
    // below also shows that neither keeps it alive.
    first->schedule([&](float) { ++timerCalls; }, 0.1f, "tick");
    first->runAction(wf::RepeatForever::create(wf::RotateBy::create(1, 90)));

    Screen* second = Screen::make("Second_Screen", &log);
    wf::Scene* next = sceneWith(second);
    // Drops the first scene's own event, so exactly one scene event is expected further down.
    trace.clear();
    director->replaceScene(next);
    EXPECT_NE(director->getRunningScene(), next) << "not before the next frame";
    EXPECT_FALSE(second->isRunning());
    // Queued while the old scene is still the running one. The swap comes first in the frame, so
    // the touch must land on the second screen.
    director->queueTouchesBegan({wf::Touch{1, {10, 10}, {10, 10}, {10, 10}}});
    frames(1);
    EXPECT_EQ(director->getRunningScene(), next);
    EXPECT_TRUE(oldDied) << "the old scene is released with its nodes";
    // The log runs from the start of the test, so its first entry is from the first frame. In the
    // swap itself the new scene enters before the old one exits.
    EXPECT_EQ(log,
              (std::vector<std::string>{"First_Screen enter", "Second_Screen enter", "First_Screen exit",
                                        "Second_Screen touch"}))
        << "the new scene is entered before this frame's input";
    EXPECT_EQ(timerCalls, 0);

    auto scenes = events("scene");
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(scenes[0]["name"], "Second_Screen") << "named by the scene's first layer";
    // The event already carries the number of the frame that made the swap, equal to the total
    // read after that frame.
    EXPECT_EQ(scenes[0]["frame"], director->getTotalFrames());

    // A scene without a layer is named "Scene"; a null scene is refused with a log line.
    EXPECT_EQ(wf::Scene::create()->screenName(), "Scene");
    trace.clear();
    director->replaceScene(nullptr);
    frames(1);
    // A refused replacement leaves the running scene in place.
    EXPECT_EQ(director->getRunningScene(), next);
    EXPECT_FALSE(events("log").empty());
    director->replaceScene(wf::Scene::create()); // the screens' log lives on this test's stack
    frames(1);
}

TEST_F(SceneTest, FrameOrderIsInputTimersActionsThenDrawing) {
    std::vector<std::string> order;
    // A local class cannot use the enclosing function's local variables, so the list is handed in
    // through a pointer. It must be set before the first frame, as the callbacks use it unchecked.
    class Recorder : public wf::Layer {
    public:
        std::vector<std::string>* order = nullptr;
        void onTouchesBegan(const wf::Touches&) override { order->push_back("input"); }
        void onBackKey() override { order->push_back("back"); }
        void draw(const wf::DrawContext&) override { order->push_back("draw"); }
    };
    auto* recorder = new Recorder();
    recorder->init();
    recorder->autorelease();
    recorder->order = &order;
    recorder->setTouchEnabled(true);
    recorder->setBackKeyEnabled(true);
    layer->addChild(recorder);
    // With no delay the timer is due in the very next frame, so a single frame shows every stage
    // once.
    recorder->scheduleOnce([&](float) { order.push_back("timer"); }, 0, "t");
    recorder->runAction(wf::CallFunc::create([&] { order.push_back("action"); }));
    director->queueBackKey();
    director->queueTouchesBegan({wf::Touch{0, {5, 5}, {5, 5}, {5, 5}}});
    wftest::RecordingRenderer renderer;
    director->setRenderer(&renderer);
    const double t0 = director->getTotalTime();
    const uint64_t f0 = director->getTotalFrames();
    frames(1);
    // The renderer is a local of this test, so the director must let go of it before the test
    // returns.
    director->setRenderer(nullptr);
    EXPECT_EQ(order, (std::vector<std::string>{"back", "input", "timer", "action", "draw"}));
    EXPECT_EQ(director->getTotalFrames(), f0 + 1);
    EXPECT_NEAR(director->getTotalTime(), t0 + wftest::kFrame, 1e-9);
}

TEST_F(SceneTest, TheAutoreleasePoolIsDrainedAtTheEndOfTheFrame) {
    bool died = false;
    // With no parent, the pool's reference is the only one, and draining the pool destroys the
    // screen.
    Screen::make("Loose", nullptr, &died);
    EXPECT_FALSE(died);
    frames(1);
    EXPECT_TRUE(died) << "created, never added: gone after the frame";

    // A node kept only by a running action's target survives as long as its parent holds it.
    bool keptDied = false;
    Screen* kept = Screen::make("Kept", nullptr, &keptDied);
    layer->addChild(kept);
    frames(1);
    EXPECT_FALSE(keptDied);
    // The drain took the pool's reference and left the parent's. Removing the screen from its
    // parent therefore destroys it at once, without another frame.
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    // Let it go while the flag it writes on its way out still exists.
    kept->removeFromParent();
    EXPECT_TRUE(keptDied);
}

} // namespace
