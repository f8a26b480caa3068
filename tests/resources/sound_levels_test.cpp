// What a child hears: a voice or sound that the game plays as a timed sound
// action ends before the game stops it (or a word is cut off), every voice and
// effect is equally loud at its peak, and the looping tunes and the vacuum
// cleaner come round without a click.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/resources/decoded_sound.h"
#include "tests/resources/named_resources.h"

namespace {

namespace fs = std::filesystem;

std::string path(const std::string& name) { return (fs::path(WF_TEST_RESOURCE_DIR) / name).string(); }

// Every sound the game plays as a timed sound action, with the seconds it gets.
struct Timed {
    const char* file;
    double seconds;
};
const Timed kTimedSounds[] = {
    {"Wumblefold.mp3", 2.76},
    {"ENTRY SOUND.mp3", 1.77},
    {"YOU NEED TO ARRANGE THE BOOKS PROPERLY.mp3", 2.5},
    {"THROW THE GARBAGE IN THE DUST BIN.mp3", 2.5},
    {"ARRANGE THE FRAMES IN THE APPROPREATE PLACES.mp3", 3.15},
    {"ARRANGE THE STATIONARY IN THE PROPER PLACE.mp3", 3.15},
    {"Drawer open.mp3", 1.0},
    {"YOU HAVE TO ARRANGE THE SHOE IN THE SHOE RACK.mp3", 3.0},
    {"IT'S TIME TO ARRANGE THE CASSETTESIN THE SHELF.mp3", 3.0},
    {"IT'S TIME TO CLEAN THE GLASS.mp3", 2.0},
    {"SPRINKLE THE SPRAY .mp3", 1.85},
    {"TIME TO CLEAN IT .mp3", 1.4},
    {"sponge.mp3", 0.8},
    {"TIME TO PUT THE TOYS IN THE BOX.mp3", 2.35},
    {"THE FLOOR IS VERY DIRTY IT'S TIME TO CLEAN IT.mp3", 3.0},
    {"YOU NEED TO CLEAN THE MIRROR.mp3", 1.98},
    {"SPRINKLE SOME SPRAY .mp3", 1.88},
    {"USE THE SPONGUE .mp3", 1.59},
    {"ARRANGE AND HANG THE CLOTHES PROPERLY.mp3", 2.68},
    {"YOU NEED TO ARRANGE THE CLEAN THE ROOM.mp3", 2.76},
    {"PUT ALL THE CLOTHES IN THE BIN .mp3", 2.06},
};

TEST(TimedSounds, EachEndsBeforeTheGameStopsIt) {
    for (const Timed& timed : kTimedSounds) {
        SCOPED_TRACE(timed.file);
        auto sound = wfres::decodeMp3(path(timed.file));
        ASSERT_TRUE(sound) << "missing or undecodable";
        EXPECT_LE(sound->seconds(), timed.seconds);
        EXPECT_GT(sound->seconds(), 0.2);
    }
}

// The background tunes are mixed softer on purpose; everything else is one level.
bool isMusic(const std::string& name) { return name == "MAIN SCREEN.mp3" || name == "LEVEL SCREEN.mp3"; }

TEST(SoundLevels, EveryVoiceAndEffectPeaksBetweenMinus3AndMinusHalfDb) {
    int checked = 0;
    for (const auto& entry : fs::directory_iterator(WF_TEST_RESOURCE_DIR)) {
        const std::string name = entry.path().filename().string();
        if (!wfres::endsWith(name, ".mp3") || isMusic(name)) continue;
        SCOPED_TRACE(name);
        auto sound = wfres::decodeMp3(entry.path().string());
        ASSERT_TRUE(sound) << "undecodable";
        EXPECT_GE(sound->peakDb(), -3.0);
        EXPECT_LE(sound->peakDb(), -0.5);
        ++checked;
    }
    EXPECT_GE(checked, 70) << "the voices and effects have not been built";
}

// Level in dBFS of `count` samples from `from`.
double rmsDb(const std::vector<float>& x, size_t from, size_t count) {
    double sum = 0;
    for (size_t i = from; i < from + count; ++i) sum += double(x[i]) * x[i];
    const double rms = std::sqrt(sum / double(count));
    return rms > 0 ? 20.0 * std::log10(rms) : -200.0;
}

double largestStep(const std::vector<float>& x, size_t from, size_t count) {
    double step = 0;
    for (size_t i = from + 1; i < from + count; ++i) step = std::max(step, double(std::fabs(x[i] - x[i - 1])));
    return step;
}

struct Loop {
    const char* file;
    double minSeconds;
    bool sameLevelAtBothEnds; // not for noise, whose level wanders from one millisecond to the next
};
const Loop kLoops[] = {
    {"MAIN SCREEN.mp3", 30.0, true},
    {"LEVEL SCREEN.mp3", 30.0, true},
    {"vaccume cleaner.mp3", 1.0, false},
};

TEST(Loops, ComeRoundWithoutAClick) {
    for (const Loop& loop : kLoops) {
        SCOPED_TRACE(loop.file);
        auto sound = wfres::decodeMp3(path(loop.file));
        ASSERT_TRUE(sound) << "missing or undecodable";
        EXPECT_GE(sound->seconds(), loop.minSeconds);
        for (int c = 0; c < sound->channels; ++c) {
            SCOPED_TRACE("channel " + std::to_string(c));
            const std::vector<float> x = sound->channel(c);
            const size_t ms = size_t(sound->rate / 1000);
            ASSERT_GT(x.size(), 4 * ms);
            // The step from the last sample back to the first is no larger than the
            // steps the waveform takes on either side of the seam: no jump, no click.
            const double seamStep = std::fabs(x.front() - x.back());
            const double nearby = std::max(largestStep(x, 0, ms), largestStep(x, x.size() - ms, ms));
            EXPECT_LE(seamStep, 1.5 * nearby + 2.0 / 32768.0) << "seam step " << seamStep << ", nearby " << nearby;
            if (loop.sameLevelAtBothEnds) {
                const double first = rmsDb(x, 0, ms), last = rmsDb(x, x.size() - ms, ms);
                if (first > -50.0 || last > -50.0) {
                    EXPECT_NEAR(first, last, 6.0) << "first ms " << first << " dBFS, last ms " << last << " dBFS";
                }
            }
        }
    }
}

} // namespace
