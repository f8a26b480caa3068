// Picture menu items: content size and anchor from the normal picture, the
// selected picture while the finger rests, picture swaps, the enabled flag,
// and firing only when the finger lifts over the item it pressed.
#include "engine/scene/menu.h"
#include "engine/scene/sprite.h"
#include "tests/engine/scene_fixture.h"

namespace {

using wftest::SceneTest;

wf::Touch finger(float x, float y, int id = 0) { return wf::Touch{id, {x, y}, {x, y}, {x, y}}; }

TEST_F(SceneTest, MenuItemSpriteShowsItsPicturesAndFollowsTheNormalOne) {
    writePicture("Test_Button.png", 60, 40);
    writePicture("Test_Button_Pressed.png", 60, 40, 90);
    writePicture("Test_Button_Wide.png", 120, 40);
    int fired = 0;
    auto* item =
        wf::MenuItemSprite::create("Test_Button.png", "Test_Button_Pressed.png", [&](wf::MenuItem*) { ++fired; });
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getContentSize(), wf::Size(60, 40));
    EXPECT_EQ(item->getAnchorPoint(), wf::Vec2(0.5f, 0.5f));
    EXPECT_TRUE(item->getNormalImage()->isVisible());
    EXPECT_FALSE(item->getSelectedImage()->isVisible());

    item->selected();
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    EXPECT_TRUE(item->getSelectedImage()->isVisible());
    item->unselected();
    EXPECT_TRUE(item->getNormalImage()->isVisible());

    wf::Node* old = item->getNormalImage();
    item->setNormalImage(wf::Sprite::create("Test_Button_Wide.png"));
    EXPECT_EQ(item->getContentSize(), wf::Size(120, 40)) << "the content size follows the new normal picture";
    EXPECT_EQ(old->getParent(), nullptr);
    EXPECT_EQ(item->getChildrenCount(), 2u);

    item->setEnabled(false);
    item->activate();
    EXPECT_EQ(fired, 0) << "a disabled item does not fire";
    item->setEnabled(true);
    item->activate();
    EXPECT_EQ(fired, 1);

    // Without a selected picture the normal one stays shown while pressed.
    auto* plain = wf::MenuItemSprite::create("Test_Button.png", "", nullptr);
    plain->selected();
    EXPECT_TRUE(plain->getNormalImage()->isVisible());
}

TEST_F(SceneTest, AnItemFiresWhenTheTouchEndsOnIt) {
    writePicture("Test_Button.png", 60, 40);
    std::vector<std::string> fired;
    auto* left = wf::MenuItemSprite::create("Test_Button.png", "", [&](wf::MenuItem*) { fired.push_back("left"); });
    auto* right = wf::MenuItemSprite::create("Test_Button.png", "", [&](wf::MenuItem*) { fired.push_back("right"); });
    left->setPosition(100, 100);
    right->setPosition(300, 100);
    wf::Menu* menu = wf::Menu::createWithItems({left, right});
    menu->setPosition(10, 0); // items sit in the menu's own space
    layer->addChild(menu);

    EXPECT_FALSE(menu->touchBegan(finger(75, 100))) << "inside the item's box only if the menu's offset were ignored";
    ASSERT_TRUE(menu->touchBegan(finger(110, 100)));
    EXPECT_TRUE(left->isSelected());
    menu->touchEnded(finger(125, 110));
    EXPECT_EQ(fired, (std::vector<std::string>{"left"}));
    EXPECT_FALSE(left->isSelected());

    // Slid off the item before lifting: nothing fires.
    ASSERT_TRUE(menu->touchBegan(finger(110, 100)));
    menu->touchMoved(finger(500, 500));
    EXPECT_FALSE(left->isSelected());
    menu->touchEnded(finger(500, 500));
    EXPECT_EQ(fired.size(), 1u);

    // A cancelled touch fires nothing either.
    ASSERT_TRUE(menu->touchBegan(finger(310, 100)));
    menu->touchCancelled(finger(310, 100));
    EXPECT_EQ(fired.size(), 1u);
    EXPECT_FALSE(right->isSelected());

    // The callback may remove the menu it sits in.
    right->setCallback([&](wf::MenuItem*) { menu->removeFromParent(); });
    ASSERT_TRUE(menu->touchBegan(finger(310, 100)));
    menu->touchEnded(finger(310, 100));
    EXPECT_EQ(layer->getChildrenCount(), 0u);
}

TEST_F(SceneTest, AMenuAtScaleZeroTakesNoTouch) {
    // The room hides its first task's Prev button by scaling its one-item menu to 0;
    // such a menu must not catch the touches meant for the room below.
    writePicture("Test_Button.png", 60, 40);
    int fired = 0;
    auto* item = wf::MenuItemSprite::create("Test_Button.png", "", [&](wf::MenuItem*) { ++fired; });
    wf::Menu* menu = wf::Menu::create(item);
    menu->setPosition(70, 700);
    layer->addChild(menu);
    ASSERT_TRUE(menu->touchBegan(finger(70, 700)));
    menu->touchEnded(finger(70, 700));
    ASSERT_EQ(fired, 1);

    for (wf::Node* shrunk : {static_cast<wf::Node*>(menu), static_cast<wf::Node*>(layer)}) {
        shrunk->setScale(0.0f);
        for (auto [x, y] : {std::pair{70.0f, 700.0f}, {512.0f, 384.0f}, {0.0f, 0.0f}})
            EXPECT_FALSE(menu->touchBegan(finger(x, y))) << x << "," << y;
        shrunk->setScale(1.0f);
    }
    EXPECT_EQ(fired, 1);
}

} // namespace
