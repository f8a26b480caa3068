// The device's language code from --lang or the locale variables, and the
// message box, which is traced whether or not a presenter shows it.
#include "engine/platform/device.h"

#include <cstdlib>

#include "engine/base/trace.h"
#include "tests/support/engine_fixture.h"

namespace {

// The locale variables, the language code, the presenter and the trace sinks belong to the whole
// process, so whatever a test changes here has to be undone before the next one runs.
class DeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* v : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            // getenv gives null for an unset variable. That is kept as nullopt, so TearDown can
            // tell unset from set but empty. The text is copied, since a later setenv may
            // invalidate the pointer.
            const char* value = std::getenv(v);
            saved_.emplace_back(v, value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    void TearDown() override {
        for (const auto& [name, value] : saved_) {
            if (value) ::setenv(name.c_str(), value->c_str(), 1);
            else ::unsetenv(name.c_str());
        }
        wf::setDeviceLanguageCode("");
        wf::setMessageBoxPresenter(nullptr);
        // The message box test's sink refers to a vector on that test's stack and must not outlive
        // it.
        wf::Trace::clearSinks();
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(DeviceTest, LanguageComesFromTheFlagOrTheLocale) {
    struct Case {
        // The columns follow the order of precedence; null stands for an unset variable.
        const char *all, *messages, *lang, *expected;
    };
    const Case cases[] = {
        {"fr_CA.UTF-8", "de_DE", "es_ES", "fr"}, {"", "de_DE.UTF-8", "es_ES", "de"},
        {nullptr, nullptr, "pt_BR.UTF-8", "pt"}, {"C", "POSIX", "ja_JP", "ja"}, // C and POSIX name no language
        {"C.UTF-8", nullptr, nullptr, "en"},     {nullptr, nullptr, nullptr, "en"},
        {"ZH_tw", nullptr, nullptr, "zh"},       {"x", nullptr, "1234", "en"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        const char* values[3] = {c.all, c.messages, c.lang};
        const char* names[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
        for (int i = 0; i < 3; ++i) {
            // Every variable is set or unset for each row, so nothing leaks in from the row
            // before.
            if (values[i]) ::setenv(names[i], values[i], 1);
            else ::unsetenv(names[i]);
        }
        wf::setDeviceLanguageCode("");
        EXPECT_EQ(wf::deviceLanguageCode(), c.expected);
    }
    // The variables still hold the last row, which gave "en", so "it" can only come from this
    // call, in lower case.
    wf::setDeviceLanguageCode("IT");
    EXPECT_EQ(wf::deviceLanguageCode(), "it");
}

TEST_F(DeviceTest, MessageBoxIsTracedAndShown) {
    std::vector<std::string> lines, shown;
    wf::Trace::addSink([&](const std::string& line) { lines.push_back(line); });
    // No presenter is installed yet: this box reaches the trace but not the shown list.
    wf::messageBox("Saved to the album", "Share");
    wf::setMessageBoxPresenter(
        [&](const std::string& text, const std::string& title) { shown.push_back(title + "|" + text); });
    wf::messageBox("Second", "Box");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("\"event\":\"message_box\",\"title\":\"Share\",\"text\":\"Saved to the album\""),
              std::string::npos);
    EXPECT_EQ(shown, (std::vector<std::string>{"Box|Second"}));
}

} // namespace
