// The SDL2_mixer backend: music on the mixer's music stream, effects on its
// channels. Decoded effects are cached by file, since the game replays the
// same praise voices and pops many times in a room.
#include "engine/audio/audio.h"

#include <map>
#include <unordered_map>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/base/log.h"
#include "engine/platform/files.h"

namespace wf {

namespace {

constexpr int kChannels = 32;

class MixerAudioBackend : public AudioBackend {
public:
    ~MixerAudioBackend() override {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        if (music_) Mix_FreeMusic(music_);
        for (auto& [path, chunk] : chunks_) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void playMusic(const std::string& file, bool loop) override {
        stopMusic();
        std::string path = Files::fullPathFor(file);
        if (path.empty()) return;
        music_ = Mix_LoadMUS(path.c_str());
        if (!music_) {
            log("Audio: cannot load music %s: %s", file.c_str(), Mix_GetError());
            return;
        }
        Mix_VolumeMusic(int(musicVolume_ * MIX_MAX_VOLUME));
        if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0) log("Audio: cannot play %s: %s", file.c_str(), Mix_GetError());
        paused_ = false;
    }

    void stopMusic() override {
        Mix_HaltMusic();
        if (music_) Mix_FreeMusic(music_);
        music_ = nullptr;
    }

    void pauseMusic() override {
        Mix_PauseMusic();
        paused_ = true;
    }

    void resumeMusic() override {
        Mix_ResumeMusic();
        paused_ = false;
    }

    void setMusicVolume(float volume) override {
        musicVolume_ = volume;
        Mix_VolumeMusic(int(volume * MIX_MAX_VOLUME));
    }

    void playEffect(unsigned id, const std::string& file, bool loop) override {
        Mix_Chunk* chunk = chunkFor(file);
        if (!chunk) return;
        int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel < 0) {
            log("Audio: no free channel for %s", file.c_str());
            return;
        }
        Mix_Volume(channel, int(effectsVolume_ * MIX_MAX_VOLUME));
        // A reused channel no longer plays its earlier id.
        for (auto it = channelOf_.begin(); it != channelOf_.end();) {
            it = it->second == channel ? channelOf_.erase(it) : std::next(it);
        }
        channelOf_[id] = channel;
    }

    void stopEffect(unsigned id) override {
        auto it = channelOf_.find(id);
        if (it == channelOf_.end()) return;
        Mix_HaltChannel(it->second);
        channelOf_.erase(it);
    }

    void stopAllEffects() override {
        Mix_HaltChannel(-1);
        channelOf_.clear();
    }

    void setEffectsVolume(float volume) override {
        effectsVolume_ = volume;
        Mix_Volume(-1, int(volume * MIX_MAX_VOLUME));
    }

    void update() override {
        for (auto it = channelOf_.begin(); it != channelOf_.end();) {
            it = Mix_Playing(it->second) ? std::next(it) : channelOf_.erase(it);
        }
    }

private:
    Mix_Chunk* chunkFor(const std::string& file) {
        auto it = chunks_.find(file);
        if (it != chunks_.end()) return it->second;
        std::string path = Files::fullPathFor(file);
        Mix_Chunk* chunk = path.empty() ? nullptr : Mix_LoadWAV(path.c_str());
        if (!chunk && !path.empty()) log("Audio: cannot load %s: %s", file.c_str(), Mix_GetError());
        chunks_[file] = chunk; // a broken file is not retried every time it is asked for
        return chunk;
    }

    Mix_Music* music_ = nullptr;
    bool paused_ = false;
    float musicVolume_ = 1.0f, effectsVolume_ = 1.0f;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    std::map<unsigned, int> channelOf_;
};

} // namespace

std::unique_ptr<AudioBackend> createMixerAudioBackend() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("Audio: no sound device (%s); playing silently", SDL_GetError());
        return nullptr;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log("Audio: cannot open the sound device (%s); playing silently", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    return std::make_unique<MixerAudioBackend>();
}

} // namespace wf
