// The files a script or --trace asks the executable for: each is written whole
// under its name or not at all, a failure is logged with the path, and a run
// whose trace could not be written ends with exit code 3. A full disk is a
// small tmpfs filled to the last block (in a mount namespace of the test's
// own; skipped where there is none) and /dev/full. A script may come from a pipe.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "engine/runtime/command_line.h"

namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

int exitCodeOf(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class AutomationOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
#ifndef WF_HOST_BINARY
        GTEST_SKIP() << "the wumblefold executable is not part of this build";
#else
        if (!fs::exists(WF_HOST_BINARY)) GTEST_SKIP() << WF_HOST_BINARY << " was not built";
        root_ = fs::temp_directory_path() / ("wf-outputs-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "disk");
        fs::create_directories(root_ / "data");
#endif
    }
    void TearDown() override {
        std::error_code ec;
        if (!root_.empty()) fs::remove_all(root_, ec);
    }
    std::string at(const std::string& name) const { return (root_ / name).string(); }
    // The headless game with `script`, standard error to stderr.txt.
    std::string game(const std::string& script, const std::string& flags = "") const {
#ifdef WF_HOST_BINARY
        std::ofstream(at("script.txt")) << script;
        return "'" WF_HOST_BINARY "' --headless --resources '" WF_TEST_RESOURCE_DIR "' --data-dir '" + at("data") +
            "' --script '" + at("script.txt") + "' " +
            flags + " 2>'" + at("stderr.txt") + "' >/dev/null";
#else
        return script + flags;
#endif
    }
    fs::path root_;
};

struct Output {
    const char* name;
    const char* script; // FILE stands for the output's path
    const char* flags;  // likewise
    int exitCode;
};

// Each output, in turn, asked for on a full disk.
const Output kOutputs[] = {
    {"shot", "wait 0.5\nshot FILE\n", "", 0},
    {"dump", "wait 0.5\ndump FILE\n", "", 0},
    {"state", "wait 0.5\nstate FILE\n", "", 0},
    {"trace", "wait 0.5\n", "--trace FILE", wf::kTraceFailedExitCode},
};

// FILE replaced by `path` (quoted for the shell when `quoted`).
std::string with(std::string text, const std::string& path, bool quoted = false) {
    const std::string replacement = quoted ? "'" + path + "'" : path;
    for (size_t at; (at = text.find("FILE")) != std::string::npos;) text.replace(at, 4, replacement);
    return text;
}

TEST_F(AutomationOutputTest, OnAFullDiskNothingIsLeftButALogLineNamingThePath) {
    if (exitCodeOf("unshare -rm true 2>/dev/null") != 0) GTEST_SKIP() << "no mount namespace for a small tmpfs";
    for (const Output& o : kOutputs) {
        SCOPED_TRACE(o.name);
        const std::string file = at("disk") + "/out";
        // Mounted, filled, played on, and its listing taken before the namespace ends.
        const std::string inside = "mount -t tmpfs -o size=64k tmpfs '" + at("disk") + "' && (dd if=/dev/zero of='" +
            at("disk") + "/filler' bs=4k 2>/dev/null; true) && " + game(with(o.script, file), with(o.flags, file, true)) +
            "; code=$?; ls -A '" + at("disk") + "' > '" + at("listing.txt") + "'; exit $code";
        std::ofstream(at("inside.sh")) << inside;
        EXPECT_EQ(exitCodeOf("unshare -rm sh '" + at("inside.sh") + "'"), o.exitCode);
        const std::string listing = readAll(at("listing.txt"));
        if (std::string(o.name) == "trace") {
            EXPECT_EQ(listing, "filler\nout\n") << "the trace, whole up to its last line";
        } else {
            EXPECT_EQ(listing, "filler\n") << "no cut-short file and no temporary";
        }
        const std::string errors = readAll(at("stderr.txt"));
        EXPECT_NE(errors.find("cannot write " + file), std::string::npos) << errors;
    }
}

TEST_F(AutomationOutputTest, ADeviceThatTakesNothingIsAFailureNamedInTheLog) {
    for (const Output& o : kOutputs) {
        SCOPED_TRACE(o.name);
        EXPECT_EQ(exitCodeOf(game(with(o.script, "/dev/full"), with(o.flags, "/dev/full", true))), o.exitCode);
        const std::string errors = readAll(at("stderr.txt"));
        EXPECT_NE(errors.find("cannot write /dev/full"), std::string::npos) << errors;
        EXPECT_TRUE(fs::is_character_file("/dev/full")) << "a device is written into, never replaced";
    }
    // A trace in a folder that cannot be made.
    EXPECT_EQ(exitCodeOf(game("wait 0.1\n", "--trace '" + at("missing/trace.jsonl") + "'")), wf::kTraceFailedExitCode);
    // And one that could be written is no failure.
    EXPECT_EQ(exitCodeOf(game("wait 0.1\ndump /dev/null\n", "--trace '" + at("trace.jsonl") + "'")), 0);
}

TEST_F(AutomationOutputTest, AScriptIsReadFromAPipe) {
#ifdef WF_HOST_BINARY
    const std::string run = "'" WF_HOST_BINARY "' --headless --sample --data-dir '" + at("data") + "' --script ";
    const std::string dump = "'" + at("dump.json") + "'";
    ASSERT_EQ(::mkfifo(at("fifo").c_str(), 0644), 0);
    const std::string ways[] = {
        "bash -c \"" + run + "<(printf 'wait 0.1\\ndump %s\\n' " + dump + ") >/dev/null\"",
        "printf 'wait 0.1\\ndump %s\\n' " + dump + " | " + run + "/dev/stdin >/dev/null",
        "(printf 'wait 0.1\\ndump %s\\n' " + dump + " > '" + at("fifo") + "' &) ; " + run + "'" + at("fifo") +
            "' >/dev/null",
    };
    for (const std::string& way : ways) {
        SCOPED_TRACE(way);
        fs::remove(at("dump.json"));
        EXPECT_EQ(exitCodeOf(way), 0);
        EXPECT_EQ(readAll(at("dump.json")).rfind("{\"t\":0.100,", 0), 0u);
    }
#endif
}

} // namespace
