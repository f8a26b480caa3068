// Where the engine is built without SDL2_mixer (the web page, whose host plays
// through the browser's own audio and brings its backend in EngineOptions::makeAudio),
// the mixer backend is never there.
#include "engine/audio/audio.h"
#include "engine/base/log.h"

namespace wf {

std::unique_ptr<AudioBackend> createMixerAudioBackend() {
    log("Audio: built without SDL2_mixer; playing silently");
    return nullptr;
}

} // namespace wf
