// The audio player: looping background music and sound effects.
//
// play returns an id; stop one, stop all; volumes 0..1 per channel. A channel at
// volume 0 still plays (silently): ids and timing are the same as at full volume.
// Every call is traced (sound, sound_stop, sound_stop_all, music, music_stop,
// music_pause, music_resume, volume), whatever the backend.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace wf {

// What actually makes (or records) the sound. Chosen once by the host.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void playMusic(const std::string& path, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void setMusicVolume(float volume) = 0;
    virtual void playEffect(unsigned id, const std::string& path, bool loop) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void setEffectsVolume(float volume) = 0;
    // Called once a frame (the real backend frees finished channels).
    virtual void update() {}
};

// SDL2_mixer playing MP3 and OGG; nullptr (and one log line, "...; playing silently")
// when no sound device opens.
std::unique_ptr<AudioBackend> createMixerAudioBackend();
// Plays nothing (machines without a sound device, --mute).
std::unique_ptr<AudioBackend> createSilentAudioBackend();

// Keeps every call in memory with the game time (tests read it).
class RecordingAudioBackend : public AudioBackend {
public:
    struct Entry {
        double time = 0;
        std::string
            call; // playMusic, stopMusic, pauseMusic, resumeMusic, musicVolume, playEffect, stopEffect, stopAllEffects, effectsVolume
        std::string file;
        unsigned id = 0;
        bool loop = false;
        float volume = 0;
    };
    void playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    void setMusicVolume(float volume) override;
    void playEffect(unsigned id, const std::string& path, bool loop) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;
    std::vector<Entry> entries;
};

class Audio {
public:
    // Installs the backend (the host does it once at start-up); tests may swap it.
    static void setBackend(std::unique_ptr<AudioBackend> backend);
    static AudioBackend* backend();

    static void playBackgroundMusic(const std::string& file, bool loop = true);
    static void stopBackgroundMusic();
    static void pauseBackgroundMusic();
    static void resumeBackgroundMusic();
    static void setBackgroundMusicVolume(float volume);
    static float getBackgroundMusicVolume();

    // Plays an effect by file name; returns its id (never 0). A missing file plays silently.
    static unsigned playEffect(const std::string& file, bool loop = false);
    static void stopEffect(unsigned id);
    static void stopAllEffects();
    static void setEffectsVolume(float volume);
    static float getEffectsVolume();
    // Ids of effects started and not stopped (a finished file counts as playing until stopped).
    static std::vector<unsigned> playingEffects();
    // Back to a fresh state: volumes 1, no ids, id counter at 1 (tests).
    static void reset();
};

} // namespace wf
