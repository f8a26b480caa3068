// The splash screen on its own: its picture fills the design space, it hides
// the host's more-games button, and it ignores touches.

#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "game/app/globals.h"
#include "game/bridge/host_bridge.h"
#include "game/screens/splash_screen.h"
#include "tests/game/recording_host_bridge.h"
#include "tests/support/engine_fixture.h"

namespace {

// Runs the splash scene alone, with a host bridge that writes its calls into a list owned by the
// fixture. The bridge is installed before the engine starts, so calls made while the scene is
// built are caught too. It is given a pointer to that list, so it is removed in TearDown while the
// list still exists.
class SplashTest : public wftest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        resetGameGlobals();
        // With this size the picture needs no scaling and its centre is (512, 384), as checked in
        // the test.
        My_ScreenSize = wf::Size(1024, 768);
        setHostBridge(std::make_unique<wftest::RecordingHostBridge>(&calls));
        start();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        setHostBridge(nullptr);
        resetGameGlobals();
    }
    std::vector<wftest::RecordingHostBridge::Call> calls;
};

TEST_F(SplashTest, FullScreenPictureAndTheMoreButtonHidden) {
    wf::Scene* scene = SplashScreen::scene();
    ASSERT_NE(scene, nullptr);
    // Checked before the scene runs: the call comes from building it, and no other call has been
    // made.
    ASSERT_EQ(calls, (std::vector<wftest::RecordingHostBridge::Call>{{"hideMore", ""}}));
    runScene(scene);
    auto* splash = dynamic_cast<SplashScreen*>(scene->getChildren().at(0));
    ASSERT_NE(splash, nullptr);
    // Touch is on, so the unchanged scene after the tap and the drag is not owed to a disabled
    // layer.
    EXPECT_TRUE(splash->isTouchEnabled());
    ASSERT_NE(splash->splash, nullptr);
    EXPECT_EQ(splash->splash->getFileName(), "Splash_ipad_landscape@Normal.png");
    EXPECT_EQ(splash->splash->getPosition(), wf::Vec2(512, 384));
    EXPECT_EQ(splash->splash->getScaleX(), 1.0f);
    EXPECT_EQ(splash->splash->getScaleY(), 1.0f);
    EXPECT_TRUE(splash->isScheduled("RunMyScene"));

    tap(100, 100);
    drag(100, 100, 900, 700, 0.3);
    EXPECT_EQ(wf::Director::getInstance()->getRunningScene(), scene);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_EQ(splash->getChildrenCount(), 1u);
    screenshot("splash");
}

} // namespace
