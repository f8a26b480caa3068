// The settings store: round trip through the file, defaults for a missing or
// corrupt file (kept aside), the store trace, and a failed write that leaves
// the old file alone.
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/platform/settings.h"
#include "tests/support/engine_fixture.h"

namespace fs = std::filesystem;

namespace {

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeAll(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

class SettingsTest : public wftest::EngineFixture {
protected:
    // A data folder that outlives one start, so a second start reads what the first wrote.
    void SetUp() override {
        EngineFixture::SetUp();
        dir_ = fs::temp_directory_path() /
            ("wf-settings-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        options.dataDir = dir_.string();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    std::string file() const { return (dir_ / "settings.json").string(); }
    void restart() {
        wf::EngineHost::shutdown();
        start();
    }
    fs::path dir_;
};

TEST_F(SettingsTest, MissingFileReadsDefaultsAndWritesSurviveARestart) {
    start();
    EXPECT_FALSE(wf::Settings::getBool("FirstTimeRun"));
    EXPECT_TRUE(wf::Settings::getBool("FirstTimeRun", true));
    EXPECT_EQ(wf::Settings::getInt("MyMultiLanguageID", 7), 7);
    EXPECT_FALSE(fs::exists(file()));

    wf::Settings::setBool("IsLocalAppLanguage", true);
    wf::Settings::setInt("MyMultiLanguageID", 12);
    wf::Settings::setInt("Negative", -3);
    ASSERT_TRUE(wf::Settings::flush());
    restart();
    EXPECT_TRUE(wf::Settings::getBool("IsLocalAppLanguage"));
    EXPECT_EQ(wf::Settings::getInt("MyMultiLanguageID"), 12);
    EXPECT_EQ(wf::Settings::getInt("Negative"), -3);
    EXPECT_EQ(readAll(file()),
              "{\"bools\":{\"IsLocalAppLanguage\":true},\"ints\":{\"MyMultiLanguageID\":12,\"Negative\":-3}}\n");
    // No temporary file is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(SettingsTest, EverySetIsTracedWithKeyAndValue) {
    start();
    clearTrace();
    wf::Settings::setBool("FirstTimeRun", false);
    wf::Settings::setInt("MyMultiLanguageID", 4);
    ASSERT_EQ(traceLines().size(), 2u);
    EXPECT_EQ(traceLines()[0],
              "{\"t\":0.000,\"frame\":0,\"event\":\"store\",\"key\":\"FirstTimeRun\",\"value\":false}");
    EXPECT_EQ(traceLines()[1],
              "{\"t\":0.000,\"frame\":0,\"event\":\"store\",\"key\":\"MyMultiLanguageID\",\"value\":4}");
}

TEST_F(SettingsTest, CorruptFileReadsAsDefaultsAndIsKeptAside) {
    const std::string cases[] = {
        "",                                         // empty
        "{\"bools\":{\"a\":true},\"ints\":{\"b\":", // cut off mid-write
        "\x89PNG\r\n\x1a\n garbage",                // not text at all
        "[1, 2, 3]",                                // not an object
        "{\"bools\":{\"a\":\"yes\"}}",              // a bool that is a string
        "{\"ints\":{\"b\":1.5}}",                   // an int that is a real
        "{\"ints\":{\"b\":99999999999}}",           // an int out of range
        "{\"bools\":[true]}",                       // a section that is not an object
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        writeAll(file(), text);
        fs::remove(file() + ".corrupt");
        restart();
        EXPECT_FALSE(wf::Settings::getBool("a"));
        EXPECT_EQ(wf::Settings::getInt("b", -1), -1);
        EXPECT_FALSE(fs::exists(file()));
        EXPECT_EQ(readAll(file() + ".corrupt"), text);
        EXPECT_FALSE(traceEvents("log").empty());
        // Play goes on: the next flush writes a good file.
        wf::Settings::setInt("b", 2);
        EXPECT_TRUE(wf::Settings::flush());
        restart();
        EXPECT_EQ(wf::Settings::getInt("b"), 2);
        fs::remove(file());
    }
}

TEST_F(SettingsTest, UnknownSectionsAreIgnored) {
    writeAll(file(), "{\"bools\":{\"a\":true},\"later\":{\"x\":\"y\"}}");
    start();
    EXPECT_TRUE(wf::Settings::getBool("a"));
    EXPECT_FALSE(fs::exists(file() + ".corrupt"));
}

TEST_F(SettingsTest, FailedFlushReportsFailureAndKeepsTheOldFile) {
    start();
    wf::Settings::setInt("b", 1);
    ASSERT_TRUE(wf::Settings::flush());
    // A folder where the temporary file would go makes the write fail, even for root.
    std::string blocker = file() + ".tmp" + std::to_string(::getpid());
    fs::create_directory(blocker);
    wf::Settings::setInt("b", 2);
    EXPECT_FALSE(wf::Settings::flush());
    fs::remove(blocker);
    EXPECT_EQ(readAll(file()), "{\"bools\":{},\"ints\":{\"b\":1}}\n");
    EXPECT_FALSE(traceEvents("log").empty());
}

} // namespace
