// Nodes: drawing order by z-order and arrival, bounding boxes under the
// node-to-parent transform, clockwise rotation and space conversions, and
// ownership (removal stops actions and timers and frees the node).
#include <cmath>

#include "engine/actions/actions.h"
#include "engine/scene/menu.h"
#include "engine/scene/node.h"
#include "engine/scene/node_dump.h"
#include "engine/scene/sprite.h"
#include "tests/engine/scene_fixture.h"

namespace {

using wftest::SceneTest;

// A node that notes when it is drawn and when it dies.
class Probe : public wf::Node {
public:
    // The node is autoreleased, so it lives on only if a parent or RefPtr takes it. Both pointers
    // may be null, which switches off the log or the death note; otherwise what they point to must
    // outlive the node, since draw and the destructor write through them.
    static Probe* make(std::vector<std::string>* log, std::string name, bool* died = nullptr) {
        auto* p = new Probe();
        p->log_ = log;
        p->label_ = std::move(name);
        p->died_ = died;
        p->autorelease();
        return p;
    }
    ~Probe() override {
        if (died_) *died_ = true;
    }
    void draw(const wf::DrawContext&) override {
        if (log_) log_->push_back(label_);
    }

private:
    std::vector<std::string>* log_ = nullptr;
    std::string label_;
    bool* died_ = nullptr;
};

TEST_F(SceneTest, ChildrenDrawByZOrderThenArrivalAlsoAfterReorder) {
    std::vector<std::string> drawn;
    auto* parent = Probe::make(&drawn, "parent");
    auto* a = Probe::make(&drawn, "a");
    auto* b = Probe::make(&drawn, "b");
    auto* c = Probe::make(&drawn, "c");
    auto* d = Probe::make(&drawn, "d");
    // Three children share z 0 or above and one lies below it, so the parent's own label must land
    // between c and the rest.
    parent->addChild(a);
    parent->addChild(b);
    parent->addChild(c, -1);
    parent->addChild(d, 1);
    auto visit = [&] {
        // All probes write into the one shared list, so it is emptied before each pass; the caller
        // gets a copy that the next pass cannot change.
        drawn.clear();
        parent->visit(wf::DrawContext{});
        return drawn;
    };
    using V = std::vector<std::string>;
    EXPECT_EQ(visit(), (V{"c", "parent", "a", "b", "d"})) << "z < 0 before the parent";
    a->setLocalZOrder(1);
    EXPECT_EQ(visit(), (V{"c", "parent", "b", "a", "d"})) << "a came before d, so it stays before d at z 1";
    // b reaches z 1 last but arrived second, so it must land between a and d: ties go by arrival,
    // not by when the z-order was set.
    b->setLocalZOrder(1);
    EXPECT_EQ(visit(), (V{"c", "parent", "a", "b", "d"}));
    parent->reorderChild(d, -5);
    EXPECT_EQ(visit(), (V{"d", "c", "parent", "a", "b"}));
    c->setVisible(false);
    // The child is itself visible and would log its label, so its absence below shows that the
    // walk stops at the hidden c.
    c->addChild(Probe::make(&drawn, "under c"));
    EXPECT_EQ(visit(), (V{"d", "parent", "a", "b"})) << "a hidden node hides its subtree";
    // The child list itself is kept in drawing order: d, added last, now stands first at z -5.
    EXPECT_EQ(parent->getChildren().front(), d);
}

// One node setup and the box expected for it, in the coordinates of the node's parent.
struct BoxCase {
    const char* what;
    wf::Size size;
    wf::Vec2 anchor, position;
    float scaleX, scaleY, rotation;
    wf::Rect expected;
};

TEST_F(SceneTest, BoundingBoxIsTheContentUnderTheNodeToParentTransform) {
    // Worked by hand: the quarter turn keeps the centre at (200, 100) and swaps the sides to 50 x
    // 100, so the origin is (200 - 25, 100 - 50) = (175, 50). Mirroring about the left edge at x
    // 200 puts the content on 100 to 200, and the box still has a positive width.
    const BoxCase cases[] = {
        {"centred", {100, 50}, {0.5f, 0.5f}, {200, 100}, 1, 1, 0, {150, 75, 100, 50}},
        {"scaled about the anchor", {100, 50}, {0.5f, 0.5f}, {200, 100}, 2, 0.5f, 0, {100, 87.5f, 200, 25}},
        {"bottom-left anchor", {100, 50}, {0, 0}, {10, 20}, 1, 1, 0, {10, 20, 100, 50}},
        {"quarter turn", {100, 50}, {0.5f, 0.5f}, {200, 100}, 1, 1, 90, {175, 50, 50, 100}},
        {"mirrored", {100, 50}, {0, 0}, {200, 100}, -1, 1, 0, {100, 100, 100, 50}},
    };
    for (const BoxCase& c : cases) {
        wf::Node* node = wf::Node::create();
        node->setContentSize(c.size);
        node->setAnchorPoint(c.anchor);
        node->setPosition(c.position);
        node->setScale(c.scaleX, c.scaleY);
        node->setRotation(c.rotation);
        wf::Rect box = node->getBoundingBox();
        // Compared with a tolerance because the rotation goes through floating-point sines and
        // cosines.
        EXPECT_NEAR(box.origin.x, c.expected.origin.x, 1e-3) << c.what;
        EXPECT_NEAR(box.origin.y, c.expected.origin.y, 1e-3) << c.what;
        EXPECT_NEAR(box.size.width, c.expected.size.width, 1e-3) << c.what;
        EXPECT_NEAR(box.size.height, c.expected.size.height, 1e-3) << c.what;
    }

    // Turned by 45 degrees the box grows to the square's diagonal.
    wf::Node* turned = wf::Node::create();
    turned->setContentSize({100, 100});
    turned->setRotation(45);
    EXPECT_NEAR(turned->getBoundingBox().size.width, 100 * std::sqrt(2.0f), 1e-3);

    // Empty content hits nothing, however it is turned or scaled; hiding changes no box.
    wf::Node* empty = wf::Node::create();
    empty->setPosition(300, 300);
    empty->setContentSize({0, 40});
    empty->setRotation(30);
    empty->setScale(3);
    EXPECT_FALSE(empty->getBoundingBox().containsPoint({300, 300}));
    EXPECT_FALSE(empty->getBoundingBox().intersectsRect({0, 0, 1024, 768}));
    wf::Node* hidden = wf::Node::create();
    hidden->setContentSize({10, 10});
    hidden->setVisible(false);
    EXPECT_TRUE(hidden->getBoundingBox().containsPoint({5, 5}));
}

TEST_F(SceneTest, LayersScaleAboutTheirAnchorWithoutMoving) {
    // A layer's position is its bottom-left corner; the anchor is only the pivot.
    wf::Layer* view = wf::Layer::create();
    // The pivot is (512, 768). At half scale the width runs from 512 - 256 to 512 + 256 and the
    // height from 768 - 384 up to the unmoved top edge, which gives the box (256, 384, 512, 384).
    view->setAnchorPoint({0.5f, 1.0f});
    EXPECT_EQ(view->getBoundingBox(), wf::Rect(0, 0, 1024, 768));
    view->setScale(0.5f);
    EXPECT_EQ(view->getBoundingBox(), wf::Rect(256, 384, 512, 384)) << "scaled about the top edge's middle";
    EXPECT_EQ(scene->getBoundingBox(), wf::Rect(0, 0, 1024, 768));
}

TEST_F(SceneTest, RotationTurnsClockwiseAndSpacesConvertBothWays) {
    // Worked through: the hand's offset (10, 0) doubles to (20, 0), turns clockwise to (0, -20),
    // moves with the arm to (500, 380) and with the layer to (504, 380).
    wf::Node* arm = wf::Node::create();
    arm->setPosition(500, 400);
    arm->setRotation(90);
    arm->setScale(2);
    wf::Node* hand = wf::Node::create();
    hand->setPosition(10, 0);
    arm->addChild(hand);
    layer->addChild(arm);
    layer->setPosition(4, 0);
    // A quarter turn clockwise takes the +x axis to -y on screen.
    wf::Vec2 world = hand->convertToWorldSpace({0, 0});
    EXPECT_NEAR(world.x, 504, 1e-3);
    EXPECT_NEAR(world.y, 380, 1e-3);
    wf::Vec2 back = hand->convertToNodeSpace(world);
    EXPECT_NEAR(back.x, 0, 1e-3);
    EXPECT_NEAR(back.y, 0, 1e-3);
}

TEST_F(SceneTest, RemovingANodeStopsItsActionsAndTimersAndFreesIt) {
    bool died = false;
    int calls = 0;
    Probe* node = Probe::make(nullptr, "n", &died);
    wf::Node* child = wf::Node::create();
    node->addChild(child);
    layer->addChild(node);
    node->runAction(wf::MoveBy::create(1.0f, {100, 0}));
    child->runAction(wf::RotateBy::create(1.0f, 90));
    node->schedule([&](float) { ++calls; }, 0.1f, "tick");
    child->scheduleUpdate([&](float) { ++calls; }, "frame");
    // The actions and timers get a frame to run, and the check on the flag below relies on the
    // autorelease pool having let go of the node before it is removed.
    frames(1);
    ASSERT_EQ(node->getNumberOfRunningActions(), 1);
    ASSERT_TRUE(child->isScheduled("frame"));
    // Compared only at the very end, after many more frames, so a timer that outlived either node
    // would show up as extra calls.
    const int callsBefore = calls;

    node->removeFromParent();
    EXPECT_TRUE(died) << "the parent held the only reference";

    // Without cleanup a node keeps its actions, frozen while it is off the stage.
    wf::RefPtr<wf::Node> kept(wf::Node::create());
    // The RefPtr keeps this node alive while it has no parent, unlike the one above.
    layer->addChild(kept.get());
    kept->runAction(wf::MoveBy::create(1.0f, {100, 0}));
    frames(30);
    kept->removeFromParentAndCleanup(false);
    const float x = kept->getPositionX();
    frames(30);
    EXPECT_EQ(kept->getPositionX(), x);
    EXPECT_EQ(kept->getNumberOfRunningActions(), 1);
    // The 30 frames before the removal and the 30 after the return together complete the move, so
    // x ends at exactly 100.
    layer->addChild(kept.get());
    frames(30);
    EXPECT_EQ(kept->getPositionX(), 100.0f);
    EXPECT_EQ(calls, callsBefore);
}

} // namespace

