// Touch and back-key dispatch: menus first in reverse draw order and only
// when they may take the touch, a taken touch never reaching the layers,
// layers getting the rest all at once in reverse draw order, the back key,
// receivers switched off mid-gesture, and nothing during a transition.
#include "engine/scene/menu.h"
#include "engine/scene/sprite.h"
#include "engine/scene/transition.h"
#include "tests/engine/scene_fixture.h"

namespace {

using wftest::SceneTest;

wf::Touch finger(float x, float y, int id = 0) { return wf::Touch{id, {x, y}, {x, y}, {x, y}}; }

// A layer that writes down what reaches it.
class Listener : public wf::Layer {
public:
    static Listener* make(const std::string& name, std::vector<std::string>* log) {
        auto* l = new Listener();
        l->init();
        l->name_ = name;
        l->log_ = log;
        l->setTouchEnabled(true);
        l->autorelease();
        return l;
    }
    void onTouchesBegan(const wf::Touches& t) override { note("began", t); }
    void onTouchesMoved(const wf::Touches& t) override { note("moved", t); }
    void onTouchesEnded(const wf::Touches& t) override { note("ended", t); }
    void onBackKey() override { log_->push_back(name_ + " back"); }
    std::function<void()> onBegan;

private:
    void note(const char* phase, const wf::Touches& t) {
        log_->push_back(name_ + " " + phase + " x" + std::to_string(t.size()));
        if (onBegan && std::string(phase) == "began") onBegan();
    }
    std::string name_;
    std::vector<std::string>* log_ = nullptr;
};

class TouchDispatchTest : public SceneTest {
public:
    void SetUp() override {
        SceneTest::SetUp();
        writePicture("Test_Button.png", 100, 100);
        under = Listener::make("under", &log);
        over = Listener::make("over", &log);
        layer->addChild(under);
        layer->addChild(over);
        lowMenu = menuAt(200, 200, "low");
        highMenu = menuAt(250, 200, "high");
        under->addChild(lowMenu);
        over->addChild(highMenu);
    }
    wf::Menu* menuAt(float x, float y, const std::string& name) {
        auto* item = wf::MenuItemSprite::create("Test_Button.png", "",
                                                [this, name](wf::MenuItem*) { log.push_back(name + " fired"); });
        item->setPosition(x, y);
        return wf::Menu::create(item);
    }
    wf::MenuItem* itemOf(wf::Menu* menu) { return static_cast<wf::MenuItem*>(menu->getChildren().front()); }
    void tapAt(float x, float y) {
        director->dispatchTouchesBegan({finger(x, y)});
        director->dispatchTouchesEnded({finger(x, y)});
    }
    std::vector<std::string> log;
    Listener *under = nullptr, *over = nullptr;
    wf::Menu *lowMenu = nullptr, *highMenu = nullptr;
};

TEST_F(TouchDispatchTest, MenusTakeTouchesFirstTheTopmostWins) {
    tapAt(230, 200); // on both items: the menu drawn last wins
    EXPECT_EQ(log, (std::vector<std::string>{"high fired"}));
    log.clear();
    tapAt(160, 200); // only on the low item
    EXPECT_EQ(log, (std::vector<std::string>{"low fired"}));
    log.clear();
    tapAt(600, 600); // on no item: the layers, topmost first, all touches at once
    EXPECT_EQ(log, (std::vector<std::string>{"over began x1", "under began x1", "over ended x1", "under ended x1"}));

    // Two fingers, one on an item: the layers get the other one only, for its whole life.
    log.clear();
    director->dispatchTouchesBegan({finger(300, 200, 1), finger(700, 100, 2)});
    director->dispatchTouchesMoved({finger(290, 210, 1), finger(710, 110, 2)});
    director->dispatchTouchesEnded({finger(300, 200, 1), finger(710, 110, 2)});
    EXPECT_EQ(log,
              (std::vector<std::string>{"over began x1", "under began x1", "over moved x1", "under moved x1",
                                        "high fired", "over ended x1", "under ended x1"}));
}

TEST_F(TouchDispatchTest, OnlyMenusAndItemsThatMayTakeATouchGetIt) {
    struct Case {
        const char* what;
        std::function<void(TouchDispatchTest&)> change;
    };
    const Case cases[] = {
        {"menu disabled", [](TouchDispatchTest& t) { t.highMenu->setEnabled(false); }},
        {"menu touch off", [](TouchDispatchTest& t) { t.highMenu->setTouchEnabled(false); }},
        {"menu hidden", [](TouchDispatchTest& t) { t.highMenu->setVisible(false); }},
        {"an ancestor hidden", [](TouchDispatchTest& t) { t.over->setVisible(false); }},
        {"item disabled", [](TouchDispatchTest& t) { t.itemOf(t.highMenu)->setEnabled(false); }},
        {"item hidden", [](TouchDispatchTest& t) { t.itemOf(t.highMenu)->setVisible(false); }},
        {"item scaled to 0", [](TouchDispatchTest& t) { t.itemOf(t.highMenu)->setScale(0); }},
        {"item scaled to 0 in y", [](TouchDispatchTest& t) { t.itemOf(t.highMenu)->setScaleY(0); }},
    };
    for (const Case& c : cases) {
        c.change(*this);
        log.clear();
        director->dispatchTouchesBegan({finger(280, 200)}); // on the high item only
        director->dispatchTouchesEnded({finger(280, 200)});
        EXPECT_EQ(std::count(log.begin(), log.end(), "high fired"), 0) << c.what;
        EXPECT_NE(std::find(log.begin(), log.end(), "under began x1"), log.end()) << c.what << ": the layers get it";
        // Put everything back.
        highMenu->setEnabled(true);
        highMenu->setTouchEnabled(true);
        highMenu->setVisible(true);
        over->setVisible(true);
        wf::MenuItem* item = itemOf(highMenu);
        item->setEnabled(true);
        item->setVisible(true);
        item->setScale(1);
    }
}

TEST_F(TouchDispatchTest, ReceiversSwitchedOffMidGestureJustStopReceiving) {
    // A layer switched off by the layer above, during the same event, gets nothing of it.
    over->onBegan = [this] { under->setTouchEnabled(false); };
    director->dispatchTouchesBegan({finger(600, 600)});
    director->dispatchTouchesEnded({finger(600, 600)});
    EXPECT_EQ(log, (std::vector<std::string>{"over began x1", "over ended x1"}));
    over->onBegan = nullptr;
    under->setTouchEnabled(true);

    // A menu switched off mid-gesture fires nothing, and its touch still does not reach the layers.
    log.clear();
    director->dispatchTouchesBegan({finger(280, 200)});
    highMenu->setEnabled(false);
    director->dispatchTouchesMoved({finger(285, 205)});
    highMenu->setEnabled(true);
    director->dispatchTouchesEnded({finger(280, 200)});
    EXPECT_TRUE(log.empty()) << log.front();
    EXPECT_FALSE(itemOf(highMenu)->isSelected());

    // A layer removed by another mid-event is not called.
    log.clear();
    over->onBegan = [this] { under->removeFromParent(); };
    director->dispatchTouchesBegan({finger(600, 600)});
    EXPECT_EQ(log, (std::vector<std::string>{"over began x1"}));
}

TEST_F(TouchDispatchTest, TheBackKeyReachesEveryBackKeyLayerTopmostFirst) {
    under->setBackKeyEnabled(true);
    over->setBackKeyEnabled(true);
    director->queueBackKey();
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"over back", "under back"}));
    log.clear();
    over->setBackKeyEnabled(false);
    director->dispatchBackKey();
    EXPECT_EQ(log, (std::vector<std::string>{"under back"}));
}

TEST_F(TouchDispatchTest, NothingIsDispatchedDuringATransition) {
    under->setBackKeyEnabled(true);
    wf::Scene* next = wf::Scene::create();
    Listener* nextLayer = Listener::make("next", &log);
    nextLayer->setBackKeyEnabled(true);
    next->addChild(nextLayer);
    director->replaceScene(wf::TransitionOverlayZoom::create(1.0f, next, "Test_Button.png"));
    frames(1);
    director->queueTouchesBegan({finger(280, 200)});
    director->queueTouchesEnded({finger(280, 200)});
    director->queueBackKey();
    frames(1);
    EXPECT_TRUE(log.empty());
    frames(60);
    ASSERT_EQ(director->getRunningScene(), next);
    tapAt(600, 600);
    EXPECT_EQ(log, (std::vector<std::string>{"next began x1", "next ended x1"}));
}

} // namespace
