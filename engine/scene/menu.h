// Menus of picture buttons. A menu takes a touch first, before any layer, in
// reverse draw order, when the touch begins on an enabled, visible item of
// non-zero scale inside an enabled, visible, touch-enabled menu; a taken touch
// does not reach layers. The item fires when the touch ends on it.
//
// A menu is a plain node at (0, 0) by default; its items sit at their own
// positions inside it (a one-item menu at point P with its item at (0, 0)
// shows the item centred on P).
#pragma once

#include <functional>
#include <vector>

#include "engine/scene/layer.h"

namespace wf {

class Sprite;
class MenuItem;

using MenuCallback = std::function<void(MenuItem* item)>;

class MenuItem : public Node {
public:
    void setCallback(MenuCallback callback) { callback_ = std::move(callback); }
    virtual void activate(); // fires the callback
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    bool isSelected() const { return selected_; }
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    const char* kindName() const override { return "MenuItem"; }

protected:
    MenuItem();
    MenuCallback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

// An item shown by a picture node, with an optional selected picture shown while
// a finger rests on it. The content size follows the normal picture.
class MenuItemSprite : public MenuItem {
public:
    // Never null (a null picture is an item with nothing to show).
    static MenuItemSprite* create(Node* normal, Node* selected, MenuCallback callback);
    // Picture files; an empty selected name uses the normal picture.
    static MenuItemSprite* create(const std::string& normalFile, const std::string& selectedFile,
                                  MenuCallback callback);
    bool initWithNodes(Node* normal, Node* selected, MenuCallback callback);

    // Replaces the normal picture (the old one is removed).
    void setNormalImage(Node* image);
    Node* getNormalImage() const { return normal_; }
    void setSelectedImage(Node* image);
    Node* getSelectedImage() const { return selectedImage_; }
    void selected() override;
    void unselected() override;
    const char* kindName() const override { return "MenuItemSprite"; }
    void describe(nlohmann::json& out) const override;

private:
    void updateImagesVisibility();
    Node* normal_ = nullptr;
    Node* selectedImage_ = nullptr;
};

class Menu : public Layer {
public:
    // Never null; null items are left out.
    static Menu* create();
    static Menu* create(MenuItem* item);
    static Menu* createWithItems(const std::vector<MenuItem*>& items);
    bool initWithItems(const std::vector<MenuItem*>& items);

    // A disabled menu takes no touches (its items look unchanged).
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // Touch protocol used by the dispatcher: true when the menu takes the touch.
    bool touchBegan(const Touch& touch);
    void touchMoved(const Touch& touch);
    void touchEnded(const Touch& touch);
    void touchCancelled(const Touch& touch);

    const char* kindName() const override { return "Menu"; }

private:
    MenuItem* itemForTouch(const Touch& touch) const;
    bool enabled_ = true;
    MenuItem* selectedItem_ = nullptr;
    int trackedTouchId_ = -1;
};

} // namespace wf
