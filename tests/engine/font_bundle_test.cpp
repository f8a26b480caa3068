// The font bundle that stands in for fontconfig where it is not built in (the
// web page): fonts made for the text's language come first, then the rest in
// the list's order; a text no font covers gets the best partial cover; bad
// lines and missing files are left out and the rest of the list still works.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/text/font_bundle.h"
#include "engine/text/text_script.h"

namespace {

const std::string kFonts = "/usr/share/fonts/truetype/";
const std::string kLatin = kFonts + "liberation2/LiberationSans-Regular.ttf";
const std::string kBroad = kFonts + "dejavu/DejaVuSans.ttf"; // Latin, Arabic, Hebrew, no Thai
const std::string kArabic = kFonts + "noto/NotoSansArabic-Regular.ttf";
const std::string kThai = kFonts + "noto/NotoSansThai-Regular.ttf";

std::shared_ptr<wf::FontBundle> bundleOf(const std::string& list) {
    // One file per test: ctest runs the tests of this file side by side.
    const std::string path = ::testing::TempDir() + "font_bundle_" +
                             ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt";
    std::ofstream(path) << list;
    return wf::FontBundle::fromListFile(path);
}

TEST(FontBundleTest, PicksTheLanguagesFontThenTheListsOrder) {
    for (const std::string& file : {kLatin, kBroad, kArabic, kThai})
        if (!std::filesystem::exists(file)) GTEST_SKIP() << file << " is not installed";
    auto bundle = bundleOf("# file index languages\n" + kBroad + " 0 -\n" + kLatin + " 0 en,de\n" + kArabic +
                           " 0 ar,fa\n" + kThai + " 0 th\n");
    ASSERT_EQ(bundle->size(), 4u);
    struct Case {
        const char* text;
        const char* language;
        std::string font;
        bool coversAll;
    };
    const Case cases[] = {
        {"Wumble Nook", "en", kLatin, true},      // made for English, though a broader font comes first
        {"وامبل نوك", "ar", kArabic, true},      // made for Arabic
        {"וואמבל נוק", "he", kBroad, true},       // no Hebrew font: the first that covers it
        {"Wumble Nook", "ru", kBroad, true},      // no font for the language: the list's order
        {"สวัสดี Wumble", "th", kThai, false},     // nothing has both: the most glyphs
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        wf::FontFile file = bundle->find(wf::decodeUtf8(c.text), c.language);
        EXPECT_EQ(file.path, c.font);
        EXPECT_EQ(file.coversAll, c.coversAll);
        EXPECT_EQ(wf::fontFileCovers(file.path, file.index, wf::decodeUtf8(c.text)), c.coversAll);
    }
}

TEST(FontBundleTest, BadLinesAndMissingFilesAreLeftOut) {
    if (!std::filesystem::exists(kLatin)) GTEST_SKIP() << kLatin << " is not installed";
    auto bundle = bundleOf("\n" + kLatin + "\n" +                      // no index or languages
                           kLatin + " -1 en\n" +                       // a negative face index
                           kLatin + " 0 en extra\n" +                  // a word too many
                           kFonts + "no-such-font.ttf 0 en\n" +        // not there
                           kLatin + " 0 en  # the one good line\n");
    EXPECT_EQ(bundle->size(), 1u);
    EXPECT_EQ(bundle->find(wf::decodeUtf8("Nook"), "en").path, kLatin);

    auto none = wf::FontBundle::fromListFile(::testing::TempDir() + "no-such-list.txt");
    EXPECT_EQ(none->size(), 0u);
    EXPECT_EQ(none->find(wf::decodeUtf8("Nook"), "en").path, "");
}

} // namespace
