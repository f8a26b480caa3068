// The game's own timed actions inside sequences: a sound cut to its step's
// time, a picture swap that outlives its action, a z-order change at the end
// of a move.

#include <algorithm>
#include <filesystem>

#include "engine/actions/actions.h"
#include "engine/render/image.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "game/effects/image_change.h"
#include "game/effects/sound_action.h"
#include "game/effects/zorder_change.h"
#include "tests/support/engine_fixture.h"

namespace {

// Tolerance for sound times: actions advance a frame at a time, so a start or stop can land up to
// one frame away from its nominal moment.
constexpr double kFrame = 1.0 / 60.0;

class CustomActionsTest : public wftest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        start();
        scene = wf::Scene::create();
        layer = wf::Layer::create();
        scene->addChild(layer);
        runScene(scene);
    }
    std::vector<wf::RecordingAudioBackend::Entry> effectCalls(const std::string& call) const {
        std::vector<wf::RecordingAudioBackend::Entry> found;
        for (const auto& e : audio().entries)
            if (e.call == call) found.push_back(e);
        return found;
    }
    // Two small pictures of different sizes, so that the shown one can be told apart.
    void writePictures() {
        const std::filesystem::path folder = resourceFolder("custom_actions");
        for (auto [name, side] : {std::pair{"Test_Before.png", 4}, std::pair{"Test_After.png", 6}}) {
            wf::Image image;
            image.width = image.height = side;
            image.pixels.assign(static_cast<size_t>(side * side * 4), 200);
            ASSERT_TRUE(image.savePng((folder / name).string()));
        }
    }
    wf::Scene* scene = nullptr;
    wf::Layer* layer = nullptr;
};

// A silenced channel changes nothing in the timing.
TEST_F(CustomActionsTest, SoundPlaysForItsStepAndIsCutOff) {
    for (float volume : {1.0f, 0.0f}) {
        wf::Audio::setEffectsVolume(volume);
        // Without this the second pass would also count the first pass's calls, and the size
        // checks of 1 would fail.
        audio().entries.clear();
        double start = now();
        layer->runAction(
            wf::Sequence::create(wf::DelayTime::create(0.5f), SoundAction::create("Wumblefold.mp3", 2.76f)));
        // Runs past the expected cut: 0.5 s of delay plus 2.76 s of sound ends at 3.26 s.
        advance(4.0);
        auto plays = effectCalls("playEffect");
        auto stops = effectCalls("stopEffect");
        ASSERT_EQ(plays.size(), 1u) << volume;
        ASSERT_EQ(stops.size(), 1u) << volume;
        EXPECT_EQ(plays[0].file, "Wumblefold.mp3");
        EXPECT_FALSE(plays[0].loop);
        EXPECT_NEAR(plays[0].time - start, 0.5, kFrame + 1e-6) << volume;
        EXPECT_NEAR(stops[0].time - start, 3.26, kFrame + 1e-6) << volume;
        EXPECT_EQ(stops[0].id, plays[0].id);
        EXPECT_TRUE(wf::Audio::playingEffects().empty());
    }
}

TEST_F(CustomActionsTest, StoppingTheNodesActionsSilencesTheSoundAtOnce) {
    auto* sound = SoundAction::create("Wumblefold.mp3", 2.76f);
    layer->runAction(wf::Sequence::create(wf::DelayTime::create(0.5f), sound));
    // Half a second into the sound, well before its own end at 3.26 s.
    advance(1.0);
    ASSERT_EQ(effectCalls("playEffect").size(), 1u);
    // Read while the sound is playing, to match the stop against the id it had then.
    unsigned id = sound->getID();
    EXPECT_NE(id, 0u);
    double stoppedAt = now();
    layer->stopAllActions();
    auto stops = effectCalls("stopEffect");
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].id, id);
    EXPECT_NEAR(stops[0].time, stoppedAt, 1e-9);
    // Goes on to 4.0 s, past the point where the step would have ended by itself; a second stop
    // would show up here.
    advance(3.0);
    EXPECT_EQ(effectCalls("stopEffect").size(), 1u) << "stopped once only";
}

