// Menus of picture buttons: which item a touch lands on, selection while the
// finger rests, and firing when the finger lifts over the item it pressed.
// The dispatcher (touch_dispatch.cpp) decides which menu gets a touch.
#include "engine/scene/menu.h"

#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/scene/sprite.h"

namespace wf {

// --- items ------------------------------------------------------------------------

MenuItem::MenuItem() { anchor_ = Vec2(0.5f, 0.5f); }

void MenuItem::activate() {
    if (enabled_ && callback_) callback_(this);
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, MenuCallback callback) {
    auto* item = new MenuItemSprite();
    if (!item->initWithNodes(normal, selected, std::move(callback))) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

MenuItemSprite* MenuItemSprite::create(const std::string& normalFile, const std::string& selectedFile,
                                       MenuCallback callback) {
    Node* normal = Sprite::create(normalFile);
    Node* selected = selectedFile.empty() ? nullptr : Sprite::create(selectedFile);
    return create(normal, selected, std::move(callback));
}

bool MenuItemSprite::initWithNodes(Node* normal, Node* selected, MenuCallback callback) {
    if (!Node::init()) return false;
    callback_ = std::move(callback);
    setNormalImage(normal);
    setSelectedImage(selected);
    return true;
}

void MenuItemSprite::setNormalImage(Node* image) {
    if (image == normal_) return;
    if (normal_) removeChild(normal_, true);
    normal_ = image;
    if (image) {
        // The picture fills the item: the item's anchor does the centring.
        image->setAnchorPoint(Vec2(0, 0));
        image->setPosition(Vec2(0, 0));
        addChild(image);
        setContentSize(image->getContentSize());
    } else {
        setContentSize(Size(0, 0));
    }
    updateImagesVisibility();
}

void MenuItemSprite::setSelectedImage(Node* image) {
    if (image == selectedImage_) return;
    if (selectedImage_) removeChild(selectedImage_, true);
    selectedImage_ = image;
    if (image) {
        image->setAnchorPoint(Vec2(0, 0));
        image->setPosition(Vec2(0, 0));
        addChild(image);
    }
    updateImagesVisibility();
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::updateImagesVisibility() {
    bool showSelected = selected_ && selectedImage_;
    if (normal_) normal_->setVisible(!showSelected);
    if (selectedImage_) selectedImage_->setVisible(showSelected);
}

void MenuItemSprite::describe(nlohmann::json& out) const {
    Node::describe(out);
    if (auto* sprite = dynamic_cast<const Sprite*>(normal_)) out["file"] = sprite->getFileName();
}

// --- menu -------------------------------------------------------------------------

Menu* Menu::create() { return createWithItems({}); }

Menu* Menu::create(MenuItem* item) {
    std::vector<MenuItem*> items;
    if (item) items.push_back(item);
    return createWithItems(items);
}

Menu* Menu::createWithItems(const std::vector<MenuItem*>& items) {
    auto* menu = new Menu();
    if (!menu->initWithItems(items)) {
        delete menu;
        return nullptr;
    }
    menu->autorelease();
    return menu;
}

bool Menu::initWithItems(const std::vector<MenuItem*>& items) {
    if (!Layer::init()) return false;
    touchEnabled_ = true;
    for (MenuItem* item : items)
        if (item) addChild(item);
    return true;
}

MenuItem* Menu::itemForTouch(const Touch& touch) const {
    // A menu (or an ancestor) at scale 0 covers no point: its inverse transform would
    // send every touch to the menu's origin, right onto its item.
    const AffineTransform toWorld = getNodeToWorldTransform();
    if (toWorld.a * toWorld.d - toWorld.b * toWorld.c == 0.0f) return nullptr;
    Vec2 local = convertToNodeSpace(touch.location);
    // Reverse draw order: the item drawn on top wins.
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (!item || !item->isEnabled() || !item->isVisible()) continue;
        if (item->getScaleX() == 0.0f || item->getScaleY() == 0.0f) continue;
        if (item->getBoundingBox().containsPoint(local)) return item;
    }
    return nullptr;
}

bool Menu::touchBegan(const Touch& touch) {
    // One finger at a time; a new touch with the tracked id means the old one's end was lost.
    if (!enabled_ || (trackedTouchId_ != -1 && trackedTouchId_ != touch.id)) return false;
    if (trackedTouchId_ != -1) touchCancelled(touch);
    MenuItem* item = itemForTouch(touch);
    if (!item) return false;
    trackedTouchId_ = touch.id;
    selectedItem_ = item;
    item->selected();
    return true;
}

// The pressed item may have been taken out of the menu (and freed) since.
static MenuItem* stillInMenu(const std::vector<Node*>& children, MenuItem* item) {
    for (Node* child : children)
        if (child == item) return item;
    return nullptr;
}

void Menu::touchMoved(const Touch& touch) {
    if (touch.id != trackedTouchId_) return;
    selectedItem_ = stillInMenu(children_, selectedItem_);
    MenuItem* item = itemForTouch(touch);
    if (item == selectedItem_) return;
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = item;
    if (selectedItem_) selectedItem_->selected();
}

void Menu::touchEnded(const Touch& touch) {
    if (touch.id != trackedTouchId_) return;
    trackedTouchId_ = -1;
    MenuItem* pressed = stillInMenu(children_, selectedItem_);
    selectedItem_ = nullptr;
    if (!pressed) return;
    // The callback may remove the menu or the item: both stay alive until it returns.
    RefPtr<Menu> keepMenu(this);
    RefPtr<MenuItem> keepItem(pressed);
    pressed->unselected();
    if (pressed->getParent() == this && itemForTouch(touch) == pressed) pressed->activate();
}

void Menu::touchCancelled(const Touch& touch) {
    if (touch.id != trackedTouchId_) return;
    trackedTouchId_ = -1;
    if (MenuItem* item = stillInMenu(children_, selectedItem_)) item->unselected();
    selectedItem_ = nullptr;
}

} // namespace wf
