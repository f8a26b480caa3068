// Fuzz target: the list of spoken lines and their seconds (voices.txt), read
// from arbitrary bytes; every name the list holds and one it does not are
// asked for their seconds, which must come back as a usable length.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/base/log.h"
#include "game/effects/voice_lines.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    wf::setLogToStderr(false);
    const std::string text(reinterpret_cast<const char*>(data), size);
    VoiceLines lines = VoiceLines::fromText(text, "fuzz");
    // The first field of each line, as the game would ask for it, and a voice no list has.
    size_t start = 0;
    for (int asked = 0; start <= text.size() && asked < 64; ++asked) {
        const size_t end = text.find('\n', start);
        const std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        const std::string name = line.substr(0, line.find('|'));
        for (const std::string& file : {name, std::string("no such voice.mp3")}) {
            const float seconds = lines.fitOf(file);
            if (!std::isfinite(seconds) || seconds <= 0.0f || seconds > 60.0f) std::abort();
        }
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return 0;
}
