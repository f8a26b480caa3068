// The settings store: round trip through the file, defaults for a missing or
// corrupt file (kept aside under its own number), bad entries dropped one by
// one, an unreadable file never written over, the store trace, and a failed
// write that leaves the old file alone.
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/platform/files.h"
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

TEST_F(SettingsTest, BadEntriesAreDroppedAndEveryGoodOneKept) {
    struct Case {
        const char* text;
        int dropped;
        bool keepsBool = true;
    };
    // Each file holds the chosen language and a bool besides its bad part.
    const Case cases[] = {
        {R"({"bools":{"a":true,"b":"yes"},"ints":{"MyMultiLanguageID":19}})", 1},
        {R"({"bools":{"a":true},"ints":{"MyMultiLanguageID":19,"Other":"x","real":19.0}})", 2},
        {R"({"bools":{"a":true},"ints":{"MyMultiLanguageID":19,"big":99999999999,"huge":18446744073709551615}})", 2},
        {R"({"version":2,"bools":{"a":true},"ints":{"MyMultiLanguageID":19}})", 0},
        {R"({"bools":[true],"ints":{"MyMultiLanguageID":19},"more":{"a":false}})", 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        for (const auto& entry : fs::directory_iterator(dir_)) fs::remove(entry.path());
        writeAll(file(), c.text);
        clearTrace();
        restart();
        EXPECT_EQ(wf::Settings::getInt("MyMultiLanguageID"), 19);
        EXPECT_EQ(wf::Settings::getBool("a"), c.keepsBool);
        EXPECT_EQ(wf::Settings::getInt("Other", -1), -1);
        EXPECT_EQ(traceEvents("log").size(), c.dropped ? size_t(c.dropped) + 1 : 0u);
        // What could not be read is kept; the store itself stays where it is.
        EXPECT_EQ(readAll(file()), c.text);
        if (c.dropped) {
            EXPECT_EQ(readAll(file() + ".corrupt"), c.text);
        } else {
            EXPECT_FALSE(fs::exists(file() + ".corrupt"));
        }
    }
}

TEST_F(SettingsTest, EveryCorruptFileIsKeptUnderItsOwnNumber) {
    const std::string texts[] = {"first {", "second [", "third \"", "{\"ints\":{\"x\":true}}"};
    for (const std::string& text : texts) {
        writeAll(file(), text);
        restart();
    }
    EXPECT_EQ(readAll(file() + ".corrupt"), texts[0]);
    EXPECT_EQ(readAll(file() + ".corrupt.2"), texts[1]);
    EXPECT_EQ(readAll(file() + ".corrupt.3"), texts[2]);
    EXPECT_EQ(readAll(file() + ".corrupt.4"), texts[3]);
}

TEST_F(SettingsTest, ManyThousandKeysRoundTrip) {
    std::string text = "{\"bools\":{},\"ints\":{";
    for (int i = 0; i < 100000; ++i) text += (i ? ",\"key" : "\"key") + std::to_string(i) + "\":" + std::to_string(i);
    text += "}}\n";
    writeAll(file(), text);
    start();
    EXPECT_EQ(wf::Settings::getInt("key99999", -1), 99999);
    ASSERT_TRUE(wf::Settings::flush());
    EXPECT_EQ(fs::file_size(file()), text.size());
    EXPECT_FALSE(fs::exists(file() + ".corrupt"));
}

TEST_F(SettingsTest, AFileFarLargerThanOursIsKeptAsideUnread) {
    // Valid JSON, just far more than the game ever writes.
    std::string text = "{\"ints\":{\"MyMultiLanguageID\":19,\"pad\":\"";
    text.append(wf::Settings::kMaxFileBytes, 'x');
    text += "\"}}";
    writeAll(file(), text);
    start();
    EXPECT_EQ(wf::Settings::getInt("MyMultiLanguageID", -1), -1);
    EXPECT_FALSE(fs::exists(file()));
    EXPECT_EQ(fs::file_size(file() + ".corrupt"), text.size());
}

// A settings path that is there but cannot be read is a parent's choice we
// cannot see, not a fresh install: start-up neither blocks nor writes over it.
TEST_F(SettingsTest, APathThatIsNotARegularFileIsLeftAlone) {
    const std::function<void()> makers[] = {
        [&] { fs::create_directory(file()); },
        [&] { ASSERT_EQ(::mkfifo(file().c_str(), 0644), 0); },
    };
    for (const auto& make : makers) {
        fs::remove_all(file());
        make();
        clearTrace();
        restart();
        wf::Settings::setInt("MyMultiLanguageID", 3);
        EXPECT_FALSE(wf::Settings::flush());
        EXPECT_FALSE(fs::is_regular_file(file()));
        EXPECT_FALSE(fs::exists(file() + ".corrupt"));
        EXPECT_GE(traceEvents("log").size(), 2u); // why it was not read, why it was not written
    }
    fs::remove_all(file());
}

TEST_F(SettingsTest, AFileThatCannotBeOpenedIsNeverWrittenOver) {
    const std::string french = R"({"bools":{"IsLocalAppLanguage":true},"ints":{"MyMultiLanguageID":19}})";
    writeAll(file(), french);
    ASSERT_EQ(::chmod(file().c_str(), 0), 0);
    // A folder anyone may write, so that only the store's own refusal keeps the file.
    ASSERT_EQ(::chmod(dir_.c_str(), 0777), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Root reads anything; the check runs as a user who cannot.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
        wf::Files::setWritablePath(dir_.string());
        wf::Settings::load();
        if (wf::Settings::getInt("MyMultiLanguageID", -1) != -1) ::_exit(4);
        wf::Settings::setBool("FirstTimeRun", false);
        ::_exit(wf::Settings::flush() ? 5 : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    ::chmod(file().c_str(), 0644);
    EXPECT_EQ(readAll(file()), french);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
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
