// The phone library's side of the host: a flood of host callbacks is bounded,
// repeated squeezes come down to the last, a frame's callbacks write the store
// once, and no exception leaves an entry point.
#include <filesystem>
#include <stdexcept>
#include <thread>

#include "engine/platform/files.h"
#include "engine/platform/host_callbacks.h"
#include "engine/platform/settings.h"
#include "hosts/android/host_callback_queue.h"
#include "hosts/android/jni_guard.h"
#include "tests/support/engine_fixture.h"

namespace fs = std::filesystem;

namespace {

class PhoneCallbacksTest : public wftest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        start();
        deliverQueuedHostCallbacks(); // nothing left from an earlier test
        clearTrace();
    }
    std::vector<std::string> logs() const {
        std::vector<std::string> out;
        for (const auto& e : traceEvents("log")) out.push_back(e["text"]);
        return out;
    }
};

TEST_F(PhoneCallbacksTest, AFloodIsBoundedAndSqueezesComeDownToTheLast) {
    std::vector<std::string> got;
    wf::HostCallbacks::registerCallback("ScaleMyView", [&](const std::string& a) { got.push_back("squeeze " + a); });
    wf::HostCallbacks::registerCallback("isAdColonyAdAvailable", [&](const std::string&) { got.push_back("ad"); });
    wf::HostCallbacks::registerCallback("Other", [&](const std::string& a) { got.push_back("other " + a); });
    // The host's UI thread, calling back far faster than frames come.
    std::thread host([] {
        for (int i = 0; i < 160000; ++i) {
            queueHostCallback("isAdColonyAdAvailable", "");
            queueHostCallback("ScaleMyView", std::to_string(i));
        }
    });
    host.join();
    deliverQueuedHostCallbacks();
    // Each kept once: the ad news (repeats of it are the same news) and the last squeeze.
    EXPECT_EQ(got, (std::vector<std::string>{"ad", "squeeze 159999"}));

    got.clear();
    for (int i = 0; i < 1000; ++i) queueHostCallback("Other", std::to_string(i));
    deliverQueuedHostCallbacks();
    ASSERT_EQ(got.size(), kMaxQueuedHostCallbacks);
    EXPECT_EQ(got.front(), "other 0");
    ASSERT_EQ(logs().size(), 1u);
    EXPECT_NE(logs()[0].find("936 host callbacks dropped"), std::string::npos) << logs()[0];

    got.clear();
    deliverQueuedHostCallbacks(); // the next frame starts afresh
    EXPECT_TRUE(got.empty());
}

TEST_F(PhoneCallbacksTest, AFramesCallbacksWriteTheStoreOnce) {
    const std::string file = wf::Settings::filePath();
    ASSERT_FALSE(fs::exists(file));
    int flushes = 0;
    bool writtenMidFrame = false;
    wf::HostCallbacks::registerCallback("Count", [&](const std::string& a) {
        wf::Settings::setInt("count", std::stoi(a));
        EXPECT_TRUE(wf::Settings::flush());
        ++flushes;
        writtenMidFrame = writtenMidFrame || fs::exists(file);
    });
    for (int i = 1; i <= 50; ++i) queueHostCallback("Count", std::to_string(i));
    deliverQueuedHostCallbacks();
    EXPECT_EQ(flushes, 50);
    EXPECT_FALSE(writtenMidFrame);
    ASSERT_TRUE(fs::exists(file));
    wf::Settings::load();
    EXPECT_EQ(wf::Settings::getInt("count"), 50);
    // Outside a frame's callbacks a flush writes at once, as before.
    wf::Settings::setInt("count", 51);
    ASSERT_TRUE(wf::Settings::flush());
    wf::Settings::load();
    EXPECT_EQ(wf::Settings::getInt("count"), 51);
}

TEST_F(PhoneCallbacksTest, NoExceptionLeavesAnEntryPoint) {
    int after = 0;
    guardedEntry("nativeRender", [] { throw std::runtime_error("broken frame"); });
    guardedEntry("nativeTouchesBegin", [] { throw 42; });
    const int key = guardedEntry("nativeKeyDown", 7, []() -> int { throw std::bad_alloc(); });
    const int fine = guardedEntry("nativeKeyDown", 7, [] { return 1; });
    guardedEntry("nativeOnResume", [&] { ++after; });
    EXPECT_EQ(key, 7);
    EXPECT_EQ(fine, 1);
    EXPECT_EQ(after, 1);
    const auto lines = logs();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Phone: nativeRender failed (broken frame); carrying on");
    EXPECT_EQ(lines[1], "Phone: nativeTouchesBegin failed (an unknown exception); carrying on");
}

} // namespace
