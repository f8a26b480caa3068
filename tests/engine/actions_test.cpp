// Actions: exact end values on the expected frame, the shapes in between
// (hops, shortest turns, back easing), leftover time in sequences and
// repeats, stop() on every action that ends or is stopped, counting, and
// actions that wait for their node to enter.
#include <cmath>
#include <functional>

#include "engine/actions/actions.h"
#include "engine/scene/sprite.h"
#include "tests/engine/scene_fixture.h"

namespace {

using wftest::kFrame;
using wftest::SceneTest;

// Counts starts and stops, and keeps the last progress it was given.
class Probe : public wf::ActionInterval {
public:
    // The counters stay with the caller and are written through without a null check, so both must
    // outlive the probe and its clones.
    static Probe* make(float d, int* starts, int* stops) {
        auto* p = new Probe();
        p->initWithDuration(d);
        p->starts_ = starts;
        p->stops_ = stops;
        p->autorelease();
        return p;
    }
    // The base class starts first, then the count goes up, so one start adds exactly one however
    // often update() runs afterwards.
    void startWithTarget(wf::Node* target) override {
        ActionInterval::startWithTarget(target);
        ++*starts_;
    }
    void stop() override {
        ++*stops_;
        ActionInterval::stop();
    }
    // Only records the progress and leaves the node alone. A value of -1 means no update has come
    // yet.
    void update(float t) override { last = t; }
    // A clone writes to the same two integers, so a wrapper that copies its inner action still
    // counts in the test's totals.
    Probe* clone() const override { return make(duration_, starts_, stops_); }
    float last = -1;

private:
    int* starts_ = nullptr;
    int* stops_ = nullptr;
};

// One row of the end value table. make builds a new action for the row's node, atEnd compares with
// exact equality, and framesToEnd is the whole duration in 1/60 s frames: 0.7 s is 42.
struct EndCase {
    const char* what;
    std::function<wf::Action*()> make;
    std::function<bool(const wf::Node*)> atEnd;
    int framesToEnd;
};

// Each row is checked twice, one frame before its end and on it, so an action that finishes early
// fails as surely as one that finishes late.
TEST_F(SceneTest, EveryFiniteActionEndsExactlyOnItsEndValueOnTime) {
    const EndCase cases[] = {
        {"move to",
         [] {
             return wf::MoveTo::create(1.0f, {512, 484});
         },
         [](const wf::Node* n) { return n->getPosition() == wf::Vec2(512, 484); }, 60},
        {"move by",
         [] {
             // Relative rows count from the start position set in the loop below: 1112 - 600 =
             // 512.
             return wf::MoveBy::create(0.7f, {-600, 0});
         },
         [](const wf::Node* n) { return n->getPosition() == wf::Vec2(512, 484); }, 42},
        {"jump to",
         [] {
             // Three whole hops end on the ground, so the height of 80 must add nothing to the
             // final y.
             return wf::JumpTo::create(0.5f, {300, 200}, 80, 3);
         },
         [](const wf::Node* n) { return n->getPosition() == wf::Vec2(300, 200); }, 30},
        {"jump by",
         [] {
             // 1112 - 12 = 1100 and 484 + 7 = 491.
             return wf::JumpBy::create(0.5f, {-12, 7}, 80, 2);
         },
         [](const wf::Node* n) { return n->getPosition() == wf::Vec2(1100, 491); }, 30},
        {"scale to", [] { return wf::ScaleTo::create(0.3f, 1.7f); },
         [](const wf::Node* n) { return n->getScaleX() == 1.7f && n->getScaleY() == 1.7f; }, 18},
        {"scale to per axis", [] { return wf::ScaleTo::create(0.3f, 0.78f, 1.25f); },
         [](const wf::Node* n) { return n->getScaleX() == 0.78f && n->getScaleY() == 1.25f; }, 18},
        {"scale by", [] { return wf::ScaleBy::create(0.25f, 3.0f); },
         [](const wf::Node* n) { return n->getScaleX() == 1.5f; }, 15},
        {"rotate to", [] { return wf::RotateTo::create(1.5f, 90.0f); },
         [](const wf::Node* n) { return n->getRotation() == 90.0f; }, 90},
        {"rotate by", [] { return wf::RotateBy::create(0.2f, -45.0f); },
         [](const wf::Node* n) { return n->getRotation() == -15.0f; }, 12},
        {"fade out", [] { return wf::FadeOut::create(0.5f); }, [](const wf::Node* n) { return n->getOpacity() == 0; },
         30},
        {"fade to", [] { return wf::FadeTo::create(0.5f, 250); },
         [](const wf::Node* n) { return n->getOpacity() == 250; }, 30},
        {"ease back out",
         [] {
             // The curve runs past the target on the way, yet the last update must land on it
             // exactly.
             return wf::EaseBackOut::create(wf::MoveTo::create(0.4f, {512, 484}));
         },
         [](const wf::Node* n) { return n->getPosition() == wf::Vec2(512, 484); }, 24},
        {"ease back in-out", [] { return wf::EaseBackInOut::create(wf::ScaleTo::create(0.4f, 0.9f)); },
         [](const wf::Node* n) { return n->getScaleX() == 0.9f; }, 24},
        {"sequence",
         [] {
             // The delay takes its share of the time: 0.25 + 0.25 + 0.5 s is 60 frames, and the
             // two moves add up to -600.
             return wf::Sequence::create(wf::MoveBy::create(0.25f, {-300, 0}), wf::DelayTime::create(0.25f),
                                         wf::MoveBy::create(0.5f, {-300, 0}));
         },
         [](const wf::Node* n) { return n->getPosition() == wf::Vec2(512, 484); }, 60},
        {"repeat",
         [] {
             // Every round must start from where the last one stopped: 4 x -150 = -600, in 4 x
             // 0.25 s.
             return wf::Repeat::create(wf::MoveBy::create(0.25f, {-150, 0}), 4);
         },
         [](const wf::Node* n) { return n->getPosition() == wf::Vec2(512, 484); }, 60},
        {"spawn",
         [] {
             // A spawn lasts as long as its longest child. The move is done at frame 30, so one
             // frame early it is only the rotation that keeps the check false.
             return wf::Spawn::create(wf::MoveTo::create(0.5f, {512, 484}), wf::RotateTo::create(1.0f, 75));
         },
         [](const wf::Node* n) { return n->getPosition() == wf::Vec2(512, 484) && n->getRotation() == 75.0f; }, 60},
    };
    for (const EndCase& c : cases) {
        wf::Node* node = wf::Node::create();
        // The expected values above depend on this start state: scale by 3 gives 0.5 x 3 = 1.5,
        // and rotate by -45 gives 30 - 45 = -15. Changing a number here means changing those rows.
        node->setPosition(1112, 484);
        node->setScale(0.5f);
        node->setRotation(30);
        node->setOpacity(200);
        layer->addChild(node);
        node->runAction(c.make());
        frames(c.framesToEnd - 1);
        EXPECT_FALSE(c.atEnd(node)) << c.what << ": not there one frame early";
        // A sequence, repeat or spawn counts as one action, whatever it holds inside.
        EXPECT_EQ(node->getNumberOfRunningActions(), 1) << c.what;
        frames(1);
        EXPECT_TRUE(c.atEnd(node)) << c.what << ": pos " << node->getPositionX() << "," << node->getPositionY()
                                   << " scale " << node->getScaleX() << " rot " << node->getRotation() << " opacity "
                                   << int(node->getOpacity());
        EXPECT_EQ(node->getNumberOfRunningActions(), 0) << c.what << ": a finished action is not counted";
        node->removeFromParent();
    }
}

TEST_F(SceneTest, ShapesOnTheWay) {
    // Drives an action by hand, with no manager and no clock: t is the progress from 0 to 1, not
    // seconds. Starting it reads the node's present state, so the node must be set up before the
    // call.
    auto at = [&](wf::ActionInterval* action, wf::Node* node, float t) {
        action->startWithTarget(node);
        action->update(t);
    };
    wf::Node* node = wf::Node::create();

    // Two hops of height 50: a quarter of the way is the top of the first hop.
    node->setPosition(100, 100);
    // x runs evenly, 100 + 0.25 x 100 = 125, while y is at the peak, 100 + 50 = 150.
    at(wf::JumpBy::create(1, {100, 0}, 50, 2), node, 0.25f);
    EXPECT_NEAR(node->getPositionX(), 125, 1e-4);
    EXPECT_NEAR(node->getPositionY(), 150, 1e-4);

    // The shortest way round: 350 to 10 turns 20 degrees forward, through 360.
    node->setRotation(350);
    // Half of the 20 degrees is 350 + 10 = 360. The angle is not wrapped back to 0 on the way.
    at(wf::RotateTo::create(1, 10), node, 0.5f);
    EXPECT_NEAR(node->getRotation(), 360, 1e-4);
    node->setRotation(10);
    // The other direction goes down through 0: 10 - 10 = 0. Turning the long way would give 180
    // here.
    at(wf::RotateTo::create(1, 350), node, 0.5f);
    EXPECT_NEAR(node->getRotation(), 0, 1e-4);

    // Back easing, overshoot 1.70158 (in-out: 1.70158 x 1.525), on a move from 0 to 100.
    struct Ease {
        const char* what;
        std::function<wf::ActionInterval*(wf::ActionInterval*)> wrap;
        float t, x;
    };
    // Half way in, the curve is 0.25 x (2.70158 x 0.5 - 1.70158) = -0.0877, or -8.77 on this move.
    // Easing out is its mirror image, 100 + 8.77. The in-out values mirror each other in the same
    // way.
    const Ease eases[] = {
        {"in, half way", [](wf::ActionInterval* a) { return wf::EaseBackIn::create(a); }, 0.5f, -8.7698f},
        {"out, half way", [](wf::ActionInterval* a) { return wf::EaseBackOut::create(a); }, 0.5f, 108.7698f},
        {"in-out, a quarter", [](wf::ActionInterval* a) { return wf::EaseBackInOut::create(a); }, 0.25f, -9.9681f},
        {"in-out, three quarters", [](wf::ActionInterval* a) { return wf::EaseBackInOut::create(a); }, 0.75f,
         109.9681f},
    };
    for (const Ease& e : eases) {
        // MoveTo starts from where the node stands, and the case before left it off zero.
        node->setPosition(0, 0);
        at(e.wrap(wf::MoveTo::create(1, {100, 0})), node, e.t);
        EXPECT_NEAR(node->getPositionX(), e.x, 1e-3) << e.what;
    }

    // A tween hands over its progress and ends on exactly 1.
    std::vector<float> seen;
    // 0.05 s is three frames, giving 1/3, 2/3 and 1. Five frames are run to show that no call
    // comes after the end.
    layer->runAction(wf::ActionTween::create(0.05f, [&](float p) { seen.push_back(p); }));
    frames(5);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_NEAR(seen[0], 1.0f / 3, 1e-5);
    EXPECT_EQ(seen.back(), 1.0f);
}

TEST_F(SceneTest, LeftoverTimeIsHandedOnAndLoopsDoNotDrift) {
    // A manager of the test's own can be stepped by any amount, apart from the fixture's frames.
    wf::ActionManager manager;
    wf::Node* node = wf::Node::create();

    // 0.2 s steps over two 0.25 s moves: the second step already has 0.15 s of the second move.
    manager.addAction(wf::Sequence::create(wf::MoveBy::create(0.25f, {100, 0}), wf::MoveBy::create(0.25f, {0, 100})),
                      node, false);
    // 0.2 of 0.25 s is 0.8 of the way, so x is 80.
    manager.update(0.2f);
    EXPECT_NEAR(node->getPositionX(), 80, 1e-3);
    // At 0.4 s the first move must have been finished at exactly 100 before the second gets its
    // 0.15 s: 0.15 / 0.25 = 0.6, so y is 60.
    manager.update(0.2f);
    EXPECT_EQ(node->getPositionX(), 100.0f);
    EXPECT_NEAR(node->getPositionY(), 60, 1e-3);

    // A 1.001 s loop at 1/60 s frames: without the carried leftover each round would
    // round up to 61 frames and only 984 rounds would fit into 1001 s.
    int rounds = 0;
    wf::Node* looper = wf::Node::create();
    manager.addAction(wf::RepeatForever::create(
                          wf::Sequence::create(wf::DelayTime::create(1.001f), wf::CallFunc::create([&] { ++rounds; }))),
                      looper, false);
    // 60,060 frames are 1001 s, room for 1000 rounds of 1.001 s.
    for (int f = 0; f < 1001 * 60; ++f) manager.update(kFrame);
    EXPECT_EQ(rounds, 1000);
    // The loop would never end by itself, and its callback refers to the local rounds.
    manager.removeAllActions();
}

// The probes of one part share its counters, which are set back to zero before the next part. Each
// part therefore has to leave no probe running.
TEST_F(SceneTest, StopIsCalledOnEveryActionThatEndsOrIsStopped) {
    int starts = 0, stops = 0;
    wf::Node* node = wf::Node::create();
    layer->addChild(node);

    node->runAction(Probe::make(0.1f, &starts, &stops));
    frames(6);
    EXPECT_EQ(stops, 1) << "alone, when it ends";

    starts = stops = 0;
    Probe* step = Probe::make(0.1f, &starts, &stops);
    // The long delay keeps the sequence alive after the probe's 6 frames, so the finished step can
    // be looked at and the sequence then stopped.
    node->runAction(wf::Sequence::create(step, wf::DelayTime::create(1)));
    frames(6);
    EXPECT_EQ(step->last, 1.0f) << "its last update is exactly 1";
    EXPECT_EQ(stops, 1) << "when the sequence moves on";
    node->stopAllActions();
    EXPECT_EQ(stops, 1) << "a finished step is not stopped again";

    starts = stops = 0;
    // The delay takes 6 of the 10 frames, which leaves the 1 s probe well short of its end when
    // everything is stopped.
    node->runAction(wf::Sequence::create(wf::DelayTime::create(0.1f), Probe::make(1, &starts, &stops)));
    frames(10);
    ASSERT_EQ(starts, 1);
    node->stopAllActions();
    EXPECT_EQ(stops, 1) << "stopping a sequence stops its running step";

    starts = stops = 0;
    wf::Action* forever = node->runAction(wf::RepeatForever::create(Probe::make(0.1f, &starts, &stops)));
    // Rounds of 6 frames: two are complete after 12, and the third is one frame in.
    frames(13);
    EXPECT_EQ(stops, 2) << "each finished round";
    node->stopAction(forever);
    EXPECT_EQ(stops, 3) << "and the round that runs when it is stopped";

    starts = stops = 0;
    // The spawn's children end at different times, and the ease has to pass start and stop on to
    // the action it wraps. Three probes must give three of each, with none stopped twice.
    node->runAction(wf::Spawn::create(Probe::make(0.1f, &starts, &stops), Probe::make(0.3f, &starts, &stops)));
    node->runAction(wf::EaseBackOut::create(Probe::make(0.3f, &starts, &stops)));
    frames(30);
    EXPECT_EQ(starts, 3);
    EXPECT_EQ(stops, 3);
}

TEST_F(SceneTest, ActionsWaitForTheirNodeAndCountFromTheFrameAfterTheyRun) {
    // The node has no parent for the first frames, so this reference is what keeps it alive.
    wf::RefPtr<wf::Node> keep(wf::Node::create());
    wf::Node* node = keep.get();
    node->runAction(wf::MoveBy::create(0.5f, {30, 0}));
    frames(10);
    EXPECT_EQ(node->getPositionX(), 0.0f) << "not on the stage: it waits";
    EXPECT_EQ(node->getNumberOfRunningActions(), 1);
    layer->addChild(node);
    // 29 + 1 frames make the full 0.5 s, so the ten frames spent waiting do not count.
    frames(29);
    EXPECT_LT(node->getPositionX(), 30.0f);
    frames(1);
    EXPECT_EQ(node->getPositionX(), 30.0f) << "0.5 s after it entered";

    // Run from a timer in frame F, a 0.5 s action ends in frame F + 30, like a timer would fire.
    uint64_t ranIn = 0, endedIn = 0, timerIn = 0;
    node->scheduleOnce(
        [&](float) {
            ranIn = frame();
            node->runAction(
                wf::Sequence::create(wf::DelayTime::create(0.5f), wf::CallFunc::create([&] { endedIn = frame(); })));
            // The twin timer is set in the same callback and for the same length as the action, so
            // both must fire in one frame.
            node->scheduleOnce([&](float) { timerIn = frame(); }, 0.5f, "twin");
        },
        0.1f, "start");
    // 6 frames to the first timer and 30 more to the end fit into 60. If nothing ran, endedIn
    // would stay 0 and miss ranIn + 30.
    frames(60);
    EXPECT_EQ(endedIn, ranIn + 30);
    EXPECT_EQ(timerIn, endedIn);
}

TEST_F(SceneTest, ActionsThatRemoveOrStopTheirOwnNode) {
    bool called = false;
    wf::Node* node = wf::Node::create();
    layer->addChild(node);
    node->runAction(wf::Sequence::create(wf::DelayTime::create(0.1f), wf::RemoveSelf::create(),
                                         wf::CallFunc::create([&] { called = true; })));
    // The removal comes at frame 6. One frame more gives the callback a chance to run if the
    // sequence were still alive.
    frames(7);
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    EXPECT_FALSE(called) << "the removal stopped the rest of the sequence";

    wf::Node* other = wf::Node::create();
    layer->addChild(other);
    other->runAction(wf::MoveBy::create(1, {10, 0}));
    // The callback stops the very sequence it runs in, along with the move, while the manager is
    // updating them. The second callback must not follow.
    other->runAction(wf::Sequence::create(wf::CallFunc::create([other] { other->stopAllActions(); }),
                                          wf::CallFunc::create([&] { called = true; })));
    frames(2);
    EXPECT_EQ(other->getNumberOfRunningActions(), 0);
    EXPECT_FALSE(called);
    // Instant actions take no time, so all three finish in a single frame and Hide, coming after
    // Show, has the last word.
    other->runAction(wf::Sequence::create(wf::Show::create(), wf::Hide::create(), wf::Place::create({7, 8})));
    frames(1);
    EXPECT_FALSE(other->isVisible());
    EXPECT_EQ(other->getPosition(), wf::Vec2(7, 8));
}

TEST_F(SceneTest, AnimateShowsEachPictureAndRestoresOnlyWhenAsked) {
    for (const char* name : {"Test_Start.png", "Test_A.png", "Test_B.png"}) writePicture(name, 8, 8);
    wf::Sprite* sprite = wf::Sprite::create("Test_Start.png");
    layer->addChild(sprite);
    for (bool restore : {false, true}) {
        // The round without restore leaves Test_B.png on the sprite, so the start picture is put
        // back for the next one.
        sprite->setTexture("Test_Start.png");
        sprite->runAction(wf::Animate::create(wf::Animation::create({"Test_A.png", "Test_B.png"}, 0.1f, restore)));
        // Each picture holds for 0.1 s, 6 frames: A is still shown at frame 5, B from frame 6, and
        // the animation ends at frame 12 after B's full time.
        frames(5);
        EXPECT_EQ(sprite->getFileName(), "Test_A.png");
        frames(1);
        EXPECT_EQ(sprite->getFileName(), "Test_B.png");
        frames(6);
        EXPECT_EQ(sprite->getFileName(), restore ? "Test_Start.png" : "Test_B.png") << "restore " << restore;
        EXPECT_EQ(sprite->getNumberOfRunningActions(), 0);
    }
}

} // namespace
