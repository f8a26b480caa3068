// Localised strings: the lookup follows the stored choice or the device and
// reads the table from its file.

#include <filesystem>
#include <fstream>

#include "engine/platform/device.h"
#include "engine/platform/settings.h"
#include "game/app/globals.h"
#include "game/effects/multi_language.h"
#include "tests/support/engine_fixture.h"

namespace {

// A table where every text names its index ("Nook 19"), plus a short array.
void writeTable(const std::filesystem::path& folder) {
    std::ofstream out(folder / "MultiLanguage.plist");
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n<key>Wumble Nook</key><array>";
    // Indexes run from 0 to 54, which makes "zh" use the last entry and puts a stored 300 out of
    // range.
    for (int i = 0; i < 55; ++i) out << "<string>Nook " << i << "</string>";
    out << "</array>\n<key>Short</key><array><string>only one</string></array>\n</dict></plist>\n";
}

class StringsTest : public wftest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        start();
        folder_ = resourceFolder("strings");
        writeTable(folder_);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        // Lookups write the global LanguageID, which would otherwise carry over into later tests.
        resetGameGlobals();
    }
    std::filesystem::path folder_;
};

TEST_F(StringsTest, FollowsTheDeviceOrTheStoredChoice) {
    struct Case {
        const char* device;
        bool chosen;
        int stored;
        int before;
        const char* text;
        int after;
    };
    // In the last case 300 is beyond the table, so the lookup falls back to the device's "fr" and
    // gives 19, not the previous 41. The unknown "xx" gives 13, as "en" does.
    const Case cases[] = {
        {"fr", false, 0, 10, "Nook 19", 19}, {"fr", true, 41, 5, "Nook 41", 41},   {"xx", false, 0, 10, "Nook 13", 13},
        {"zh", false, 0, 10, "Nook 54", 54}, {"fr", true, 300, 41, "Nook 19", 19}, // a damaged choice is ignored
    };
    for (const Case& c : cases) {
        wf::setDeviceLanguageCode(c.device);
        wf::Settings::setBool("IsLocalAppLanguage", c.chosen);
        wf::Settings::setInt("MyMultiLanguageID", c.stored);
        // Each starting value differs from the expected one, so a lookup that left LanguageID
        // alone would fail.
        LanguageID = c.before;
        EXPECT_EQ(QevMultiLanguageString("Wumble Nook"), c.text) << c.device << ' ' << c.stored;
        EXPECT_EQ(LanguageID, c.after);
    }
}

TEST_F(StringsTest, MissingKeyOrShortArrayGivesTheKey) {
    wf::setDeviceLanguageCode("fr");
    EXPECT_EQ(QevMultiLanguageString("No Such Text"), "No Such Text");
    // "fr" asks for index 19 of a one-entry array and gets the key back, while "ad" below reads
    // index 0 and finds the text.
    EXPECT_EQ(QevMultiLanguageString("Short"), "Short");
    wf::setDeviceLanguageCode("ad");
    EXPECT_EQ(QevMultiLanguageString("Short"), "only one");
}

TEST_F(StringsTest, TheTableIsReadAnewAtEveryLookup) {
    wf::setDeviceLanguageCode("en");
    EXPECT_EQ(QevMultiLanguageString("Wumble Nook"), "Nook 13");
    // The temporary stream truncates the file and closes at the end of the statement, so the next
    // lookup reads the complete new table. Its empty array yields the key.
    std::ofstream(folder_ / "MultiLanguage.plist") << "<plist><dict><key>Wumble Nook</key><array/></dict></plist>";
    EXPECT_EQ(QevMultiLanguageString("Wumble Nook"), "Wumble Nook");
}

} // namespace
