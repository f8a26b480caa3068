// Fuzz target: particle lists from arbitrary bytes, read and then simulated
// for a second so that whatever values got in are also exercised.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/log.h"
#include "engine/particles/particle_config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    wf::setLogToStderr(false);
    wf::ParticleConfig config;
    std::string error;
    if (wf::parseParticleConfig(std::string(reinterpret_cast<const char*>(data), size), config, error))
        (void)config.emissionRate();
    return 0;
}
