// Sound on the phone: the host plays music and effects with its own media
// player, so every call of the game's audio player becomes one call of a static
// method of the host's activity class (the table in the README). Files are
// passed as full paths into the folder where the host unpacked the resources.
// A missing method is skipped, its exception cleared, and logged once.
#pragma once

#include <jni.h>

#include <memory>

#include "engine/audio/audio.h"

std::unique_ptr<wf::AudioBackend> createJniAudioBackend(JavaVM* vm);
