// The title's string table: every key the game looks up holds one non-empty
// text for each of the 55 language indices, and the three placeholder codes
// show the English text.
#include <gtest/gtest.h>

#include "engine/platform/files.h"
#include "engine/platform/plist.h"

namespace {

constexpr int kLanguages = 55;
constexpr int kEnglish = 13;
constexpr int kPlaceholders[] = {0, 12, 39}; // "ad", "em", "px"

TEST(StringTable, EveryKeyHasATextForEveryLanguage) {
    wf::Files::setSearchPaths({WF_TEST_RESOURCE_DIR});
    const wf::PlistValue table = wf::Plist::readFile("MultiLanguage.plist");
    ASSERT_EQ(table.type(), wf::PlistValue::Type::Dict) << "MultiLanguage.plist is missing or not a dictionary";
    for (const char* key : {"Wumble Nook", "Folded And", "Tidy Up"}) {
        SCOPED_TRACE(key);
        const auto& texts = table[key].asArray();
        ASSERT_EQ(int(texts.size()), kLanguages);
        for (int i = 0; i < kLanguages; ++i) {
            EXPECT_EQ(texts[i].type(), wf::PlistValue::Type::String) << "index " << i;
            EXPECT_FALSE(texts[i].asString().empty()) << "index " << i;
        }
        EXPECT_EQ(texts[kEnglish].asString(), key);
        for (int i : kPlaceholders) EXPECT_EQ(texts[i].asString(), key) << "placeholder index " << i;
    }
}

} // namespace
