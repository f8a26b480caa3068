#include "hosts/web/web_audio_backend.h"

#include <emscripten.h>

#include "engine/platform/files.h"

namespace {

// Each forwards to the page's player when it is there; a page without one plays nothing.
EM_JS(void, wf_audio_call, (const char* method, const char* path, double number, int flag), {
    var player = Module.wfAudio;
    if (!player || typeof player[UTF8ToString(method)] != 'function') return;
    player[UTF8ToString(method)](path ? UTF8ToString(path) : "", number, !!flag);
});

void call(const char* method, const std::string& path = "", double number = 0, bool flag = false) {
    wf_audio_call(method, path.c_str(), number, flag ? 1 : 0);
}

class WebAudioBackend : public wf::AudioBackend {
public:
    // A file that is not among the resources plays nothing (the player logs nothing for "").
    void playMusic(const std::string& file, bool loop) override { call("playMusic", wf::Files::fullPathFor(file), 0, loop); }
    void stopMusic() override { call("stopMusic"); }
    void pauseMusic() override { call("pauseMusic"); }
    void resumeMusic() override { call("resumeMusic"); }
    void setMusicVolume(float volume) override { call("setMusicVolume", "", volume); }
    void playEffect(unsigned id, const std::string& file, bool loop) override {
        call("playEffect", wf::Files::fullPathFor(file), id, loop);
    }
    void stopEffect(unsigned id) override { call("stopEffect", "", id); }
    void stopAllEffects() override { call("stopAllEffects"); }
    void setEffectsVolume(float volume) override { call("setEffectsVolume", "", volume); }
};

} // namespace

std::unique_ptr<wf::AudioBackend> createWebAudioBackend() { return std::make_unique<WebAudioBackend>(); }
