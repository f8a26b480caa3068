// The window's script reader: lines that arrive in pieces are handed over only
// whole, a quiet input keeps nothing back, and the end of the input (with or
// without a last newline) is seen.
#include "hosts/desktop/script_line_reader.h"

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

// Waits (at most 2 s) until the reader has handed over `count` lines in all.
std::vector<std::string> takeUntil(ScriptLineReader& reader, std::vector<std::string> got, size_t count) {
    for (int i = 0; i < 200 && got.size() < count; ++i) {
        for (auto& line : reader.takeLines()) got.push_back(line);
        if (got.size() < count) std::this_thread::sleep_for(10ms);
    }
    return got;
}

void send(int fd, const std::string& text) { ASSERT_EQ(write(fd, text.data(), text.size()), ssize_t(text.size())); }

TEST(ScriptLineReaderTest, LinesInPiecesAreHandedOverWholeAndTheEndIsSeen) {
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    ScriptLineReader reader(pipeEnds[0], true);

    send(pipeEnds[1], "wait 1\ndu");
    auto got = takeUntil(reader, {}, 1);
    EXPECT_EQ(got, std::vector<std::string>{"wait 1"});
    std::this_thread::sleep_for(150ms); // the half line waits, however long the writer pauses
    EXPECT_TRUE(reader.takeLines().empty());
    EXPECT_FALSE(reader.isFinished());

    send(pipeEnds[1], "mp -\n\ntap 1 2\r\nshot a");
    got = takeUntil(reader, got, 4);
    EXPECT_EQ(got, (std::vector<std::string>{"wait 1", "dump -", "", "tap 1 2\r"}));

    send(pipeEnds[1], ".png"); // the last line has no newline: the end of the input completes it
    close(pipeEnds[1]);
    got = takeUntil(reader, got, 5);
    EXPECT_EQ(got.back(), "shot a.png");
    for (int i = 0; i < 200 && !reader.isFinished(); ++i) std::this_thread::sleep_for(10ms);
    EXPECT_TRUE(reader.isFinished());
    EXPECT_TRUE(reader.takeLines().empty());
}

TEST(ScriptLineReaderTest, AReaderOfAQuietInputStopsWhenTheGameEnds) {
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    {
        // Nobody ever writes; closing the window must not wait for a line (a hang fails the run).
        ScriptLineReader reader(pipeEnds[0], true);
        std::this_thread::sleep_for(20ms);
        EXPECT_FALSE(reader.isFinished());
    }
    close(pipeEnds[1]);
}

} // namespace
