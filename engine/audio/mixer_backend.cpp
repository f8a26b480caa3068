// The SDL2_mixer backend: music on the mixer's music stream, effects on its
// channels. Decoded effects are cached by file within a budget (see
// EffectCache), since the game replays the same praise voices and pops many
// times in a room.
#include "engine/audio/audio.h"
#include "engine/audio/effect_cache.h"

#include <map>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/base/log.h"
#include "engine/platform/files.h"

namespace wf {

namespace {

// Plays music on SDL_mixer's single music stream and effects on a fixed set of channels. An effect
// goes from file name to cached chunk to whichever channel the mixer picks, and a map from id to
// channel lets a later stop find it. Entries leave that map when an effect is stopped, when its
// channel is reused, or in the per-frame update. The factory must open the audio device before the
// backend object exists, and the destructor closes it again.
constexpr int kChannels = 32;
// About 45 s of decoded stereo sound: a room's prompts, praise and pops.
constexpr size_t kEffectBudgetBytes = 8u << 20;

class MixerAudioBackend : public AudioBackend {
public:
    // Order matters: playback halts first, then music and chunks are freed while the mixer is
    // still open, and only then are the device and subsystem closed. The cache has no destructor
    // that frees chunks, so it is cleared by hand.
    ~MixerAudioBackend() override {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        if (music_) Mix_FreeMusic(music_);
        chunks_.clear(Mix_FreeChunk);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void playMusic(const std::string& file, bool loop) override {
        // The old track ends before the new file is looked up, so a missing or unreadable file
        // leaves no music playing.
        stopMusic();
        std::string path = Files::fullPathFor(file);
        if (path.empty()) return;
        music_ = Mix_LoadMUS(path.c_str());
        if (!music_) {
            log("Audio: cannot load music %s: %s", file.c_str(), Mix_GetError());
            return;
        }
        // Scales 0..1 to the mixer's integer range and truncates: 0.7 * 128 = 89.6 gives 89.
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
        // Kept so that the next playMusic starts at this volume.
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
            // If id 5 finished on channel 3 and id 9 now gets that channel, a leftover entry would
            // let stopEffect(5) halt id 9.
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
            // Forgets effects that ended by themselves; erase returns the next iterator, so the
            // walk stays valid.
            it = Mix_Playing(it->second) ? std::next(it) : channelOf_.erase(it);
        }
    }

private:
    Mix_Chunk* chunkFor(const std::string& file) {
        Mix_Chunk* chunk = nullptr;
        // A hit may carry a null chunk, meaning an earlier load failed.
        if (chunks_.find(file, chunk)) return chunk;
        std::string path = Files::fullPathFor(file);
        chunk = path.empty() ? nullptr : Mix_LoadWAV(path.c_str());
        if (!chunk && !path.empty()) log("Audio: cannot load %s: %s", file.c_str(), Mix_GetError());
        // A broken file is kept as nothing, so it is not retried every time it is asked for.
        chunks_.add(file, chunk, chunk ? chunk->alen : 0, isPlaying, Mix_FreeChunk);
        return chunk;
    }

    // Tells the cache which chunks it must not evict. Mix_GetChunk can still report the last chunk
    // of a finished channel, so Mix_Playing is checked as well.
    static bool isPlaying(Mix_Chunk* chunk) {
        for (int channel = 0; channel < kChannels; ++channel)
            if (Mix_Playing(channel) && Mix_GetChunk(channel) == chunk) return true;
        return false;
    }

    Mix_Music* music_ = nullptr;
    bool paused_ = false;
    float musicVolume_ = 1.0f, effectsVolume_ = 1.0f;
    EffectCache<Mix_Chunk> chunks_{kEffectBudgetBytes};
    std::map<unsigned, int> channelOf_;
};

} // namespace

std::unique_ptr<AudioBackend> createMixerAudioBackend() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("Audio: no sound device (%s); playing silently", SDL_GetError());
        return nullptr;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    // On failure, undoes the earlier steps in reverse, since no backend object exists to do it.
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log("Audio: cannot open the sound device (%s); playing silently", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // Must match the range isPlaying scans, or a chunk playing on a higher channel could be freed.
    Mix_AllocateChannels(kChannels);
    return std::make_unique<MixerAudioBackend>();
}

} // namespace wf
