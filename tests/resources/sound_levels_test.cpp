// What a child hears: a voice or sound that the game plays as a timed sound
// action ends before the game stops it (or a word is cut off), every voice and
// effect is equally loud at its peak, and the looping tunes and the vacuum
// cleaner come round without a click.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/resources/decoded_sound.h"
#include "tests/resources/named_resources.h"

namespace {

namespace fs = std::filesystem;

std::string path(const std::string& name) { return (fs::path(WF_TEST_RESOURCE_DIR) / name).string(); }

// Every sound the game plays as a timed sound action, with the seconds it gets: the voices
// from their list (resources/voices/voices.txt, whose last field is those seconds, 0 for a
// line played to its end), and the three timed effects.
struct Timed {
    std::string file;
    double seconds;
};

std::string trimmed(const std::string& text) {
    const size_t begin = text.find_first_not_of(" \t\r");
    if (begin == std::string::npos) return "";
    return text.substr(begin, text.find_last_not_of(" \t\r") - begin + 1);
}

std::vector<Timed> timedSounds() {
    std::vector<Timed> timed = {{"ENTRY SOUND.mp3", 1.77}, {"Drawer open.mp3", 1.0}, {"sponge.mp3", 0.8}};
    std::ifstream in(std::string(WF_SOURCE_DIR) + "/resources/voices/voices.txt");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> fields;
        std::stringstream split(line);
        for (std::string field; std::getline(split, field, '|');) fields.push_back(trimmed(field));
        if (fields.size() == 6 && std::stod(fields[5]) > 0) timed.push_back({fields[0], std::stod(fields[5])});
    }
    return timed;
}

TEST(TimedSounds, EachEndsBeforeTheGameStopsIt) {
    const std::vector<Timed> sounds = timedSounds();
    EXPECT_GE(sounds.size(), 20u) << "the voice list was not read";
    for (const Timed& timed : sounds) {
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
