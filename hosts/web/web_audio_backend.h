// Sound on the web page: every call of the game's audio player becomes one call
// of the page's Web Audio player (web_audio.js, `Module.wfAudio`), with the
// file's full path in the page's file system. The page decodes each file once
// and plays it through the music's or the effects' gain, so the game's volumes
// and switches hold as on the desktop.
#pragma once

#include <memory>

#include "engine/audio/audio.h"

std::unique_ptr<wf::AudioBackend> createWebAudioBackend();
