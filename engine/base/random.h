// One seedable uniform random source for the whole game, so that a seed and a
// script give the same run every time.
#pragma once

#include <cstdint>

namespace wf {

// Reseeds the global source (hosts call it with --seed; default seed 1).
void seedRandom(uint32_t seed);
// A uniformly distributed unsigned 32-bit number.
uint32_t random32();
// A uniformly distributed float in [0, 1].
float random01();
// A uniformly distributed float in [-1, 1] (particle variances).
float randomMinus1To1();

} // namespace wf
