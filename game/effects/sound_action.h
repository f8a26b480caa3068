// Plays a sound effect for a fixed time inside an action sequence: the sound
// starts with the action and stops when the action's time has run out or the
// action (or its target's actions) is stopped. A longer sound is cut off.
// A voice takes its time from the list of spoken lines (VoiceLines); other
// sounds are given theirs.
#pragma once

#include <string>

#include "engine/actions/action.h"

class SoundAction : public wf::ActionInterval {
public:
    // Voice `name` for the seconds voices.txt gives it (its fit).
    static SoundAction* create(const std::string& name);
    // Sound `name` for `d` seconds.
    static SoundAction* create(const std::string& name, float d);
    bool init(const std::string& name, float d);
    void startWithTarget(wf::Node* target) override;
    void stop() override;
    void update(float t) override;
    SoundAction* reverse() const override;
    SoundAction* clone() const override;
    const std::string& getFileName() const { return fileName_; }
    unsigned getID() const { return soundId_; }

private:
    std::string fileName_;
    unsigned soundId_ = 0;
};
