// The decoded-effects budget: what was heard longest ago goes first, a playing
// effect and the one just loaded never do, and a file that failed stays known.
#include "engine/audio/effect_cache.h"

#include <algorithm>
#include <set>
#include <vector>

#include <gtest/gtest.h>

namespace {

struct FakeChunk {
    int n;
};

struct Step {
    const char* what;
    std::vector<int> heard; // effects asked for, in order (loaded when not kept)
    std::set<int> playing;  // chunks still playing when the last one loads
    std::vector<int> freed; // chunks the budget freed, in order
};

TEST(EffectCacheTest, TheBudgetFreesTheLongestUnheardEffectThatIsNotPlaying) {
    const Step steps[] = {
        {"within the budget nothing goes", {1, 2, 3}, {}, {}},
        {"the oldest goes for a fourth", {1, 2, 3, 4}, {}, {1}},
        {"hearing it again keeps it", {1, 2, 3, 1, 4}, {}, {2}},
        {"a playing effect is passed over", {1, 2, 3, 4}, {1}, {2}},
        {"all playing: over the budget for now", {1, 2, 3, 4}, {1, 2, 3}, {}},
        {"two go for a big one", {1, 2, 3, 9}, {}, {1, 2}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        std::vector<FakeChunk> chunks(10);
        for (int i = 0; i < 10; ++i) chunks[i].n = i;
        // 100 bytes a chunk, chunk 9 200; room for three small ones.
        wf::EffectCache<FakeChunk> cache(300);
        std::vector<int> freed;
        auto inUse = [&](FakeChunk* c) { return step.playing.count(c->n) > 0; };
        auto release = [&](FakeChunk* c) { freed.push_back(c->n); };
        for (int n : step.heard) {
            FakeChunk* found = nullptr;
            if (cache.find(std::to_string(n), found)) {
                EXPECT_EQ(found, &chunks[n]);
                continue;
            }
            cache.add(std::to_string(n), &chunks[n], n == 9 ? 200 : 100, inUse, release);
        }
        EXPECT_EQ(freed, step.freed);
        FakeChunk* last = nullptr;
        EXPECT_TRUE(cache.find(std::to_string(step.heard.back()), last)) << "the effect just loaded stays";
        cache.clear(release);
        EXPECT_EQ(cache.bytes(), 0u);
        EXPECT_EQ(freed.size(), std::set<int>(freed.begin(), freed.end()).size()) << "nothing freed twice";
    }
}

TEST(EffectCacheTest, AFileThatFailedIsKeptAsNothingAndCostsNothing) {
    wf::EffectCache<FakeChunk> cache(100);
    FakeChunk one{1};
    int released = 0;
    auto never = [](FakeChunk*) { return false; };
    auto release = [&](FakeChunk*) { ++released; };
    cache.add("broken.mp3", nullptr, 0, never, release);
    cache.add("one.mp3", &one, 100, never, release);
    FakeChunk* found = &one;
    ASSERT_TRUE(cache.find("broken.mp3", found));
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(cache.bytes(), 100u);
    cache.clear(release);
    EXPECT_EQ(released, 1);
}

} // namespace
