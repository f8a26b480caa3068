// Timers: per-frame, interval (first call after one interval unless a first
// delay is given), one-shot, keyed by (target, name) with replacement, delay
// 0 on the next frame, timers added by timers, frozen while the node is off
// the stage or the director is paused, and no drift.
#include <numeric>
#include <vector>

#include "engine/actions/actions.h"
#include "engine/scene/scheduler.h"
#include "engine/scene/sprite.h"
#include "tests/engine/scene_fixture.h"

namespace {

using wftest::kFrame;
using wftest::SceneTest;

TEST_F(SceneTest, TimersFireOnTheirFrames) {
    struct Case {
        const char* what;
        // Each starter copies the out pointer into its timer, so the vector has to outlive the
        // timer. The 0 a callback pushes is a placeholder; the loop below overwrites it with the
        // number of frames since scheduling.
        std::function<void(wf::Node*, std::vector<uint64_t>*)> start;
        std::vector<uint64_t> firesAfter; // frames after it was scheduled
    };
    std::vector<uint64_t> everyFrame(100);
    std::iota(everyFrame.begin(), everyFrame.end(), 1);
    // At 60 frames a second 0.5 s is 30 frames, so the plain interval fires at 30, 60 and 90. A
    // first delay of 0.1 s puts the first call at frame 6 and the full interval follows from
    // there: 36, 66, 96.
    const Case cases[] = {
        {"every frame", [](wf::Node* n, auto* out) { n->scheduleUpdate([=](float) { out->push_back(0); }, "k"); },
         everyFrame},
        {"interval",
         [](wf::Node* n, auto* out) { n->schedule([=](float) { out->push_back(0); }, 0.5f, "k"); },
         {30, 60, 90}},
        {"interval with first delay",
         [](wf::Node* n, auto* out) { n->schedule([=](float) { out->push_back(0); }, 0.5f, "k", 0.1f); },
         {6, 36, 66, 96}},
        {"once after 1.5 s",
         [](wf::Node* n, auto* out) { n->scheduleOnce([=](float) { out->push_back(0); }, 1.5f, "k"); },
         {90}},
        {"once, delay 0",
         [](wf::Node* n, auto* out) { n->scheduleOnce([=](float) { out->push_back(0); }, 0, "k"); },
         {1}},
    };
    for (const Case& c : cases) {
        wf::Node* node = wf::Node::create();
        layer->addChild(node);
        std::vector<uint64_t> fired;
        const uint64_t from = frame();
        c.start(node, &fired);
        for (int f = 0; f < 100; ++f) {
            size_t before = fired.size();
            frames(1);
            for (size_t i = before; i < fired.size(); ++i) fired[i] = frame() - from;
        }
        EXPECT_EQ(fired, c.firesAfter) << c.what;
        // The node leaves the stage before fired goes out of scope, because its timer still points
        // at that vector.
        node->removeFromParent();
    }
}

TEST_F(SceneTest, TimersAreKeyedByTargetAndName) {
    std::vector<std::string> calls;
    wf::Node* a = wf::Node::create();
    wf::Node* b = wf::Node::create();
    layer->addChild(a);
    layer->addChild(b);
    // The second "go" on a takes over the first, delay included, while b keeps its own timer of
    // that name. The 12 frames below are 0.2 s: b fires at frame 6, a at frame 12.
    a->scheduleOnce([&](float) { calls.push_back("a old"); }, 0.1f, "go");
    a->scheduleOnce([&](float) { calls.push_back("a new"); }, 0.2f, "go");
    b->scheduleOnce([&](float) { calls.push_back("b"); }, 0.1f, "go");
    a->schedule([&](float) { calls.push_back("a tick"); }, 0.05f, "tick");
    EXPECT_TRUE(a->isScheduled("go"));
    a->unschedule("tick");
    EXPECT_FALSE(a->isScheduled("tick"));
    frames(12);
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "a new"})) << "re-scheduling a key replaces it";
    EXPECT_FALSE(a->isScheduled("go")) << "a one-shot timer is gone once it fired";

    calls.clear();
    a->schedule([&](float) { calls.push_back("a 1"); }, 0.1f, "one");
    a->schedule([&](float) { calls.push_back("a 2"); }, 0.1f, "two");
    b->schedule([&](float) { calls.push_back("b 1"); }, 0.1f, "one");
    // Clears both names on a and leaves b alone, whose 0.1 s interval fires at frames 6 and 12.
    a->unscheduleAllCallbacks();
    frames(12);
    EXPECT_EQ(calls, (std::vector<std::string>{"b 1", "b 1"}));
}

