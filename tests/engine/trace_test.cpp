// The trace line format: t with exactly three decimals, frame, event, then
// the fields in order; sinks and the trace file get the same lines.
#include "engine/base/trace.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/base/log.h"
#include "engine/platform/device.h"
#include "tests/support/engine_fixture.h"

namespace {

// The sink, the trace file and the clock are static state of wf::Trace that outlives a test, so
// TearDown puts back whatever a test may have changed.
class TraceTest : public ::testing::Test {
protected:
    void SetUp() override {
        wf::setLogToStderr(false);
        // The sink captures this and must not outlive the fixture; clearSinks in TearDown drops it
        // before lines is destroyed.
        wf::Trace::addSink([this](const std::string& line) { lines.push_back(line); });
    }
    void TearDown() override {
        wf::Trace::clearSinks();
        wf::Trace::closeFile();
        // Back to zero because the other tests expect t 0.000 and frame 0 without setting the
        // clock themselves.
        wf::Trace::setClock(0, 0);
        wf::setLogToStderr(true);
    }
    std::vector<std::string> lines;
};

TEST_F(TraceTest, TimeHasThreeDecimalsAtEveryFrame) {
    struct Case {
        double t;
        uint64_t frame;
        const char* expected;
    };
    // Time and frame are passed in separately and neither is worked out from the other: 1/60 s is
    // 0.01666..., printed as 0.017, while 0.0125 s goes with frame 3, which no 60 Hz clock would
    // give.
    const Case cases[] = {
        {0.0, 0, "{\"t\":0.000,\"frame\":0,\"event\":\"music_stop\"}"},
        {90.0 / 60.0, 90, "{\"t\":1.500,\"frame\":90,\"event\":\"music_stop\"}"},
        {1.0 / 60.0, 1, "{\"t\":0.017,\"frame\":1,\"event\":\"music_stop\"}"},
        // Half a millisecond rounds up, also where the double sits just below it.
        {0.0125, 3, "{\"t\":0.013,\"frame\":3,\"event\":\"music_stop\"}"},
        {3600.25, 216015, "{\"t\":3600.250,\"frame\":216015,\"event\":\"music_stop\"}"},
    };
    for (const Case& c : cases) {
        lines.clear();
        wf::Trace::setClock(c.t, c.frame);
        wf::Trace::event("music_stop");
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0], c.expected);
    }
}

TEST_F(TraceTest, OrderedFieldsKeepTheirOrderAndTextIsEscaped) {
    wf::Trace::eventOrdered("sound", {{"file", "Voice \"1\".mp3"}, {"id", 3}, {"loop", false}});
    // The text is passed first but the title is written first, an order that sorting the fields by
    // name would reverse. The newline must come out as a backslash and n, or one event would take
    // two lines.
    wf::messageBox("line one\nline two", "Title");
    wf::log("%d View Scale", 2);
    wf::logTagged("Host", "share %s", "ok");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0],
              "{\"t\":0.000,\"frame\":0,\"event\":\"sound\",\"file\":\"Voice \\\"1\\\".mp3\",\"id\":3,\"loop\":false}");
    EXPECT_EQ(
        lines[1],
        "{\"t\":0.000,\"frame\":0,\"event\":\"message_box\",\"title\":\"Title\",\"text\":\"line one\\nline two\"}");
    EXPECT_EQ(lines[2], "{\"t\":0.000,\"frame\":0,\"event\":\"log\",\"text\":\"2 View Scale\"}");
    EXPECT_EQ(lines[3], "{\"t\":0.000,\"frame\":0,\"event\":\"log\",\"text\":\"Host: share ok\"}");
}

TEST_F(TraceTest, InvalidUtf8DoesNotThrow) {
    // The bytes FF and FE never occur in valid UTF-8, and a strict JSON writer throws on them.
    // Only the readable part is checked, so how the bad bytes are replaced stays open.
    wf::log("bad bytes: %s", "\xff\xfe");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("bad bytes"), std::string::npos);
}

TEST_F(TraceTest, FileGetsTheSameLinesAsTheSinks) {
    // The process id keeps test processes running at the same time from writing to one file.
    std::string path = (std::filesystem::temp_directory_path() / ("wf-trace-" + std::to_string(::getpid()))).string();
    ASSERT_TRUE(wf::Trace::openFile(path));
    wf::Trace::event("sound_stop_all");
    wf::Trace::eventOrdered("volume", {{"channel", "music"}, {"value", 0.0}});
    // Flushed per line: readable before the file is closed.
    std::ifstream in(path);
    std::string a, b;
    std::getline(in, a);
    std::getline(in, b);
    EXPECT_EQ(a, lines.at(0));
    EXPECT_EQ(b, lines.at(1));
    // A floating-point zero keeps its decimal, so the value reads 0.0 and not 0.
    EXPECT_EQ(b, "{\"t\":0.000,\"frame\":0,\"event\":\"volume\",\"channel\":\"music\",\"value\":0.0}");
    wf::Trace::closeFile();
    std::remove(path.c_str());
    EXPECT_FALSE(wf::Trace::openFile("/no/such/folder/trace.jsonl"));
}

} // namespace