namespace {

TEST_F(SceneTest, DumpShowsEachNodeWithItsWorldBoxAndRunningActions) {
    writePicture("Test_Item.png", 20, 10);
    wf::Node* holder = wf::Node::create();
    holder->setPosition(100, 50);
    holder->setScale(2);
    wf::Sprite* sprite = wf::Sprite::create("Test_Item.png");
    sprite->setTag(7);
    sprite->setName("book");
    // Added before the menu but at a higher z, so the dump must list it second.
    sprite->setLocalZOrder(3);
    holder->addChild(sprite);
    auto* item = wf::MenuItemSprite::create("Test_Item.png", "", nullptr);
    holder->addChild(wf::Menu::create(item));
    layer->addChild(holder);
    // The delay outlasts the single frame below, so one action is still running when the tree is
    // dumped.
    sprite->runAction(wf::DelayTime::create(1));
    frames(1);

    nlohmann::json tree = wf::dumpNode(scene);
    ASSERT_EQ(tree["kind"], "Scene");
    // From the scene down through the layer to the holder.
    const nlohmann::json& h = tree["children"][0]["children"][0];
    ASSERT_EQ(h["children"].size(), 2u);
    const nlohmann::json& s = h["children"][1]; // z 3 draws after the menu
    EXPECT_EQ(s["kind"], "Sprite");
    EXPECT_EQ(s["file"], "Test_Item.png");
    EXPECT_EQ(s["tag"], 7);
    EXPECT_EQ(s["name"], "book");
    EXPECT_EQ(s["z"], 3);
    EXPECT_EQ(s["size"], nlohmann::json::array({20.0, 10.0}));
    // The sprite sits at its parent's origin with its anchor in the middle, so its box starts at
    // minus half its size.
    EXPECT_EQ(s["parentBox"], nlohmann::json::array({-10.0, -5.0, 20.0, 10.0}));
    // The parent box doubled and moved by (100, 50): x = 100 - 20 = 80, y = 50 - 10 = 40, size 40
    // x 20.
    EXPECT_EQ(s["box"], nlohmann::json::array({80.0, 40.0, 40.0, 20.0})) << "the box in world coordinates";
    EXPECT_EQ(s["actions"], 1);
    EXPECT_FALSE(h.contains("file")) << "only pictures name a file";
    const nlohmann::json& menuItem = h["children"][0]["children"][0];
    EXPECT_EQ(menuItem["kind"], "MenuItemSprite");
    // A menu item is reported under the file of its normal picture.
    EXPECT_EQ(menuItem["file"], "Test_Item.png");
    EXPECT_TRUE(wf::dumpNode(nullptr).is_null());
}

} // namespace
