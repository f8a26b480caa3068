// The settings store under SIGKILL: a writer process flushes alternating
// values as fast as it can; killed at random moments, the file must always
// read back whole, as one round's values, never torn or corrupt.
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/platform/files.h"
#include "engine/platform/settings.h"
#include "tests/support/engine_fixture.h"

namespace fs = std::filesystem;

namespace {

constexpr int kKeys = 64;

// Starts the writer and waits for its first flush.
pid_t startWriter(const std::string& dir) {
    int ready[2];
    if (::pipe(ready) != 0) return -1;
    pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(ready[1], STDOUT_FILENO);
        ::close(ready[0]);
        ::close(ready[1]);
        std::string keys = std::to_string(kKeys);
        ::execl(WF_SETTINGS_WRITER, WF_SETTINGS_WRITER, dir.c_str(), keys.c_str(), (char*)nullptr);
        ::_exit(127);
    }
    ::close(ready[1]);
    char byte = 0;
    ssize_t got = pid > 0 ? ::read(ready[0], &byte, 1) : 0;
    ::close(ready[0]);
    if (pid > 0 && got != 1) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        return -1;
    }
    return pid;
}

TEST(SettingsKillTest, FileIsAlwaysOldOrNewAfterSigkill) {
    fs::path dir = fs::temp_directory_path() / ("wf-kill-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::mt19937 random(20261223u);
    std::uniform_int_distribution<int> pause(0, 3000); // microseconds

    int readBacks = 0, midWrite = 0;
    for (int round = 0; round < 200; ++round) {
        pid_t pid = startWriter(dir.string());
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(pause(random)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself with " << WEXITSTATUS(status);

        for (const auto& entry : fs::directory_iterator(dir)) midWrite += entry.path().filename() != "settings.json";

        wf::Files::setWritablePath(dir.string());
        wf::Settings::load();
        ASSERT_FALSE(fs::exists(dir / "settings.json.corrupt")) << "torn file after kill " << round + 1;
        int value = wf::Settings::getInt("key0");
        ASSERT_TRUE(value == 1 || value == 2) << value;
        for (int k = 0; k < kKeys; ++k) ASSERT_EQ(wf::Settings::getInt("key" + std::to_string(k)), value);
        ASSERT_EQ(wf::Settings::getBool("odd"), value == 1);
        // What the killed writers left behind was cleared by the load.
        ASSERT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
        ++readBacks;
    }
    wf::Settings::reset();
    fs::remove_all(dir);
    EXPECT_EQ(readBacks, 200);
    // Some kills must have hit a write half done, or the test proves nothing.
    // (Under AddressSanitizer the writer spends nearly all its time outside
    // the write, so there it may miss.)
#ifndef __SANITIZE_ADDRESS__
    EXPECT_GT(midWrite, 0);
#endif
    std::printf("kills during a write: %d of 200\n", midWrite);
}

} // namespace
