// The Share button: the picture of the room that the host offers for sharing,
// taken without the panel's buttons and without the hand whatever the panel
// and the hand are doing, and the two seconds of rest after it.
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/platform/files.h"
#include "engine/render/image.h"
#include "engine/scene/menu.h"
#include "engine/scene/sprite.h"
#include "game/app/globals.h"
#include "hosts/desktop/desktop_host_bridge.h"
#include "hosts/desktop/desktop_share.h"
#include "engine/platform/host_callbacks.h"
#include "game/bridge/host_callbacks.h"
#include "game/rooms/phase3_bed_making.h"
#include "tests/game/room_fixture.h"

namespace fs = std::filesystem;

namespace wftest {
namespace {

std::vector<uint8_t> bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

wf::Image pictureAt(const std::string& path) { return wf::Image::decode(bytesOf(path)); }

class ShareTest : public RoomTest {
protected:
    void SetUp() override {
        RoomTest::SetUp();
        registerHostCallbacks();
        openRoom(1, 1);
    }

    SettingPanal* panel() { return room()->panel; }
    std::string savedPath() { return wf::Files::writablePath() + SettingPanal::kSnapshotFile; }
    int shares() const {
        return static_cast<int>(std::count_if(hostCalls.begin(), hostCalls.end(),
                                              [](const auto& c) { return c.operation == "SaveImageAndroidJNI"; }));
    }

    wf::MenuItemSprite* const* items() {
        SettingPanal* p = panel();
        buttons_ = {p->shareItem, p->soundItem, p->menuItem, p->voiceItem, p->nextItem, p->prevItem, p->settingItem};
        return buttons_.data();
    }

    // What the window shows in this very frame with the buttons and the hand
    // taken away and the squeeze undone: what the snapshot must be.
    wf::Image frameWithoutPanel() {
        RoomFrame* r = room();
        const float squeeze = r->getScaleY();
        const float handX = r->hand->getScaleX(), handY = r->hand->getScaleY();
        std::vector<bool> shown;
        for (int i = 0; i < 7; ++i) {
            shown.push_back(items()[i]->isVisible());
            items()[i]->setVisible(false);
        }
        r->hand->setScale(0.0f);
        r->setScaleY(1.0f);
        const std::string path = screenshot(::testing::UnitTest::GetInstance()->current_test_info()->name());
        r->setScaleY(squeeze);
        r->hand->setScale(handX, handY);
        for (int i = 0; i < 7; ++i) items()[i]->setVisible(shown[i]);
        return pictureAt(path);
    }

    // Share of pixels that differ by more than `by` in a channel. The snapshot is
    // drawn by the canvas rasteriser, the screenshot by SDL's: edges may differ.
    static double differing(const wf::Image& a, const wf::Image& b, int by) {
        if (a.width != b.width || a.height != b.height) return 1.0;
        size_t off = 0;
        for (size_t i = 0; i < a.pixels.size(); i += 4)
            for (int c = 0; c < 3; ++c)
                if (std::abs(int(a.pixels[i + c]) - int(b.pixels[i + c])) > by) {
                    ++off;
                    break;
                }
        return double(off) / double(size_t(a.width) * a.height);
    }

