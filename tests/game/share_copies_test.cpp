// The desktop's copies of a shared picture: Share works with a relative data
// folder, a name that stands in any form (a dangling symlink too) is skipped,
// and a copy cut short by a crash leaves no temporary for good.
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/files.h"
#include "hosts/desktop/desktop_host_bridge.h"
#include "hosts/desktop/desktop_share.h"
#include "tests/game/room_fixture.h"

namespace fs = std::filesystem;

namespace wftest {
namespace {

class ShareCopiesTest : public RoomTest {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("wf-share-copies-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_);
        previous_ = fs::current_path();
        fs::current_path(root_);
        RoomTest::SetUp();
        wf::Files::setWritablePath("mydata"); // relative, as start-up takes `--data-dir mydata`
        setHostBridge(createDesktopHostBridge());
        openRoom(1, 1);
    }
    void TearDown() override {
        RoomTest::TearDown();
        fs::current_path(previous_);
        fs::remove_all(root_);
    }
    std::vector<std::string> copies() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(sharedPicturesFolder()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    fs::path root_, previous_;
};

TEST_F(ShareCopiesTest, AShareWithARelativeDataFolderKeepsItsCopy) {
    advanceTo(2.6);
    room()->panel->Share(nullptr);
    EXPECT_TRUE(fs::is_regular_file(root_ / "mydata" / SettingPanal::kSnapshotFile));
    EXPECT_FALSE(fs::exists(root_ / "mydata" / "mydata"));
    const std::vector<std::string> kept = copies();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(fs::path(sharedPicturesFolder()), root_ / "mydata" / "Pictures" / "Wumblefold");
}

TEST_F(ShareCopiesTest, ANameThatStandsInAnyFormIsSkippedAndStaleTemporariesGo) {
    const std::string snapshot = wf::Files::writablePath() + "snapshot.png";
    std::ofstream(snapshot) << "a picture";
    const std::string first = keepSharedPicture(snapshot);
    ASSERT_FALSE(first.empty());
    const std::string base = first.substr(0, first.size() - 4);
    // At the next names: a dangling symlink, a folder, a symlink to a folder.
    fs::create_symlink(root_ / "nowhere.png", base + " (2).png");
    fs::create_directory(base + " (3).png");
    fs::create_directory_symlink(root_, base + " (4).png");
    pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    const std::string stale = base + " (9).png.tmp" + std::to_string(child);
    std::ofstream(stale) << "half a picture";

    const std::string next = keepSharedPicture(snapshot);
    EXPECT_EQ(next, base + " (5).png");
    EXPECT_TRUE(fs::is_symlink(base + " (2).png"));
    EXPECT_FALSE(fs::exists(root_ / "nowhere.png")) << "nothing is written through the link";
    EXPECT_FALSE(fs::exists(stale));
}

} // namespace
} // namespace wftest
