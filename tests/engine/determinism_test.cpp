// The real executable, run headless with the same seed and script, twice and
// with pictures decoded by no, one and four worker threads, must write
// byte-identical traces, screenshots and dumps. Skipped when the executable
// was not built.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/platform/files.h"
#include "engine/render/image.h"
#include "tests/support/engine_fixture.h"

namespace fs = std::filesystem;

namespace {

std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

struct HeadlessRun {
    const char* name;
    const char* flags;
    const char* script;
};

const HeadlessRun kRuns[] = {
    {"sample", "--sample",
     "wait 1\n"
     "tap 512 200\n"
     "wait 0.4\n"
     "shot first.png\n"
     "drag 100 100 900 600 0.5\n"
     "wait 0.3\n"
     "shot second.png\n"
     "dump dump.json\n"},
    {"game", "",
     "wait 3\n"
     "tap 512 384\n"
     "wait 1.5\n"
     "shot first.png\n"
     "tap 300 300\n"
     "wait 1\n"
     "shot second.png\n"
     "dump dump.json\n"},
    // Through the round fade to the room map and into the study: screens built while
    // their pictures are still being decoded, and screenshots in the middle of fades.
    // Then back to the title and to the map again, whose pictures the second tap on
    // play queues at once.
    {"map", "",
     "wait 3.6\n"
     "tap 514 263\n"
     "wait 1.8\n"
     "shot first.png\n"
     "wait 5.8\n"
     "tap 812 430\n"
     "wait 1.9\n"
     "shot second.png\n"
     "dump dump.json\n"
     "wait 2\n"
     "back\n"
     "wait 3\n"
     "back\n"
     "wait 3.6\n"
     "tap 514 263\n"
     "wait 1.8\n"
     "shot third.png\n"},
};

class DeterminismTest : public ::testing::TestWithParam<HeadlessRun> {};

TEST_P(DeterminismTest, SameSeedAndScriptGiveIdenticalFiles) {
#ifndef WF_HOST_BINARY
    GTEST_SKIP() << "the wumblefold executable is not part of this build";
#else
    if (!fs::exists(WF_HOST_BINARY)) GTEST_SKIP() << WF_HOST_BINARY << " was not built";
    const HeadlessRun& run = GetParam();
    if (std::string(run.flags).find("--sample") == std::string::npos &&
        !fs::exists(fs::path(WF_TEST_RESOURCE_DIR) / "MultiLanguage.plist"))
        GTEST_SKIP() << "the game's resources are not built in " << WF_TEST_RESOURCE_DIR;
    fs::path base = fs::path(wftest::EngineFixture::artefactDir()) / (std::string("determinism-") + run.name);
    fs::remove_all(base);
    const std::pair<const char*, const char*> sides[] = {{"a", ""},
                                                         {"b", ""},
                                                         {"none", " --decode-workers 0"},
                                                         {"one", " --decode-workers 1"},
                                                         {"four", " --decode-workers 4"}};
    for (auto [side, workers] : sides) {
        fs::path dir = base / side;
        fs::create_directories(dir / "data");
        std::ofstream(dir / "script.txt") << run.script;
        std::string command = "cd '" + dir.string() + "' && '" WF_HOST_BINARY "' --headless --seed 7 --lang en " +
            run.flags + workers + " --data-dir data --script script.txt --trace trace.jsonl 2>stderr.txt";
        ASSERT_EQ(std::system(command.c_str()), 0) << command << "\n" << slurp(dir / "stderr.txt");
    }
    for (const char* file : {"trace.jsonl", "first.png", "second.png", "third.png", "dump.json"}) {
        SCOPED_TRACE(file);
        const std::string a = slurp(base / "a" / file);
        if (std::string(file) == "third.png" && std::string(run.name) != "map") continue;
        EXPECT_FALSE(a.empty());
        for (auto [side, workers] : sides)
            EXPECT_TRUE(a == slurp(base / side / file)) << "run " << side << " differs from the first in " << file;
    }
    // The screenshots show something, not a black window.
    auto bytes = wf::Files::readBytes((base / "a" / "second.png").string());
    ASSERT_TRUE(bytes);
    wf::Image shot = wf::Image::decode(*bytes);
    ASSERT_EQ(shot.width, 1024);
    ASSERT_EQ(shot.height, 768);
    int lit = 0;
    for (size_t i = 0; i < shot.pixels.size(); i += 4)
        lit += (shot.pixels[i] | shot.pixels[i + 1] | shot.pixels[i + 2]) > 32;
    EXPECT_GT(lit, 1024 * 768 / 2);
#endif
}

INSTANTIATE_TEST_SUITE_P(Runs, DeterminismTest, ::testing::ValuesIn(kRuns),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
