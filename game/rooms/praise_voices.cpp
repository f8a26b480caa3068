// The praise and hint voices. Each cuts off whatever effect still sounds (the
// task's prompt, an earlier voice) so that voices never talk over each other;
// only every second right move is praised, so praise stays special.
#include "game/rooms/praise_voices.h"

#include "engine/audio/audio.h"
#include "engine/base/random.h"
#include "game/rooms/room_frame.h"

const std::array<const char*, kPraiseVoiceCount>& praiseVoices() {
    static const std::array<const char*, kPraiseVoiceCount> voices = {
        "EXCELLENT.mp3",   "FABULOUS.mp3", "GOOD JOB.mp3",  "GREAT JOB.mp3",  "LOVELY.mp3", "PERFECT.mp3",
        "QUICK.mp3",       "ROCKING.mp3",  "SO CLEVER.mp3", "SUPER COOL.mp3", "SUPERB.mp3", "THAT'S GREAT.mp3",
        "THAT'S NICE.mp3", "TOO GOOD.mp3", "VERY GOOD.mp3", "WELL DONE.mp3",  "WOW.mp3",
    };
    return voices;
}

const std::array<const char*, kHintVoiceCount>& hintVoices() {
    static const std::array<const char*, kHintVoiceCount> voices = {
        "A AW.mp3", "GIVE A TRY.mp3", "LOOK CAREFULLY.mp3", "NOT THERE.mp3", "TRY AGAIN.mp3", "YOU CAN DO IT.mp3",
    };
    return voices;
}

bool isPraiseVoice(const std::string& file) {
    for (const char* v : praiseVoices())
        if (file == v) return true;
    return false;
}

bool isHintVoice(const std::string& file) {
    for (const char* v : hintVoices())
        if (file == v) return true;
    return false;
}

void RoomFrame::appreciation_Vocal() {
    praiseCount += 1;
    if (praiseCount % 2 == 0) return;
    cancelOpeningPrompts();
    wf::Audio::stopAllEffects();
    wf::Audio::playEffect(praiseVoices()[wf::random32() % kPraiseVoiceCount]);
}

void RoomFrame::wrong_Appreciation_Vocal() {
    cancelOpeningPrompts();
    wf::Audio::stopAllEffects();
    wf::Audio::playEffect(hintVoices()[wf::random32() % kHintVoiceCount]);
}