    std::array<wf::MenuItemSprite*, 7> buttons_{};
};

TEST_F(ShareTest, TheSnapshotIsTheRoomAtFullHeightWithoutButtonsOrHand) {
    struct Case {
        const char* name;
        bool foldedOut;
        const char* squeeze; // the host's value, "" for none
    };
    for (const Case& c : {Case{"folded in", false, ""}, Case{"folded out", true, ""}, Case{"squeezed", false, "80"},
                          Case{"folded out and squeezed", true, "85"}}) {
        SCOPED_TRACE(c.name);
        openRoom(1, 1);
        advanceTo(2.6); // the hand is demonstrating
        if (c.foldedOut) {
            press(panel()->settingMenu);
            advance(1.5);
        }
        if (*c.squeeze) {
            wf::HostCallbacks::deliver("ScaleMyView", c.squeeze);
            advance(1.0);
        }
        const float squeeze = room()->getScaleY();
        const float handScale = room()->hand->getScaleX();
        ASSERT_TRUE(room()->hand->isVisible());
        const wf::Image expected = frameWithoutPanel();
        const int before = shares();
        panel()->Share(nullptr); // no frame in between: the very same frame

        const wf::Image saved = pictureAt(savedPath());
        ASSERT_FALSE(saved.empty());
        EXPECT_EQ(saved.width, 1024);
        EXPECT_EQ(saved.height, 768);
        EXPECT_LT(differing(saved, expected, 48), 0.01) << "the snapshot is what the window shows, minus the panel";
        EXPECT_EQ(shares(), before + 1);
        // Everything is back as it was, in the same frame.
        EXPECT_FLOAT_EQ(room()->getScaleY(), squeeze);
        EXPECT_FALSE(IsScaleWithAnimation);
        EXPECT_FLOAT_EQ(room()->hand->getScaleX(), handScale);
        for (int i = 0; i < 7; ++i) EXPECT_TRUE(items()[i]->isVisible());
        advance(2.1);
    }
}

TEST_F(ShareTest, ThePictureShowsNoButtonInEitherFoldOfTheColumn) {
    // The gear's place: a snapshot with the button would show its rim there.
    advanceTo(2.6);
    for (bool foldOut : {false, true}) {
        SCOPED_TRACE(foldOut ? "folded out" : "folded in");
        if (foldOut) {
            press(panel()->settingMenu);
            advance(1.5);
        }
        const wf::Image expected = frameWithoutPanel();
        panel()->Share(nullptr);
        const wf::Image saved = pictureAt(savedPath());
        ASSERT_FALSE(saved.empty());
        int looked = 0;
        for (wf::Menu* menu : {panel()->settingMenu, panel()->soundMenu, panel()->shareMenu, panel()->nextMenu}) {
            if (menu->getChildren().front()->getScaleX() == 0.0f) continue; // folded away
            const wf::Vec2 p = buttonPoint(menu);
            const int x = int(p.x), y = 767 - int(p.y);
            const uint8_t* a = saved.at(x, y);
            const uint8_t* b = expected.at(x, y);
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(a[k], b[k], 8) << "a button shows in the snapshot at (" << x << ", " << y << ")";
            ++looked;
        }
        EXPECT_GE(looked, foldOut ? 4 : 2);
        advance(2.1);
    }
}

TEST_F(ShareTest, TheHandGoesOnDemonstratingAfterTheSnapshot) {
    advanceTo(2.6);
    wf::Sprite* hand = room()->hand;
    const wf::Vec2 at = hand->getPosition();
    const int actions = static_cast<int>(hand->getNumberOfRunningActions());
    panel()->Share(nullptr);
    EXPECT_EQ(static_cast<int>(hand->getNumberOfRunningActions()), actions);
    advance(0.2);
    EXPECT_NE(hand->getPosition(), at) << "the hand moves on";
    EXPECT_TRUE(hand->isVisible());
}

TEST_F(ShareTest, AfterAShareTheColumnAndTheBackKeyRestForTwoSeconds) {
    advanceTo(2.6);
    press(panel()->settingMenu);
    advance(1.5);
    press(panel()->shareMenu);
    EXPECT_EQ(shares(), 1);
    EXPECT_EQ(effectsPlayed("Other button.mp3"), 2) << "the gear and Share each click once";
    // A second press within the pulse, and one within the 2 s: neither shares again.
    panel()->Share(nullptr);
    advance(0.5);
    press(panel()->shareMenu);
    EXPECT_EQ(shares(), 1);
    EXPECT_FALSE(panel()->shareMenu->isEnabled());
    back();
    advance(0.5);
    EXPECT_EQ(runningScreen(), "Phase1") << "the back key waits for the rest to end";
    advance(1.0); // 2.0 s after the share
    EXPECT_TRUE(panel()->shareMenu->isEnabled());
    press(panel()->shareMenu);
    EXPECT_EQ(shares(), 2);
}

TEST_F(ShareTest, TheBedroomsArrowIsLeftOutOfThePictureAndShowsAgain) {
    openRoom(3, 4);
    advanceTo(2.6);
    auto* bed = dynamic_cast<BedMakingTask*>(room());
    ASSERT_NE(bed, nullptr);
    bed->bedIndicator->setVisible(false);
    const wf::Image withoutArrow = frameWithoutPanel();
    bed->bedIndicator->setVisible(true); // the arrow points at the sheet
    panel()->Share(nullptr);
    EXPECT_TRUE(bed->bedIndicator->isVisible()) << "the arrow is back for the child";
    const wf::Image saved = pictureAt(savedPath());
    // Where the arrow stands, the picture is the bed without it.
    const wf::Rect local = bed->bedIndicator->getBoundingBox();
    const wf::Vec2 lo = bed->bedIndicator->getParent()->convertToWorldSpace({local.getMinX(), local.getMinY()});
    const wf::Vec2 hi = bed->bedIndicator->getParent()->convertToWorldSpace({local.getMaxX(), local.getMaxY()});
    const wf::Rect box(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
    int off = 0, looked = 0;
    for (int y = int(box.getMinY()); y < int(box.getMaxY()); ++y)
        for (int x = int(box.getMinX()); x < int(box.getMaxX()); ++x, ++looked) {
            const uint8_t* a = saved.at(x, 767 - y);
            const uint8_t* b = withoutArrow.at(x, 767 - y);
            off += std::abs(int(a[0]) - int(b[0])) + std::abs(int(a[1]) - int(b[1])) + std::abs(int(a[2]) - int(b[2])) >
                48;
        }
    ASSERT_GT(looked, 100);
    EXPECT_LT(off, looked / 20) << "the arrow shows in the picture";
}

// A folder the game may not write into: read-only for a user; for root (who
// may write anyway) the temporary file's name is taken by a folder.
void makeUnwritable(const std::string& folder, const std::string& file) {
    if (::geteuid() == 0) fs::create_directory(folder + file + ".tmp" + std::to_string(::getpid()));
    else ::chmod(folder.c_str(), 0555);
}

TEST_F(ShareTest, AFailedSaveOffersNothingAndLeavesTheEarlierPicture) {
    advanceTo(2.6);
    panel()->Share(nullptr);
    ASSERT_EQ(shares(), 1);
    const std::vector<uint8_t> earlier = bytesOf(savedPath());
    ASSERT_FALSE(earlier.empty());
    advance(2.1);
    const std::string folder = wf::Files::writablePath();
    makeUnwritable(folder, SettingPanal::kSnapshotFile);
    clearTrace();
    advance(0.5); // the room has moved on: a new picture would differ
    panel()->Share(nullptr);
    ::chmod(folder.c_str(), 0755);
    EXPECT_EQ(shares(), 1) << "the host is not asked to share a stale picture";
    EXPECT_EQ(bytesOf(savedPath()), earlier);
    bool logged = false;
    for (const auto& e : traceEvents("log"))
        logged = logged || e["text"].get<std::string>().find("could not be saved") != std::string::npos;
    EXPECT_TRUE(logged);
    EXPECT_FALSE(panel()->shareMenu->isEnabled()) << "the press still rests the column";
}

TEST_F(ShareTest, TheDesktopKeepsEachSharedPictureInThePicturesFolderWithoutOverwriting) {
    setHostBridge(createDesktopHostBridge());
    advanceTo(2.6);
    panel()->Share(nullptr);
    advance(2.1);
    panel()->Share(nullptr);
    panel()->Share(nullptr); // within the pulse: ignored
    const std::string folder = sharedPicturesFolder();
    EXPECT_EQ(folder.rfind(wf::Files::writablePath(), 0), 0u) << "a run given a data folder keeps them there";
    std::vector<std::string> kept;
    for (const auto& entry : fs::directory_iterator(folder)) kept.push_back(entry.path().filename().string());
    std::sort(kept.begin(), kept.end());
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].rfind("Wumblefold 2000-01-01 00-00-", 0), 0u) << kept[0];
    EXPECT_EQ(bytesOf(folder + "/" + kept[1]), bytesOf(savedPath())) << "the copy is the latest snapshot";
    // Within the same second as the last share: each copy takes the next number.
    const std::string again = keepSharedPicture(savedPath());
    const std::string third = keepSharedPicture(savedPath());
    EXPECT_NE(again.find(" (2).png"), std::string::npos) << again;
    EXPECT_NE(third.find(" (3).png"), std::string::npos) << third;
    int files = 0;
    for (const auto& e : traceEvents("file"))
        files += e["path"].get<std::string>().rfind("Pictures/Wumblefold/", 0) == 0;
    EXPECT_EQ(files, 4) << "each copy is traced as a file event";
}

} // namespace
} // namespace wftest
