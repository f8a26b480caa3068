// Frame animations from image files: the target sprite shows each picture in
// turn, `delayPerUnit` seconds each.
#pragma once

#include <string>
#include <vector>

#include "engine/actions/action.h"

namespace wf {

class Texture;

class Animation : public Ref {
public:
    // restoreOriginalFrame: when the animation ends the sprite gets back the
    // picture it had when the animation started.
    static Animation* create(const std::vector<std::string>& files, float delayPerUnit,
                             bool restoreOriginalFrame = false);
    ~Animation() override;
    bool init(const std::vector<std::string>& files, float delayPerUnit, bool restoreOriginalFrame);
    float getDuration() const;
    const std::vector<std::string>& getFiles() const { return files_; }
    bool getRestoreOriginalFrame() const { return restore_; }

private:
    std::vector<std::string> files_;
    float delayPerUnit_ = 0.1f;
    bool restore_ = false;
};

class Animate : public ActionInterval {
public:
    // nullptr when `animation` is null.
    static Animate* create(Animation* animation);
    ~Animate() override;
    bool init(Animation* animation);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Animate* clone() const override;

private:
    Animation* animation_ = nullptr;
    int currentFrame_ = -1;
    std::string originalFile_;
};

} // namespace wf
