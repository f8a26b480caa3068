// The executable's named paths: a script, a resource folder or a data folder
// that cannot serve is a bad flag (exit 2, one line saying which), never a run
// that quietly does nothing.
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/runtime/command_line.h"

namespace fs = std::filesystem;

namespace {

// Builds a small folder tree with one entry for each kind of path the flags may meet. The process
// id in its name keeps test processes running at the same time apart.
class CommandLinePathsTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("wf-flags-" + std::to_string(::getpid()));
        // A folder left by an earlier process with the same id would spoil the "empty" and
        // "missing" cases.
        fs::remove_all(root_);
        fs::create_directories(root_ / "empty");
        fs::create_directories(root_ / "resources");
        std::ofstream(root_ / "resources" / "a.png") << "x";
        std::ofstream(root_ / "script.txt") << "wait 0.1\n";
        ::mkfifo((root_ / "fifo").c_str(), 0644);
    }
    void TearDown() override { fs::remove_all(root_); }
    std::string at(const std::string& name) const { return (root_ / name).string(); }
    fs::path root_;
};

// Runs the parser and then, only if it found nothing wrong, the path check, so the result comes
// from one stage or the other. The argument pointers refer to the strings in args, which live
// until the function returns.
std::vector<std::string> errorsOf(std::vector<std::string> args) {
    std::vector<const char*> argv = {"wumblefold"};
    for (const auto& a : args) argv.push_back(a.c_str());
    wf::CommandLine c = wf::parseCommandLine(int(argv.size()), argv.data());
    if (c.errors.empty()) wf::checkCommandLinePaths(c);
    return c.errors;
}

TEST_F(CommandLinePathsTest, EachPathThatCannotServeIsOneError) {
    const std::vector<std::vector<std::string>> bad = {
        {"--script", at("")},        // a folder
        {"--script", at("missing")}, //
        {"--script", ""},            //
        {"--resources", at("missing")},
        {"--resources", at("empty")},
        {"--resources", at("script.txt")}, // a file
        {"--resources", ""},
        {"--data-dir", ""}, // would quietly mean the home folder
        {"--data-dir", at("script.txt")},
        {"--trace", ""},
        // Larger than the software renderer draws and shoots.
        {"--window", "16384x16384"},
        {"--window", "16384x16300"},
        {"--window", "16385x100"},
    };
    for (const auto& args : bad) {
        SCOPED_TRACE(args[0] + " '" + args[1] + "'");
        auto errors = errorsOf(args);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].rfind(args[0], 0), 0u) << errors[0]; // names the flag first
    }
    EXPECT_TRUE(errorsOf({"--script", at("script.txt"), "--resources", at("resources"), "--data-dir", at("not-yet"),
                          "--script", "-", "--window", "16384x16000"})
                    .empty());
    // Any file that can be read, a pipe included: it is read as it arrives.
    for (const std::string& script : {at("fifo"), std::string("/dev/stdin")})
        EXPECT_TRUE(errorsOf({"--script", script}).empty()) << script;
}

#ifdef WF_HOST_BINARY
// The executable itself: exit 2 and one line on standard error.
TEST_F(CommandLinePathsTest, TheExecutableExitsTwoWithOneLine) {
    if (!fs::exists(WF_HOST_BINARY)) GTEST_SKIP() << WF_HOST_BINARY << " was not built";
    const std::vector<std::string> bad = {
        "--script " + at(""),
        "--resources " + at("empty"),
        "--resources " + at("missing"),
        "--data-dir ''",
        "--window 16384x16384",
    };
    for (const auto& args : bad) {
        SCOPED_TRACE(args);
        std::string command = "'" WF_HOST_BINARY "' --headless --frames 1 --data-dir " + at("data") + " " + args +
            " 2>" + at("stderr.txt") + " >/dev/null";
        int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 2);
        std::ifstream err(at("stderr.txt"));
        std::string first, second;
        std::getline(err, first);
        EXPECT_EQ(first.rfind("wumblefold: --", 0), 0u) << first;
        EXPECT_FALSE(std::getline(err, second)) << second;
    }
    EXPECT_FALSE(fs::exists(at("data") + "/settings.json")) << "the game started anyway";
}

// No display at all (a text console, a session without a runtime folder): the
// two lines that say so and point to --headless, and nothing from the video
// drivers tried on the way.
TEST_F(CommandLinePathsTest, WithoutADisplayTheWindowSaysSoInTwoLines) {
    if (!fs::exists(WF_HOST_BINARY)) GTEST_SKIP() << WF_HOST_BINARY << " was not built";
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER '" WF_HOST_BINARY
                                "' --data-dir " + at("data") + " 2>" + at("stderr.txt") + " >/dev/null";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    std::ifstream err(at("stderr.txt"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(err, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 2u) << (lines.empty() ? "" : lines[0]);
    EXPECT_EQ(lines[0].rfind("wumblefold: no display to open a window on", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind("Run it with --headless", 0), 0u) << lines[1];
}
#endif

} // namespace
