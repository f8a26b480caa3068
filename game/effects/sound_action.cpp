// A sound that lasts exactly as long as its step of an animation.

#include "game/effects/sound_action.h"

#include "engine/audio/audio.h"
#include "game/effects/voice_lines.h"

SoundAction* SoundAction::create(const std::string& name) { return create(name, VoiceLines::shipped().fitOf(name)); }

SoundAction* SoundAction::create(const std::string& name, float d) {
    return wf::createAutoreleased<SoundAction>(name, d);
}

bool SoundAction::init(const std::string& name, float d) {
    if (!initWithDuration(d)) return false;
    fileName_ = name;
    soundId_ = 0;
    return true;
}

void SoundAction::startWithTarget(wf::Node* target) {
    wf::ActionInterval::startWithTarget(target);
    soundId_ = wf::Audio::playEffect(fileName_, false);
}

void SoundAction::stop() {
    // The engine stops an action once when it ends and may stop it again when the
    // node's actions are cleared; the sound is stopped only the first time.
    if (getTarget() && soundId_ != 0) wf::Audio::stopEffect(soundId_);
    wf::ActionInterval::stop();
}

void SoundAction::update(float) {}

SoundAction* SoundAction::reverse() const { return create(fileName_, getDuration()); }

SoundAction* SoundAction::clone() const { return create(fileName_, getDuration()); }
