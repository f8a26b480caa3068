// The recording backend: every call kept with the director's game time, so
// tests can check what played when.
#include "engine/audio/audio.h"

#include "engine/scene/director.h"

namespace wf {

namespace {
// Appends one entry per call to a list in call order and plays nothing. Each method starts from an
// entry stamped with the director's total time and a call label, then fills in only the fields
// that call has; the rest keep their defaults, such as id 0 and an empty file.
RecordingAudioBackend::Entry stamped(const char* call) {
    RecordingAudioBackend::Entry entry;
    entry.time = Director::getInstance()->getTotalTime();
    entry.call = call;
    return entry;
}
} // namespace

void RecordingAudioBackend::playMusic(const std::string& path, bool loop) {
    Entry e = stamped("playMusic");
    e.file = path;
    e.loop = loop;
    entries.push_back(e);
}

void RecordingAudioBackend::stopMusic() { entries.push_back(stamped("stopMusic")); }
void RecordingAudioBackend::pauseMusic() { entries.push_back(stamped("pauseMusic")); }
void RecordingAudioBackend::resumeMusic() { entries.push_back(stamped("resumeMusic")); }

// The label is "musicVolume", not the method's name, so lookups must use that string.
void RecordingAudioBackend::setMusicVolume(float volume) {
    Entry e = stamped("musicVolume");
    e.volume = volume;
    entries.push_back(e);
}

void RecordingAudioBackend::playEffect(unsigned id, const std::string& path, bool loop) {
    Entry e = stamped("playEffect");
    e.id = id;
    e.file = path;
    e.loop = loop;
    entries.push_back(e);
}

// Recorded even when no effect with this id was ever started.
void RecordingAudioBackend::stopEffect(unsigned id) {
    Entry e = stamped("stopEffect");
    e.id = id;
    entries.push_back(e);
}

void RecordingAudioBackend::stopAllEffects() { entries.push_back(stamped("stopAllEffects")); }

void RecordingAudioBackend::setEffectsVolume(float volume) {
    Entry e = stamped("effectsVolume");
    e.volume = volume;
    entries.push_back(e);
}

} // namespace wf
