// The language index of a device code and the choice of the current language.

#include <gtest/gtest.h>

#include "engine/platform/device.h"
#include "engine/platform/settings.h"
#include "game/app/language.h"
#include "tests/support/engine_fixture.h"

namespace {

// Checks the language table in both directions and then the rule that picks the current language.
// The table tests are plain function calls and need no engine; the last test starts one, because
// the choice depends on the device code and on stored settings. An unknown code falls back to 13,
// English, while an index outside the table gives an empty code.
TEST(LanguageIndex, CodesOfTheList) {
    const std::pair<const char*, int> cases[] = {
        {"ad", 0},
        {"de", 10},
        {"em", 12},
        {"en", 13},
        {"fr", 19},
        {"ja", 26},
        {"px", 39},
        {"ru", 41},
        {"zh", 54},
        // not in the list: English
        {"xx", 13},
        {"", 13},
        {"EN", 13},
        {"en_US", 13},
        {"z", 13},
    };
    for (const auto& [code, index] : cases) EXPECT_EQ(languageIndexForCode(code), index) << '"' << code << '"';
}

TEST(LanguageIndex, EveryIndexHasItsOwnCode) {
    for (int i = 0; i < kLanguageCount; ++i) {
        std::string code = languageCodeForIndex(i);
        ASSERT_EQ(code.size(), 2u) << i;
        // The way back also proves that no two indices share a code, since a lookup could return
        // only one of them.
        EXPECT_EQ(languageIndexForCode(code), i) << code;
    }
    EXPECT_EQ(languageCodeForIndex(-1), "");
    EXPECT_EQ(languageCodeForIndex(kLanguageCount), "");
}

class CurrentLanguageTest : public wftest::EngineFixture {};

TEST_F(CurrentLanguageTest, StoredChoiceWinsWhenValid) {
    start();
    struct Case {
        const char* device;
        bool chosen;
        int stored;
        int expected;
    };
    const Case cases[] = {
        {"fr", false, 41, 19},                                             // no choice: the device
        {"fr", true, 41, 41},                                              // the choice, whatever the device
        {"qq", true, 19, 19},  {"qq", false, 0, 13}, {"de", true, 55, 10}, // outside the table: the device
        {"de", true, -1, 10},
    };
    // Each case sets all three inputs, so nothing carries over from the one before. For {"de",
    // true, 55, 10} the stored 55 lies just past the last index, 54, so the device's "de" decides
    // and gives 10.
    for (const Case& c : cases) {
        wf::setDeviceLanguageCode(c.device);
        wf::Settings::setBool("IsLocalAppLanguage", c.chosen);
        wf::Settings::setInt("MyMultiLanguageID", c.stored);
        EXPECT_EQ(currentLanguageIndex(), c.expected) << c.device << ' ' << c.chosen << ' ' << c.stored;
    }
}

} // namespace
