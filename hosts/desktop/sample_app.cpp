// The sample scene draws its own pictures in code, so it runs even where the
// game's resources were not built: soft discs, a star and a rounded button.
#include "sample_app.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/actions.h"
#include "engine/audio/audio.h"
#include "engine/base/log.h"
#include "engine/text/label.h"
#include "engine/render/texture.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/menu.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

namespace {

using namespace wf;

// A disc with a soft rim and a light spot, in one colour.
Image disc(int size, Color3B colour) {
    Image image;
    image.width = image.height = size;
    // Four bytes per pixel, red, green, blue, alpha. The cast comes first so that the product is
    // worked out in size_t, not int.
    image.pixels.resize(size_t(size) * size * 4);
    float r = size * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Distances are taken from the pixel's centre, hence the half: at size 120 the radius
            // is 60 and the first column lies at dx = -59.5.
            float dx = x + 0.5f - r, dy = y + 0.5f - r;
            float d = std::sqrt(dx * dx + dy * dy);
            // The rim fades over the last pixel of the radius: with r = 60, d = 59.5 gives alpha
            // 0.5 (stored as 127), and from d = 60 outwards the pixel is clear.
            float alpha = std::clamp(r - d, 0.0f, 1.0f);
            // The light spot sits 0.35 r left of and above the middle (21 pixels at r = 60). It is
            // 0.6 at its centre and fades to 0 at a distance of r.
            float light = std::clamp(1.0f - std::hypot(dx + r * 0.35f, dy + r * 0.35f) / r, 0.0f, 1.0f) * 0.6f;
            uint8_t* p = image.at(x, y);
            // Each channel moves towards white by the share `light`: 90 at 0.6 becomes 90 + 165 *
            // 0.6 = 189.
            p[0] = uint8_t(std::min(255.0f, colour.r + (255 - colour.r) * light));
            p[1] = uint8_t(std::min(255.0f, colour.g + (255 - colour.g) * light));
            p[2] = uint8_t(std::min(255.0f, colour.b + (255 - colour.b) * light));
            p[3] = uint8_t(alpha * 255.0f);
        }
    }
    return image;
}

// A five-pointed star (inside test against the star's ten edges, 4x4 samples per pixel).
Image star(int size, Color3B colour) {
    Image image;
    image.width = image.height = size;
    image.pixels.resize(size_t(size) * size * 4);
    float c = size * 0.5f, outer = size * 0.48f, inner = outer * 0.45f;
    float px[10], py[10];
    for (int i = 0; i < 10; ++i) {
        // The corners start straight up (90 degrees) and follow every 36 degrees, outer and inner
        // in turn. Rows count downwards, so the sine is subtracted: at size 110 the first corner
        // is at y = 55 - 52.8 = 2.2.
        float a = float(M_PI) * (0.5f + i * 0.2f);
        float rr = (i % 2 == 0) ? outer : inner;
        px[i] = c + rr * std::cos(a);
        py[i] = c - rr * std::sin(a);
    }
    auto inside = [&](float x, float y) {
        bool in = false;
        // j trails i by one corner; starting it at 9 closes the outline from the last corner to
        // the first.
        for (int i = 0, j = 9; i < 10; j = i++) {
            // Even-odd rule: each edge crossed to the right of the point flips the answer. The
            // first test also rejects level edges, so the division never meets a zero height.
            if (((py[i] > y) != (py[j] > y)) && (x < (px[j] - px[i]) * (y - py[i]) / (py[j] - py[i]) + px[i])) in = !in;
        }
        return in;
    };
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) hits += inside(x + (sx + 0.5f) / 4, y + (sy + 0.5f) / 4);
            uint8_t* p = image.at(x, y);
            p[0] = colour.r;
            p[1] = colour.g;
            p[2] = colour.b;
            // Of 16 samples, 8 hits give 8 * 255 / 16 = 127, so the edge is smoothed by coverage
            // while the colour stays the same throughout.
            p[3] = uint8_t(hits * 255 / 16);
        }
    }
    return image;
}

// A rounded button face.
Image button(int w, int h, Color3B colour) {
    Image image;
    image.width = w;
    image.height = h;
    image.pixels.resize(size_t(w) * h * 4);
    float radius = h * 0.5f;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // The nearest point on the button's middle line, which makes the ends half circles: at
            // 260 x 90 it stays within 45..215. The clamp needs its bounds in order, so w must be
            // at least h.
            float cx = std::clamp(x + 0.5f, radius, w - radius);
            float d = std::hypot(x + 0.5f - cx, y + 0.5f - radius);
            float alpha = std::clamp(radius - d, 0.0f, 1.0f);
            float shade = y < h / 2 ? 1.0f : 0.85f;
            uint8_t* p = image.at(x, y);
            p[0] = uint8_t(colour.r * shade);
            p[1] = uint8_t(colour.g * shade);
            p[2] = uint8_t(colour.b * shade);
            p[3] = uint8_t(alpha * 255.0f);
        }
    }
    return image;
}

