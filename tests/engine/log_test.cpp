// The log's two kinds of line: warnings and errors always reach standard error;
// the game's developer lines only while they are shown (a window turns them off
// unless --verbose). Both are always in the trace, where tools read them.
#include "engine/base/log.h"

#include <gtest/gtest.h>

#include "tests/support/engine_fixture.h"

namespace {

class LogTest : public wftest::EngineFixture {
protected:
    void TearDown() override {
        wf::setDebugLinesShown(true);
        EngineFixture::TearDown();
    }
};

TEST_F(LogTest, DeveloperLinesReachStandardErrorOnlyWhileShownAndTheTraceAlways) {
    start();
    const struct {
        bool shown;
        const char* printed;
    } cases[] = {{true, "Engine: a warning\nAnimatiopn 2\n"}, {false, "Engine: a warning\n"}};
    for (const auto& c : cases) {
        clearTrace();
        wf::setDebugLinesShown(c.shown);
        wf::setLogToStderr(true);
        testing::internal::CaptureStderr();
        wf::log("Engine: a warning");
        wf::logDebug("Animatiopn %d", 2);
        const std::string printed = testing::internal::GetCapturedStderr();
        wf::setLogToStderr(false);
        EXPECT_EQ(printed, c.printed) << "shown " << c.shown;
        std::vector<std::string> traced;
        for (const auto& e : traceEvents("log")) traced.push_back(e["text"]);
        EXPECT_EQ(traced, (std::vector<std::string>{"Engine: a warning", "Animatiopn 2"})) << "shown " << c.shown;
    }
}

} // namespace
