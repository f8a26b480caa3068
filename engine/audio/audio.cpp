// The audio front end: ids, volumes and the trace live here, the same for
// every backend, so that a muted or headless run traces exactly what a run
// with a sound device would.
#include "engine/audio/audio.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/base/trace.h"
#include "engine/platform/files.h"

namespace wf {

namespace {

// Holds the one set of audio state that the static Audio calls share, and passes requests on to a
// replaceable backend. A play, stop, pause, resume or volume call first writes its trace event,
// and reaches the backend last, if there is one. Volumes and effect ids are kept here, so they
// work without a backend and outlive a change of backend.
struct AudioState {
    std::unique_ptr<AudioBackend> backend;
    float musicVolume = 1.0f;
    float effectsVolume = 1.0f;
    unsigned nextId = 1;
    std::vector<unsigned> playing;
};

AudioState& state() {
    // Created on first use, so calls made during static initialization elsewhere find it ready.
    static AudioState s;
    return s;
}

float clampVolume(float volume) {
    // Written as a negated test because every comparison with NaN is false; volume <= 0.0f would
    // let NaN through.
    if (!(volume > 0.0f)) return 0.0f; // NaN too
    return std::min(volume, 1.0f);
}

// Volumes in the trace with three decimals, so 0.3f reads 0.3 and not 0.30000001.
double traced(float volume) { return std::round(double(volume) * 1000.0) / 1000.0; }

// Only logs: the caller still records the sound and passes it to the backend.
void warnIfMissing(const std::string& file) {
    if (!Files::exists(file)) log("Audio: missing sound file %s", file.c_str());
}

} // namespace

void Audio::setBackend(std::unique_ptr<AudioBackend> backend) {
    state().backend = std::move(backend);
    // A new backend knows nothing of volumes set earlier, so it is given them at once. Passing
    // null removes the backend, and later calls just keep the state and the trace.
    if (state().backend) {
        state().backend->setMusicVolume(state().musicVolume);
        state().backend->setEffectsVolume(state().effectsVolume);
    }
}

AudioBackend* Audio::backend() { return state().backend.get(); }

void Audio::playBackgroundMusic(const std::string& file, bool loop) {
    Trace::eventOrdered("music", {{"file", file}, {"loop", loop}});
    warnIfMissing(file);
    if (auto* b = backend()) b->playMusic(file, loop);
}

void Audio::stopBackgroundMusic() {
    Trace::event("music_stop");
    if (auto* b = backend()) b->stopMusic();
}

void Audio::pauseBackgroundMusic() {
    Trace::event("music_pause");
    if (auto* b = backend()) b->pauseMusic();
}

void Audio::resumeBackgroundMusic() {
    Trace::event("music_resume");
    if (auto* b = backend()) b->resumeMusic();
}

void Audio::setBackgroundMusicVolume(float volume) {
    state().musicVolume = clampVolume(volume);
    // The clamped value is traced, so a request for 1.5 shows up as 1.
    Trace::eventOrdered("volume", {{"channel", "music"}, {"value", traced(state().musicVolume)}});
    if (auto* b = backend()) b->setMusicVolume(state().musicVolume);
}

float Audio::getBackgroundMusicVolume() { return state().musicVolume; }

unsigned Audio::playEffect(const std::string& file, bool loop) {
    unsigned id = state().nextId++;
    if (state().nextId == 0) state().nextId = 1; // never hand out 0, even after 4 billion sounds
    Trace::eventOrdered("sound", {{"file", file}, {"id", id}, {"loop", loop}});
    warnIfMissing(file);
    // Recorded before the backend is called and whether or not one exists. An id leaves the list
    // through stopEffect(), stopAllEffects() or reset(); nothing here removes it when a sound ends
    // by itself.
    state().playing.push_back(id);
    if (auto* b = backend()) b->playEffect(id, file, loop);
    return id;
}

void Audio::stopEffect(unsigned id) {
    Trace::eventOrdered("sound_stop", {{"id", id}});
    auto& playing = state().playing;
    // An unknown or already stopped id removes nothing, yet the call is still traced and passed
    // on.
    playing.erase(std::remove(playing.begin(), playing.end(), id), playing.end());
    if (auto* b = backend()) b->stopEffect(id);
}

void Audio::stopAllEffects() {
    Trace::event("sound_stop_all");
    state().playing.clear();
    if (auto* b = backend()) b->stopAllEffects();
}

void Audio::setEffectsVolume(float volume) {
    state().effectsVolume = clampVolume(volume);
    Trace::eventOrdered("volume", {{"channel", "effects"}, {"value", traced(state().effectsVolume)}});
    if (auto* b = backend()) b->setEffectsVolume(state().effectsVolume);
}

float Audio::getEffectsVolume() { return state().effectsVolume; }

// Returns a copy, so the caller may stop effects while looping over it.
std::vector<unsigned> Audio::playingEffects() { return state().playing; }

void Audio::reset() {
    AudioState& s = state();
    s.musicVolume = 1.0f;
    s.effectsVolume = 1.0f;
    // Ids start again at 1, so ids from before the reset will be handed out a second time and must
    // not be kept.
    s.nextId = 1;
    s.playing.clear();
}

} // namespace wf
