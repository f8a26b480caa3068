// Every resource file the game's code names is in the built resource folder
// and loads through the engine's own loaders, rather than the empty picture,
// silent sound or empty particle system that a missing or broken file gets in play.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/particles/particle_system.h"
#include "engine/skeleton/skeleton.h"
#include "engine/platform/files.h"
#include "engine/platform/plist.h"
#include "engine/render/texture.h"
#include "tests/resources/decoded_sound.h"
#include "tests/resources/named_resources.h"

namespace {

namespace fs = std::filesystem;
using wfres::endsWith;

class NamedResourcesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { named_ = new wfres::NamedResources(wfres::scanGameSources(WF_SOURCE_DIR)); }
    static void TearDownTestSuite() {
        delete named_;
        named_ = nullptr;
    }
    void SetUp() override { wf::Files::setSearchPaths({WF_TEST_RESOURCE_DIR}); }

    static std::string path(const std::string& name) { return (fs::path(WF_TEST_RESOURCE_DIR) / name).string(); }
    static bool built(const std::string& name) { return fs::is_regular_file(path(name)); }

    // Named files with this ending that were built (a missing one is the presence test's failure).
    static std::vector<std::string> builtNames(const std::string& ext) {
        std::vector<std::string> out;
        for (const auto& name : named_->files)
            if (endsWith(name, ext) && built(name)) out.push_back(name);
        return out;
    }

    static wfres::NamedResources* named_;
};

wfres::NamedResources* NamedResourcesTest::named_ = nullptr;

std::string joined(const std::vector<std::string>& names) {
    std::ostringstream out;
    for (const auto& n : names) out << "\n  \"" << n << "\"";
    return out.str();
}

TEST_F(NamedResourcesTest, ScanFindsTheGamesNamesAndEveryPatternHasItsNumbers) {
    // A scan that finds nothing would let every check below pass vacuously.
    EXPECT_TRUE(named_->files.count("MultiLanguage.plist"));
    EXPECT_TRUE(named_->files.count("Tap Button.mp3") || named_->files.count("Other button.mp3"));
    EXPECT_TRUE(named_->unknownPatterns.empty())
        << "add the numbers of these patterns to kPatternRanges:" << joined(named_->unknownPatterns);
}

// Skeletons are checked on their own below: they come from a build of their own.
TEST_F(NamedResourcesTest, EveryNamedPictureSoundAndListIsBuilt) {
    std::vector<std::string> missing;
    for (const auto& name : named_->files)
        if (!endsWith(name, ".json") && !endsWith(name, ".atlas") && !built(name)) missing.push_back(name);
    EXPECT_TRUE(missing.empty()) << missing.size() << " of " << named_->files.size() << " named files are not in "
                                 << WF_TEST_RESOURCE_DIR << ":" << joined(missing);
}

TEST_F(NamedResourcesTest, PicturesLoadThroughTheTextureCache) {
    std::vector<std::string> broken;
    for (const auto& name : builtNames(".png")) {
        wf::Texture* texture = wf::TextureCache::addImage(name);
        if (!texture || texture->getWidth() <= 0 || texture->getHeight() <= 0) broken.push_back(name);
    }
    wf::TextureCache::removeAllTextures();
    // No frame runs here to release what the cache handed out.
    wf::AutoreleasePool::drain();
    EXPECT_TRUE(broken.empty()) << "pictures that do not load:" << joined(broken);
}

TEST_F(NamedResourcesTest, SoundsDecode) {
    std::vector<std::string> broken;
    for (const auto& name : builtNames(".mp3")) {
        auto sound = wfres::decodeMp3(path(name));
        if (!sound || sound->seconds() < 0.05) broken.push_back(name);
    }
    EXPECT_FALSE(builtNames(".mp3").empty());
    EXPECT_TRUE(broken.empty()) << "sounds that do not decode:" << joined(broken);
}

TEST_F(NamedResourcesTest, ParticleListsLoadWithTheirTextures) {
    std::vector<std::string> lists;
    for (const auto& name : builtNames(".plist"))
        if (name != "MultiLanguage.plist") lists.push_back(name);
    ASSERT_FALSE(lists.empty());
    std::vector<std::string> broken;
    for (const auto& name : lists) {
        // The texture is named, not embedded, and must be one of the built pictures.
        const std::string texture = wf::Plist::readFile(name)["textureFileName"].asString();
        if (texture.empty() || !wf::TextureCache::addImage(texture))
            broken.push_back(name + " (texture \"" + texture + "\")");
    }
    EXPECT_TRUE(broken.empty()) << "particle lists whose texture does not load:" << joined(broken);
    broken.clear();
    for (const auto& name : lists) {
        wf::ParticleSystem* system = wf::ParticleSystem::create(name);
        if (!system || !system->isLoaded()) broken.push_back(name);
    }
    wf::AutoreleasePool::drain();
    EXPECT_TRUE(broken.empty()) << "particle lists the engine cannot load:" << joined(broken);
}

TEST_F(NamedResourcesTest, SkeletonsAreBuiltAndLoadWithTheirAtlases) {
    std::vector<std::string> skeletons, missing;
    for (const auto& name : named_->files) {
        if (!endsWith(name, ".json")) continue;
        const std::string base = name.substr(0, name.size() - 5);
        skeletons.push_back(base);
        if (!built(base + ".json") || !built(base + ".atlas")) missing.push_back(base);
    }
    ASSERT_FALSE(skeletons.empty()) << "the game names no skeleton: has the scan broken?";
    if (missing.size() == skeletons.size())
        GTEST_SKIP() << "the skeleton build has not landed yet; the game names:" << joined(skeletons);
    EXPECT_TRUE(missing.empty()) << "skeletons named by the game but not built:" << joined(missing);
    std::vector<std::string> broken;
    for (const auto& base : skeletons) {
        if (!built(base + ".json")) continue;
        wf::SkeletonAnimation* skeleton = wf::SkeletonAnimation::create(base + ".json", base + ".atlas", 1.0f);
        if (!skeleton || !skeleton->isLoaded() || skeleton->getAnimationNames().empty()) broken.push_back(base);
        // The atlas's page pictures: the lines that name a .png.
        std::istringstream atlas(wf::Files::readText(base + ".atlas").value_or(""));
        for (std::string line; std::getline(atlas, line);) {
            while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
            if (endsWith(line, ".png") && !wf::TextureCache::addImage(line))
                broken.push_back(base + " (page \"" + line + "\")");
        }
    }
    wf::AutoreleasePool::drain();
    EXPECT_TRUE(broken.empty()) << "skeletons the engine cannot load:" << joined(broken);
}

} // namespace
