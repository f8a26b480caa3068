// The real executable under a storm of input: taps, drags, stray downs and
// ups, touches off the screen, back keys, lifecycle flips and garbage host
// callbacks, all through the headless script. The run must end normally, at
// the end of the script, with its screenshot written.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "tests/support/engine_fixture.h"

namespace fs = std::filesystem;

namespace {

// The script, and the frames it runs in all (the dump at its end must show them).
std::string stormScript(uint32_t seed, int commands, long& frames) {
    std::mt19937 random(seed);
    auto uniform = [&](double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); };
    std::ostringstream out;
    out.setf(std::ios::fixed);
    out.precision(1);
    auto toFrames = [](double seconds) { return long(std::llround(seconds * 60.0)); };
    // Numbers go through the same one-decimal text the script carries.
    auto text = [](double v) {
        std::ostringstream t;
        t.setf(std::ios::fixed);
        t.precision(1);
        t << v;
        return t.str();
    };
    out << "wait 2\n";
    frames = 120; // the first wait
    for (int i = 0; i < commands; ++i) {
        double k = uniform(0, 1), x = uniform(-50, 1100), y = uniform(-50, 820);
        if (k < 0.35) {
            out << "tap " << x << " " << y << "\n";
            frames += 1;
        } else if (k < 0.65) {
            std::string seconds = text(uniform(0, 0.4));
            out << "drag " << x << " " << y << " " << uniform(0, 1024) << " " << uniform(0, 768) << " " << seconds
                << "\n";
            frames += toFrames(std::stod(seconds));
        } else if (k < 0.70) out << "back\n";
        else if (k < 0.73) out << "background\nforeground\n";
        else if (k < 0.76) out << "down " << x << " " << y << "\n";
        else if (k < 0.79) out << "up " << x << " " << y << "\n";
        else if (k < 0.80) out << "move " << x << " " << y << "\n";
        else if (k < 0.81) out << "host ScaleMyView not numbers\n";
        else if (k < 0.82) out << "host NoSuchCallback 1\n";
        else {
            std::string seconds = text(uniform(0, 0.5));
            out << "wait " << seconds << "\n";
            frames += toFrames(std::stod(seconds));
        }
    }
    out << "shot storm.png\ndump dump.json\n";
    return out.str();
}

TEST(TouchStormTest, ExecutableSurvivesAStormOfInput) {
#ifndef WF_HOST_BINARY
    GTEST_SKIP() << "the wumblefold executable is not part of this build";
#else
    if (!fs::exists(WF_HOST_BINARY)) GTEST_SKIP() << WF_HOST_BINARY << " was not built";
    fs::path dir = fs::path(wftest::EngineFixture::artefactDir()) / "touch-storm";
    fs::remove_all(dir);
    fs::create_directories(dir);
    long frames = 0;
    std::ofstream(dir / "script.txt") << stormScript(5, 800, frames);
    std::string command = "cd '" + dir.string() +
        "' && '" WF_HOST_BINARY
        "' --headless --lang en --data-dir data --script script.txt --trace trace.jsonl 2>stderr.txt";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    EXPECT_TRUE(fs::exists(dir / "storm.png"));
    // Every line ran: the dump at the end shows every frame of the script.
    std::ifstream in(dir / "dump.json");
    std::string line;
    std::getline(in, line);
    nlohmann::json dump = nlohmann::json::parse(line, nullptr, false);
    ASSERT_FALSE(dump.is_discarded()) << line;
    EXPECT_EQ(dump["frame"].get<long>(), frames);
#endif
}

} // namespace
