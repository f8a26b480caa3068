// A missing picture never stops play: with one picture a task's player needs taken out
// of the resources, the task still shows something to touch where it was, and the
// player still plays it to the end.
#include <filesystem>
#include <string>
#include <unistd.h>

#include "tests/player/strategy.h"

namespace player {
namespace {

namespace fs = std::filesystem;

// One case of the suite: a strategy's name() and the picture it has to do without. The picture is
// a bare file name, since SetUp compares it with the last part of each path in the resource
// folder.
struct MissingPicture {
    const char* strategy;
    const char* picture;
};

// Gives the task a resource folder that differs from the built one by a single file. The folder
// must be complete before the test body calls openTask, because that is where the engine is
// started with these options.
class MissingPictureTest : public Player, public ::testing::WithParamInterface<MissingPicture> {
protected:
    // The built resources, every file but the missing one, as links in a folder of their own.
    void SetUp() override {
        Player::SetUp();
        // The process id keeps test processes running side by side apart, and the picture's name
        // does the same for cases within one process.
        resources = fs::temp_directory_path() /
            ("wf_missing_" + std::to_string(getpid()) + "_" + std::string(GetParam().picture));
        // A folder left by an earlier process with the same id would make create_symlink throw on
        // the first name already there.
        fs::remove_all(resources);
        fs::create_directories(resources);
        bool found = false;
        // The walk covers the top level only. A subfolder would be linked whole, so the picture
        // has to lie directly in the resource folder to be left out.
        for (const auto& entry : fs::directory_iterator(WF_TEST_RESOURCE_DIR)) {
            if (entry.path().filename() == GetParam().picture) {
                found = true;
                continue;
            }
            fs::create_symlink(entry.path(), resources / entry.path().filename());
        }
        // Without this check a misspelt or renamed picture would leave the folder complete and the
        // case would test nothing. A fatal failure in SetUp makes the test body be skipped, while
        // TearDown still runs.
        ASSERT_TRUE(found) << GetParam().picture << " is not a built picture";
        // Replaces the whole list, so the built folder is not named beside the copy and cannot
        // supply the picture after all.
        options.resourceDirs = {resources.string()};
        shotPrefix = "missing_" + fs::path(GetParam().picture).stem().string() + "_";
    }
    void TearDown() override {
        // The base class finishes first, so the folder is still there while the engine is being
        // taken down.
        Player::TearDown();
        std::error_code ec;
        // Removes the links themselves and not the files they point to. With the error code given,
        // a folder that cannot be deleted does not throw out of TearDown.
        fs::remove_all(resources, ec);
    }
    fs::path resources;
};

TEST_P(MissingPictureTest, TheTaskIsStillPlayedToItsEnd) {
    Strategy* strategy = nullptr;
    for (Strategy* s : strategies())
        if (s->name() == GetParam().strategy) strategy = s;
    ASSERT_NE(strategy, nullptr) << "no strategy " << GetParam().strategy;
    openTask(strategy->room(), strategy->task());

    const double completedAt = strategy->playToCompletion(*this);
    // A negative result means the task was not finished; otherwise it is a time.
    ASSERT_GE(completedAt, 0.0) << "not finished without " << GetParam().picture;
    // For room 1 this gives "Level1_Sub_Level_Finished". The list is indexed by the task number
    // itself, with no shift by one.
    const std::string flags = "Level" + std::to_string(strategy->room()) + "_Sub_Level_Finished";
    EXPECT_EQ(state()[flags][strategy->task()], true);
    int logged = 0;
    for (const auto& e : events("log"))
        logged += e.value("text", "").find(GetParam().picture) != std::string::npos ? 1 : 0;
    EXPECT_EQ(logged, 1) << "the missing picture is logged once";
}

INSTANTIATE_TEST_SUITE_P(Pictures, MissingPictureTest,
                         ::testing::Values(MissingPicture{"BookShelf", "Phase1_BookView_Self_Book1.png"},
                                           MissingPicture{"BookShelf", "Phase1_BookView_Self_Book2.png"},
                                           MissingPicture{"BookShelf", "Phase1_BookView_Self_Book3.png"},
                                           MissingPicture{"BookShelf", "Phase1_BookView_Self_Book4.png"},
                                           MissingPicture{"BookShelf", "Phase1_BookView_Self_Book1_Shadow.png"},
                                           MissingPicture{"BookShelf", "Phase1_BookView_Self_Book2_Shadow.png"},
                                           MissingPicture{"BookShelf", "Phase1_BookView_Self_Book3_Shadow.png"},
                                           MissingPicture{"BookShelf", "Phase1_BookView_Self_Book4_Shadow.png"},
                                           MissingPicture{"BookShelf", "Phase1_BookView_Ward_Book1.png"},
                                           MissingPicture{"BookShelf", "Phase1_BookView_Ward_Book2.png"},
                                           MissingPicture{"BookShelf", "Phase1_BookView_Ward_Book3.png"},
                                           MissingPicture{"BookShelf", "Phase1_BookView_Ward_Book4.png"},
                                           MissingPicture{"BookShelf", "Phs1_Book_View_Frame_1.png"},
                                           MissingPicture{"BookShelf", "Phs1_Book_View_Frame_4.png"},
                                           MissingPicture{"BookShelf", "Phase1_BookView_Bottom_Self_Ipad.png"},
                                           MissingPicture{"Garbage", "Floor_Cleaning_View_Dust1.png"},
                                           MissingPicture{"Garbage", "Floor_Cleaning_View_Dust3.png"},
                                           MissingPicture{"Garbage", "Phase1_MainView_Dustbin.png"},
                                           MissingPicture{"ShoeRack", "ShoesView_Self_Shoes1.png"},
                                           MissingPicture{"ShoeRack", "ShoesView_Self_Shoes6_Shadow.png"},
                                           MissingPicture{"Clothes", "Phs3_DressView_basket_Hint.png"},
                                           MissingPicture{"Clothes", "Phs3_DressView_Dress_Hanging_Stick.png"}),
                         [](const ::testing::TestParamInfo<MissingPicture>& info) {
                             // GoogleTest accepts only letters, digits and underscores here, and
                             // the names must differ within the suite. The first Frame case
                             // becomes "BookShelf_Phs1_Book_View_Frame_1_png".
                             std::string name = std::string(info.param.strategy) + "_" + info.param.picture;
                             for (char& c : name)
                                 if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

} // namespace
} // namespace player