// init() builds the whole picture and keeps pointers to the discs and the star; afterwards touches
// move the star through moveStar(), and the button's callback sends the discs through hop().
class SampleLayer : public Layer {
public:
    static SampleLayer* create() { return createAutoreleased<SampleLayer>(); }

    bool init() override {
        if (!Layer::init()) return false;
        // The orders given in this layer rise from the background's -1 through the star (5) and
        // the title (6) to the menu (10).
        addChild(LayerColor::create(Color4B{120, 190, 235, 255}), -1);

        const Color3B colours[] = {{240, 90, 80}, {250, 200, 60}, {110, 200, 110}, {150, 120, 230}};
        for (int i = 0; i < 4; ++i) {
            Sprite* ball = Sprite::createWithTexture(Texture::create(disc(120, colours[i]), "sample-disc"));
            ball->setPosition(190.0f + i * 215.0f, 470.0f);
            addChild(ball);
            // The delay is inside the repeat, so it counts in every round: the discs' rounds last
            // 1.0, 1.15, 1.3 and 1.45 seconds, and they drift out of step.
            ball->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.15f * i),
                                                                   EaseBackOut::create(ScaleTo::create(0.5f, 1.25f)),
                                                                   EaseBackIn::create(ScaleTo::create(0.5f, 1.0f)))));
            balls_[i] = ball;
        }

        star_ = Sprite::createWithTexture(Texture::create(star(110, Color3B{255, 235, 90}), "sample-star"));
        star_->setPosition(512.0f, 650.0f);
        addChild(star_, 5);
        star_->runAction(RepeatForever::create(RotateBy::create(4.0f, 360.0f)));

        Sprite* face =
            Sprite::createWithTexture(Texture::create(button(260, 90, Color3B{245, 130, 50}), "sample-button"));
        Sprite* pressed =
            Sprite::createWithTexture(Texture::create(button(260, 90, Color3B{200, 100, 40}), "sample-button-down"));
        MenuItemSprite* item = MenuItemSprite::create(face, pressed, [this](MenuItem*) { hop(); });
        Menu* menu = Menu::create(item);
        item->setPosition(512.0f, 200.0f);
        addChild(menu, 10);

        if (Label* title = Label::create("Tap the button, drag the star", "Arial", 44)) {
            title->setPosition(512.0f, 330.0f);
            title->setColor(Color3B{40, 60, 110});
            addChild(title, 6);
        }
        // The caption is the item's child, not the layer's, and its place is half of the 260 x 90
        // face.
        if (Label* caption = Label::create("Hop!", "Arial", 40)) {
            caption->setPosition(130.0f, 45.0f);
            item->addChild(caption);
        }

        // Input is switched on last, when star_ and balls_ are set: moveStar() and hop() use them
        // without a null check.
        setTouchEnabled(true);
        setBackKeyEnabled(true);
        return true;
    }

    void onTouchesBegan(const Touches& touches) override { moveStar(touches); }
    void onTouchesMoved(const Touches& touches) override { moveStar(touches); }
    void onBackKey() override { log("Sample: back key"); }
    const char* kindName() const override { return "SampleLayer"; }

private:
    void moveStar(const Touches& touches) {
        if (touches.empty()) return;
        // Only the first touch counts, and it need not land on the star: the star jumps to
        // wherever the finger is.
        star_->setPosition(touches.front().getLocation());
    }

    // Every disc hops once, one after the other.
    void hop() {
        Audio::playEffect("Tap Button.mp3");
        for (int i = 0; i < 4; ++i)
            balls_[i]->runAction(
                Sequence::create(DelayTime::create(0.1f * i), JumpBy::create(0.6f, Vec2(0, 0), 120.0f, 1)));
    }

    Sprite* balls_[4] = {};
    Sprite* star_ = nullptr;
};

} // namespace

bool SampleApp::applicationDidFinishLaunching() {
    Scene* scene = Scene::create();
    SampleLayer* layer = SampleLayer::create();
    // A failed init() must not reach the director, so the launch is reported as failed before any
    // scene runs.
    if (!scene || !layer) return false;
    scene->addChild(layer);
    Director::getInstance()->runWithScene(scene);
    return true;
}

void SampleApp::applicationDidEnterBackground() { Director::getInstance()->pause(); }

void SampleApp::applicationWillEnterForeground() { Director::getInstance()->resume(); }
