// Transitions between scenes, and the game's round fade.
//
// The incoming scene is entered when the transition starts (its timers start
// counting then); the outgoing scene keeps running, actions and timers
// included, until the transition ends, which was the simplest: nothing of it
// has to be frozen and thawed. At the end the director makes the incoming
// scene the running one at the start of the next frame, and the transition
// exits and cleans up the outgoing scene.
#include "engine/scene/transition.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "engine/render/pixel_memory.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/sprite.h"

namespace wf {

namespace {
// True while the director still shows `scene`, itself or as part of the running transition.
bool stillShown(const Scene* scene) {
    Scene* running = Director::getInstance()->getRunningScene();
    if (running == scene) return true;
    auto* transition = dynamic_cast<TransitionScene*>(running);
    return transition && (transition->getInScene() == scene || transition->getOutScene() == scene);
}
// How many of the sprites under `node` hold each picture.
void countPictures(const Node* node, std::unordered_map<Texture*, unsigned>& held) {
    if (const auto* sprite = dynamic_cast<const Sprite*>(node))
        if (Texture* picture = sprite->getTexture()) ++held[picture];
    for (const Node* child : node->getChildren()) countPictures(child, held);
}

// Past a fade's middle the outgoing scene is no longer drawn: the renderer's copies of
// the cached pictures only its sprites hold go now rather than at the fade's end, so
// that the incoming scene's copies, still being made, do not come on top of them. A
// picture held by anything else as well (the incoming scene, a cache of frames, a
// skeleton) keeps its copy.
void dropCopiesOnlyDrawnBy(const Scene* scene) {
    std::unordered_map<Texture*, unsigned> held;
    countPictures(scene, held);
    bool copiesWent = false;
    for (auto [picture, sprites] : held) {
        const std::string& name = picture->getName();
        if (TextureCache::getTextureForKey(name) != picture || TextureCache::isKeptBetweenScenes(name)) continue;
        if (picture->getReferenceCount() != sprites + 1) continue; // + the cache's
        copiesWent = copiesWent || picture->getRendererHandle();
        picture->dropCopyUntilDrawn();
    }
    // The driver made the copies on the heap, which would keep their pages (the map's,
    // 35 MB, when a room opens) while the incoming scene's copies need fewer.
    if (copiesWent) returnFreeHeapToSystem();
}
} // namespace

TransitionScene::~TransitionScene() {
    if (inScene_) inScene_->release();
    if (outScene_) outScene_->release();
}

bool TransitionScene::initWithDuration(float duration, Scene* inScene) {
    if (!inScene) {
        log("Transition: no incoming scene");
        return false;
    }
    if (!Scene::init()) return false;
    duration_ = duration > 0.0f ? duration : 0.0f;
    inScene_ = inScene;
    inScene_->retain();
    return true;
}

void TransitionScene::setOutScene(Scene* scene) {
    if (scene == outScene_ || scene == this || scene == inScene_) return;
    if (scene) scene->retain();
    if (outScene_) outScene_->release();
    outScene_ = scene;
}

std::string TransitionScene::screenName() const { return inScene_ ? inScene_->screenName() : "Scene"; }

void TransitionScene::onEnter() {
    Scene::onEnter();
    startedAt_ = Director::getInstance()->getTotalTime();
    inVisible_ = false;
    outVisible_ = outScene_ != nullptr;
    if (inScene_ && !inScene_->isRunning()) inScene_->onEnter();
    start();
}

float TransitionScene::secondsToSwap() const {
    if (inVisible_) return 0.0f;
    const double left = startedAt_ + duration_ / 2.0 - Director::getInstance()->getTotalTime();
    return left > 0.0 ? float(left) : 0.0f;
}

float TransitionScene::secondsToEnd() const {
    const double left = startedAt_ + duration_ - Director::getInstance()->getTotalTime();
    return left > 0.0 ? float(left) : 0.0f;
}

int transitionFramesLeft() {
    auto* transition = dynamic_cast<TransitionScene*>(Director::getInstance()->getRunningScene());
    if (!transition) return 0;
    // Rounded: the swap's own frame draws the incoming scene before it could copy anything.
    const float seconds = transition->showsInScene() ? transition->secondsToEnd() : transition->secondsToSwap();
    return std::max(1, int(std::lround(seconds * 60.0f)));
}

void TransitionScene::onExit() {
    Scene::onExit();
    if (outScene_ && outScene_->isRunning() && !stillShown(outScene_)) outScene_->onExit();
    if (inScene_ && inScene_->isRunning() && !stillShown(inScene_)) inScene_->onExit();
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    if (outScene_ && !stillShown(outScene_)) outScene_->cleanup();
    if (inScene_ && !stillShown(inScene_)) inScene_->cleanup();
}

void TransitionScene::visit(const DrawContext& parentContext) {
    if (!visible_) return;
    Rect showing;
    const bool limited = parentContext.renderer && areaShowingScenes(showing);
    if (limited) parentContext.renderer->setVisibleArea(&showing);
    // Before the middle the overlay only closes on the outgoing scene: what of it shows
    // nothing now will not show again.
    const bool leaving = outVisible_ && outScene_ && !inVisible_ && parentContext.renderer && closesOnOutScene();
    if (leaving) parentContext.renderer->setLeaving(true);
    if (outVisible_ && outScene_) outScene_->visit(parentContext);
    if (leaving) parentContext.renderer->setLeaving(false);
    if (inVisible_ && inScene_) inScene_->visit(parentContext);
    // Before the middle the incoming scene is only placed: what lies far outside the
    // window need not be copied for the middle, nor its pixels held.
    if (!inVisible_ && inScene_ && parentContext.renderer && parentContext.renderer->wantsPlacements()) {
        parentContext.renderer->setPlacingOnly(true);
        inScene_->visit(parentContext);
        parentContext.renderer->setPlacingOnly(false);
    }
    if (limited) parentContext.renderer->setVisibleArea(nullptr);
    Scene::visit(parentContext);
}

void TransitionScene::finish() {
    inVisible_ = true;
    outVisible_ = false;
    if (inScene_) Director::getInstance()->replaceScene(inScene_);
}

void TransitionScene::hideOutShowIn() {
    inVisible_ = true;
    outVisible_ = false;
    if (outScene_) dropCopiesOnlyDrawnBy(outScene_);
}

TransitionOverlayZoom* TransitionOverlayZoom::create(float duration, Scene* inScene, const std::string& overlayFile,
                                                     float bigScale) {
    auto* transition = new TransitionOverlayZoom();
    if (!transition->init(duration, inScene, overlayFile, bigScale)) {
        delete transition;
        return nullptr;
    }
    transition->autorelease();
    return transition;
}

bool TransitionOverlayZoom::init(float duration, Scene* inScene, const std::string& overlayFile, float bigScale) {
    if (!initWithDuration(duration, inScene)) return false;
    overlayFile_ = overlayFile;
    bigScale_ = bigScale;
    return true;
}

bool TransitionOverlayZoom::areaShowingScenes(Rect& area) const {
    // Drawn as it is (full colour, blended over the scenes), the overlay's opaque texels
    // hide whatever lies under them.
    if (!overlay_ || !overlay_->isVisible() || overlay_->getOpacity() != 255 || !isVisible() ||
        overlay_->getRotation() != 0.0f || overlay_->isFlippedX() || overlay_->isFlippedY())
        return false;
    const Color3B& colour = overlay_->getColor(); // its blend is the sprite's own, as made above
    if (colour.r != 255 || colour.g != 255 || colour.b != 255) return false;
    Texture* picture = overlay_->getTexture();
    int x = 0, y = 0, w = 0, h = 0;
    if (!picture || !picture->pixelsReady() || picture->decodeFailed() || !picture->seeThroughBounds(x, y, w, h))
        return false;
    const Size size = overlay_->getContentSize();
    if (size.width != float(picture->getWidth()) || size.height != float(picture->getHeight())) return false;
    // The overlay must cover the window; its hole, a texel wider all round for the
    // filtering of a scaled copy, is what shows.
    const Size window = Director::getInstance()->getWinSize();
    const Vec2 low = overlay_->convertToWorldSpace({0, 0}),
               high = overlay_->convertToWorldSpace({size.width, size.height});
    if (low.x > 0 || low.y > 0 || high.x < window.width || high.y < window.height) return false;
    const Vec2 holeLow = overlay_->convertToWorldSpace({float(x) - 1, size.height - float(y + h) - 1});
    const Vec2 holeHigh = overlay_->convertToWorldSpace({float(x + w) + 1, size.height - float(y) + 1});
    area = Rect(holeLow.x, holeLow.y, holeHigh.x - holeLow.x, holeHigh.y - holeLow.y);
    return true;
}

void TransitionOverlayZoom::start() {
    Size win = Director::getInstance()->getWinSize();
    // A missing overlay picture still times the swap: the sprite is empty but its actions run.
    overlay_ = Sprite::create(overlayFile_);
    overlay_->setPosition(win.width / 2, win.height / 2);
    overlay_->setScale(bigScale_);
    addChild(overlay_, 2);
    float half = duration_ / 2.0f;
    overlay_->runAction(Sequence::create(ScaleTo::create(half, 1.0f), CallFunc::create([this] { hideOutShowIn(); }),
                                         ScaleTo::create(half, bigScale_), CallFunc::create([this] {
                                             overlay_->setVisible(false);
                                             finish();
                                         })));
}

} // namespace wf
