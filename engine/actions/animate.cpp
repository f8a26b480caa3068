// Frame animations: the target sprite shows each picture of the animation in
// turn, each for delayPerUnit seconds, through the texture cache. A frame
// whose file is missing leaves the picture before it (and a log line).
#include "engine/actions/animate.h"

#include <algorithm>

#include "engine/scene/sprite.h"

namespace wf {

Animation* Animation::create(const std::vector<std::string>& files, float delayPerUnit, bool restoreOriginalFrame) {
    auto* animation = new Animation();
    animation->init(files, delayPerUnit, restoreOriginalFrame);
    animation->autorelease();
    return animation;
}

Animation::~Animation() = default;

bool Animation::init(const std::vector<std::string>& files, float delayPerUnit, bool restoreOriginalFrame) {
    files_ = files;
    // A negative delay becomes 0; the duration is then 0 too, and the first step goes straight to
    // the last picture.
    delayPerUnit_ = delayPerUnit > 0.0f ? delayPerUnit : 0.0f;
    restore_ = restoreOriginalFrame;
    return true;
}

float Animation::getDuration() const { return delayPerUnit_ * float(files_.size()); }

Animate* Animate::create(Animation* animation) {
    if (!animation) return nullptr;
    auto* animate = new Animate();
    animate->init(animation);
    animate->autorelease();
    return animate;
}

Animate::~Animate() {
    if (animation_) animation_->release();
}

// Needs a non-null animation, which create() checks. The retain is paired with the release in the
// destructor.
bool Animate::init(Animation* animation) {
    animation_ = animation;
    animation_->retain();
    initWithDuration(animation->getDuration());
    return true;
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // -1 matches no picture, so the first update sets one even when the action is run again.
    currentFrame_ = -1;
    auto* sprite = dynamic_cast<Sprite*>(target);
    originalFile_ = sprite ? sprite->getFileName() : std::string();
}

// Also runs when the action is stopped early. The picture goes back before the base stop(), which
// clears target_.
void Animate::stop() {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    if (sprite && animation_->getRestoreOriginalFrame() && !originalFile_.empty()) sprite->setTexture(originalFile_);
    ActionInterval::stop();
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    const auto& files = animation_->getFiles();
    if (!sprite || files.empty()) return;
    int count = int(files.size());
    // With 4 files, t = 0.5 gives index 2; t = 1 would give 4, past the end, so the last index, 3,
    // is used.
    int frame = t >= 1.0f ? count - 1 : std::clamp(int(t * float(count)), 0, count - 1);
    // Several updates can fall on one picture; the texture is set only when the index changes.
    if (frame == currentFrame_) return;
    currentFrame_ = frame;
    sprite->setTexture(files[size_t(frame)]);
}

// The copy shares this Animation and retains it, but keeps its own frame and original picture.
Animate* Animate::clone() const { return Animate::create(animation_); }

} // namespace wf
