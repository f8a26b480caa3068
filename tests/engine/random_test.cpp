// The random source: the standard's fixed sequence (so a seed means the same
// run on every platform), reseeding, and the ranges of the float helpers.
#include "engine/base/random.h"

#include <gtest/gtest.h>

namespace {

TEST(RandomTest, SeedGivesTheSameSequenceEverywhere) {
    // The C++ standard fixes the 10000th number of the twister seeded with 5489.
    wf::seedRandom(5489u);
    uint32_t value = 0;
    for (int i = 0; i < 10000; ++i) value = wf::random32();
    EXPECT_EQ(value, 4123659995u);

    wf::seedRandom(7);
    uint32_t a = wf::random32(), b = wf::random32();
    wf::seedRandom(7);
    EXPECT_EQ(wf::random32(), a);
    EXPECT_EQ(wf::random32(), b);
    wf::seedRandom(8);
    EXPECT_NE(wf::random32(), a);
}

TEST(RandomTest, FloatHelpersStayInTheirRanges) {
    wf::seedRandom(1);
    float low = 2, high = -2, signedLow = 2, signedHigh = -2;
    for (int i = 0; i < 100000; ++i) {
        float f = wf::random01(), s = wf::randomMinus1To1();
        low = std::min(low, f);
        high = std::max(high, f);
        signedLow = std::min(signedLow, s);
        signedHigh = std::max(signedHigh, s);
    }
    EXPECT_GE(low, 0.0f);
    EXPECT_LE(high, 1.0f);
    EXPECT_LT(low, 0.001f);
    EXPECT_GT(high, 0.999f);
    EXPECT_GE(signedLow, -1.0f);
    EXPECT_LE(signedHigh, 1.0f);
    EXPECT_LT(signedLow, -0.99f);
    EXPECT_GT(signedHigh, 0.99f);
    wf::seedRandom(1);
}

} // namespace