TEST_F(SceneTest, TimersAddedOrChangedByTimersWaitForTheNextFrame) {
    std::vector<std::string> calls;
    wf::Node* node = wf::Node::create();
    layer->addChild(node);
    node->scheduleOnce(
        [&](float) {
            calls.push_back("first @" + std::to_string(frame()));
            node->scheduleUpdate([&](float) { calls.push_back("added @" + std::to_string(frame())); }, "added");
            // Re-scheduling its own key from inside the call is allowed.
            node->scheduleOnce([&](float) { calls.push_back("again @" + std::to_string(frame())); }, 0, "first");
        },
        0, "first");
    const uint64_t f = frame();
    frames(2);
    node->unschedule("added");
    // Both timers made inside the call at f + 1 wait for f + 2, even the one with delay 0, and
    // then run in the order they were scheduled.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"first @" + std::to_string(f + 1), "added @" + std::to_string(f + 2),
                                        "again @" + std::to_string(f + 2)}));
}

TEST_F(SceneTest, PausedTargetsAndAPausedDirectorFreezeTimersAndActions) {
    int calls = 0;
    // The RefPtr owns the node during the 60 frames it spends without a parent.
    wf::RefPtr<wf::Node> keep(wf::Node::create());
    wf::Node* node = keep.get();
    node->schedule([&](float) { ++calls; }, 0.5f, "tick");
    frames(60);
    EXPECT_EQ(calls, 0) << "off the stage the timer waits";
    layer->addChild(node);
    frames(30);
    EXPECT_EQ(calls, 1) << "and counts from when the node entered";

    node->runAction(wf::MoveBy::create(1, {60, 0}));
    frames(30);
    // The move is halfway and the timer has just made its second call; both must stand still for
    // the 120 paused frames.
    const float x = node->getPositionX();
    director->pause();
    wftest::RecordingRenderer renderer;
    wf::Sprite* picture = wf::Sprite::createWithTexture(wftest::makeTexture(2, 2));
    layer->addChild(picture);
    director->setRenderer(&renderer);
    frames(120);
    // The renderer is a local that is gone before TearDown destroys the director, so the director
    // must not keep its address.
    director->setRenderer(nullptr);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(node->getPositionX(), x);
    EXPECT_EQ(renderer.calls.size(), 120u) << "a paused director still draws";
    director->resume();
    frames(30);
    EXPECT_EQ(node->getPositionX(), 60.0f);
    EXPECT_EQ(calls, 3);

    node->pause();
    frames(60);
    EXPECT_EQ(calls, 3);
    node->resume();
    frames(30);
    EXPECT_EQ(calls, 4);
}

TEST_F(SceneTest, IntervalTimersDoNotDrift) {
    // 1.001 s at 1/60 s frames: 1000 calls in 1001 s, not one fewer every 60 rounds.
    wf::Scheduler scheduler;
    int calls = 0;
    scheduler.schedule(
        nullptr, "slow", [&](float) { ++calls; }, 1.001f, wf::Scheduler::kRepeatForever, 1.001f);
    // The interval is 60.06 frames. A timer that restarted from zero at each call would need 61
    // frames every time and make only 984 calls in these 60060 frames; carrying the overshoot into
    // the next round gives the full 1000.
    for (int f = 0; f < 1001 * 60; ++f) scheduler.update(kFrame);
    EXPECT_EQ(calls, 1000);

    // A long frame owes every call that fell due in it.
    scheduler.unscheduleAll();
    calls = 0;
    scheduler.schedule(
        nullptr, "burst", [&](float) { ++calls; }, 0.1f, 4, 0.1f);
    // One second has room for more calls at 0.1 s apart, but the repeat count of 4 ends the timer
    // after five, and it is removed within the same update.
    scheduler.update(1.0f);
    EXPECT_EQ(calls, 5) << "the first call and its four repeats";
    EXPECT_FALSE(scheduler.isScheduled(nullptr, "burst"));
}

} // namespace