TEST_F(CustomActionsTest, CloneAndReverseKeepNameAndTime) {
    auto* sound = SoundAction::create("a.mp3", 1.25f);
    // Neither copy has played, so both must report id 0; a reversed sound keeps the same file and
    // length.
    for (SoundAction* copy : {sound->clone(), sound->reverse()}) {
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->getFileName(), "a.mp3");
        EXPECT_EQ(copy->getDuration(), 1.25f);
        EXPECT_EQ(copy->getID(), 0u);
    }
    auto* picture = ImageChange::create("b.png", 0.75f)->clone();
    EXPECT_EQ(picture->getFileName(), "b.png");
    EXPECT_EQ(picture->getDuration(), 0.75f);
}

TEST_F(CustomActionsTest, ImageChangeShowsItsPictureAndKeepsIt) {
    writePictures();
    struct Case {
        float d;
        bool stopEarly; // stopping the step does not cancel the swap
    };
    for (Case c : {Case{0.0f, false}, Case{0.5f, false}, Case{0.5f, true}}) {
        wf::Sprite* item = wf::Sprite::create("Test_Before.png");
        ASSERT_NE(item, nullptr);
        layer->addChild(item);
        auto* change = ImageChange::create("Test_After.png", c.d);
        item->runAction(change);
        if (c.stopEarly) {
            // One frame lets the action begin before it is stopped.
            frames(1);
            item->stopAction(change);
        }
        int swapFrame = -1;
        // Polls frame by frame and ends at the first sight of the new picture. If it never
        // appears, swapFrame stays -1 and either check below fails.
        for (int f = 1; f <= 60 && swapFrame < 0; ++f) {
            frames(1);
            if (item->getFileName() == "Test_After.png") swapFrame = f;
        }
        // The frame spent before an early stop is added back. For 0.5 s the target is 30, so
        // totals of 29 to 31 pass.
        if (c.d == 0.0f) EXPECT_EQ(swapFrame, 1) << "on the next frame";
        else EXPECT_NEAR(swapFrame + (c.stopEarly ? 1 : 0), c.d * 60, 1.5) << c.stopEarly;
        advance(1.0);
        EXPECT_EQ(item->getFileName(), "Test_After.png") << "the new picture stays";
        EXPECT_EQ(item->getContentSize(), wf::Size(6, 6));
        item->removeFromParent();
    }
}

TEST_F(CustomActionsTest, ZorderChangeReordersExactlyWhenTheMoveEnds) {
    wf::Node* moved = wf::Node::create();
    wf::Node* other = wf::Node::create();
    layer->addChild(moved, 0);
    layer->addChild(other, 10);
    const wf::Vec2 end(300, 200);
    moved->runAction(wf::Sequence::create(wf::MoveTo::create(0.5f, end), ZorderChange::create(20)));
    bool sawBehind = false;
    // 45 frames are 0.75 s and the move ends near frame 30, so the loop sees both the time before
    // and after arrival.
    for (int f = 0; f < 45; ++f) {
        frames(1);
        const auto& kids = layer->getChildren();
        // Compares places in the child list, where later means in front; this shows that the list
        // itself was reordered, beyond the stored z-order number.
        bool inFront = std::find(kids.begin(), kids.end(), moved) > std::find(kids.begin(), kids.end(), other);
        bool arrived = moved->getPosition() == end;
        // Both must flip in the same frame: a change one frame early or late fails here.
        EXPECT_EQ(inFront, arrived) << "frame " << f;
        EXPECT_EQ(moved->getLocalZOrder(), arrived ? 20 : 0) << "frame " << f;
        sawBehind = sawBehind || !arrived;
    }
    // Guards against a move that had already arrived on the first frame, which would leave the
    // order before arrival untested.
    EXPECT_TRUE(sawBehind);
    EXPECT_EQ(moved->getLocalZOrder(), 20);
}

} // namespace
