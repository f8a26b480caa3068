// The view squeeze: host values, the animation about the top or bottom edge,
// and screens built later starting squeezed.

#include "engine/platform/host_callbacks.h"
#include "engine/scene/scene.h"
#include "game/app/globals.h"
#include "game/app/screen_layer.h"
#include "game/bridge/host_callbacks.h"
#include "tests/support/engine_fixture.h"

namespace {

// A bare screen with nothing on it but the squeeze, so box and scale can be measured without a
// real screen's content.
class SqueezedScreen : public ScreenLayer {
public:
    static SqueezedScreen* create() { return wf::createAutoreleased<SqueezedScreen>(); }
    bool init() override {
        if (!ScreenLayer::init()) return false;
        // Called while the screen is being built, which lets one made after a host message take up
        // the squeeze then in force.
        startViewSqueeze();
        return true;
    }
    const char* kindName() const override { return "SqueezedScreen"; }
};

class ViewSqueezeTest : public wftest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Host values live in globals that outlast a test, so they are reset before the engine
        // starts, and reset again at the end for the next test.
        resetGameGlobals();
        start();
        registerHostCallbacks();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        wf::HostCallbacks::clear();
        resetGameGlobals();
    }
    SqueezedScreen* showScreen() {
        wf::Scene* scene = wf::Scene::create();
        SqueezedScreen* screen = SqueezedScreen::create();
        scene->addChild(screen);
        runScene(scene);
        return screen;
    }
    // Left edge and width are fixed at 0 and 1024, because the squeeze works on the height alone.
    static void expectBox(const wf::Node* node, float y, float height) {
        wf::Rect box = node->getBoundingBox();
        EXPECT_NEAR(box.getMinX(), 0.0f, 0.01f);
        EXPECT_NEAR(box.size.width, 1024.0f, 0.01f);
        EXPECT_NEAR(box.getMinY(), y, 0.01f);
        EXPECT_NEAR(box.size.height, height, 0.01f);
    }
};

// The handler is called directly, without engine or fixture.
TEST(HostScaleValue, WholeNumbersOnly) {
    struct Case {
        const char* text;
        bool accepted;
        // The accepted number plus one: 89 gives 90, and -91 gives -90. The limits apply to the
        // result, whose size must lie from 50 to 100: 48 would give 49 and is refused, 99 gives
        // 100 and passes, 100 would give 101 and is refused. Adding one to 2147483647 would not
        // fit an int.
        float value;
    };
    const Case cases[] = {
        {"89", true, 90},
        {"-91", true, -90},
        {"+55", true, 56},
        {" 72\n", true, 73},
        {"", false, 0},
        {"abc", false, 0},
        {"12x", false, 0},
        {"1.5", false, 0},
        {"--3", false, 0},
        {"+-3", false, 0},
        {"+", false, 0},
        {"99999999999", false, 0},
        {"2147483647", false, 0},
        // A view squeezed to nothing, or to less than half the window, is no view for a child.
        {"-1", false, 0},
        {"0", false, 0},
        {"-2", false, 0},
        {"+5", false, 0},
        {"48", false, 0},
        {"-50", false, 0},
        {"49", true, 50},
        {"-51", true, -50},
        // Nor is one grown past the design: it hides the gear and costs a frame of many windows.
        {"99", true, 100},
        {"-101", true, -100},
        {"100", false, 0},
        {"-102", false, 0},
        {"999", false, 0},
        {"2147483646", false, 0},
        {"-2147483648", false, 0},
    };
    for (const Case& c : cases) {
        // No case produces 77, so finding it afterwards proves that a refused text left the old
        // value alone.
        ScalePixels = 77.0f;
        IsScaleWithAnimation = false;
        onHostScaleMyView(c.text);
        EXPECT_EQ(IsScaleWithAnimation, c.accepted) << '"' << c.text << '"';
        EXPECT_EQ(ScalePixels, c.accepted ? c.value : 77.0f) << '"' << c.text << '"';
    }
    // There is no fixture here to clean up, so the globals are reset by hand.
    resetGameGlobals();
}

TEST_F(ViewSqueezeTest, AnimatesAboutTheFixedEdgeAndLaterScreensStartSqueezed) {
    SqueezedScreen* screen = showScreen();
    EXPECT_EQ(screen->getScaleY(), 1.0f);
    expectBox(screen, 0.0f, 768.0f);

    ASSERT_TRUE(wf::HostCallbacks::deliver("ScaleMyView", "89"));
    // The value is stored on delivery; the screen takes it up in the next frame and lowers the
    // flag, so one message starts one animation.
    EXPECT_EQ(ScalePixels, 90.0f);
    frames(1);
    EXPECT_FALSE(IsScaleWithAnimation);
    // A positive value pins the top edge, a negative one the bottom; the sign picks the edge and
    // the size gives the height.
    EXPECT_EQ(screen->getAnchorPoint(), wf::Vec2(0.5f, 1.0f));
    EXPECT_EQ(screen->getNumberOfRunningActions(), 1);
    advance(0.5);
    EXPECT_EQ(screen->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(screen->getScaleY(), 0.9f);
    EXPECT_EQ(screen->getNumberOfRunningActions(), 0);
    EXPECT_EQ(screen->getPosition(), wf::Vec2(0, 0));
    // 90 percent of 768 is 691.2, so the lower edge rises to 76.8 while the top stays at 768.
    expectBox(screen, 768.0f * 0.1f, 768.0f * 0.9f); // the top edge stayed

    ASSERT_TRUE(wf::HostCallbacks::deliver("ScaleMyView", "-91"));
    EXPECT_EQ(ScalePixels, -90.0f);
    frames(1);
    EXPECT_EQ(screen->getAnchorPoint(), wf::Vec2(0.5f, 0.0f));
    advance(0.5);
    EXPECT_FLOAT_EQ(screen->getScaleY(), 0.9f);
    expectBox(screen, 0.0f, 768.0f * 0.9f); // now the bottom edge stays

    SqueezedScreen* later = showScreen();
    // A new screen takes the squeezed height at once: no action runs, and the scale is right
    // before any frame is stepped.
    EXPECT_EQ(later->getNumberOfRunningActions(), 0);
    EXPECT_FLOAT_EQ(later->getScaleY(), 0.9f);
    EXPECT_EQ(later->getAnchorPoint(), wf::Vec2(0.5f, 0.0f));
    expectBox(later, 0.0f, 768.0f * 0.9f);
}

TEST_F(ViewSqueezeTest, RejectedTextKeepsTheViewAndIsLogged) {
    SqueezedScreen* screen = showScreen();
    for (const char* text : {"", "abc", "12x", "-1", "0", "-30"}) {
        // Emptied for every text, so a log line found below belongs to the text just sent.
        clearTrace();
        wf::HostCallbacks::deliver("ScaleMyView", text);
        frames(2);
        // 100 is the value after a reset, the view at full height.
        EXPECT_EQ(ScalePixels, 100.0f) << text;
        EXPECT_EQ(screen->getNumberOfRunningActions(), 0) << text;
        EXPECT_EQ(screen->getScaleY(), 1.0f) << text;
        bool logged = false;
        for (const auto& e : traceEvents("log")) {
            std::string line = e["text"];
            // The text is looked for with its quotes, so a 0 inside some other number does not
            // count as a match.
            logged = logged || line.find(std::string("\"") + text + "\"") != std::string::npos;
        }
        EXPECT_TRUE(logged) << text;
    }
}

} // namespace
