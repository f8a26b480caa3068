// The one random source of the game: a Mersenne twister, whose sequence for a
// given seed is fixed by the C++ standard, so runs repeat on every platform.
#include "engine/base/random.h"

#include <random>

namespace wf {

namespace {
std::mt19937& source() {
    static std::mt19937 generator(1u);
    return generator;
}
} // namespace

void seedRandom(uint32_t seed) { source().seed(seed); }

uint32_t random32() { return uint32_t(source()()); }

float random01() {
    // Through double so that 2^32 - 1 maps to exactly 1 and nothing passes it.
    return float(double(random32()) / 4294967295.0);
}

float randomMinus1To1() { return random01() * 2.0f - 1.0f; }

} // namespace wf
