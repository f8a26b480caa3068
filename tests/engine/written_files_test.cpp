// What the game writes, whatever folder it is given: a relative data folder is
// made absolute once (so no writer puts it in front of a name twice), a
// symlinked settings file stays a link, a later version's settings survive a
// save, and the temporaries of writes cut short by a crash are removed.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/canvas/png_encoder.h"
#include "engine/platform/atomic_write.h"
#include "engine/platform/files.h"
#include "engine/platform/settings.h"
#include "engine/render/image.h"
#include "tests/support/engine_fixture.h"

namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The id of a process that has ended (and been reaped).
pid_t goneProcess() {
    pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

class WrittenFilesTest : public wftest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        root_ = fs::temp_directory_path() / ("wf-written-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "cwd");
        previous_ = fs::current_path();
        fs::current_path(root_ / "cwd");
        for (const char* name : {"HOME", "XDG_DATA_HOME"}) {
            const char* value = std::getenv(name);
            saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    void TearDown() override {
        EngineFixture::TearDown();
        for (const auto& [name, value] : saved_) {
            if (value) ::setenv(name.c_str(), value->c_str(), 1);
            else ::unsetenv(name.c_str());
        }
        fs::current_path(previous_);
        fs::remove_all(root_);
    }
    fs::path root_, previous_;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(WrittenFilesTest, ARelativeDataFolderIsTheSameFolderForEveryWriter) {
    struct Case {
        const char* name;
        const char* dataDir;  // --data-dir, "" for none
        const char* xdg;      // XDG_DATA_HOME, nullptr for unset
        const char* home;     // HOME, nullptr for unset
        const char* expected; // the folder, relative to the working folder
    };
    const std::string homeFolder = (root_ / "home").string();
    const Case cases[] = {
        {"--data-dir mydata", "mydata", nullptr, homeFolder.c_str(), "mydata"},
        {"--data-dir ./a/../mydata", "./a/../mydata", nullptr, homeFolder.c_str(), "mydata"},
        // A relative XDG_DATA_HOME is not valid and is ignored.
        {"relative XDG_DATA_HOME", "", "xdg", homeFolder.c_str(), "../home/.local/share/wumblefold"},
        {"relative HOME", "", nullptr, "rhome", "rhome/.local/share/wumblefold"},
        {"no HOME", "", nullptr, nullptr, "wumblefold-data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        wf::EngineHost::shutdown();
        if (c.xdg) ::setenv("XDG_DATA_HOME", c.xdg, 1);
        else ::unsetenv("XDG_DATA_HOME");
        if (c.home) ::setenv("HOME", c.home, 1);
        else ::unsetenv("HOME");
        options.dataDir = c.dataDir;
        start();
        if (!*c.dataDir) wf::Files::setWritablePath(""); // the fixture gave it a fresh folder: back to the default
        const fs::path expected = fs::weakly_canonical(root_ / "cwd" / c.expected);
        EXPECT_EQ(fs::path(wf::Files::writablePath()), expected / "");
        // The snapshot's way: the PNG writer and the atomic writer both take relative names.
        wf::Image picture = wf::Image::standIn(4, 4);
        ASSERT_TRUE(wf::writePng(picture, "Image_Save.png"));
        EXPECT_TRUE(fs::is_regular_file(expected / "Image_Save.png"));
        ASSERT_TRUE(wf::Files::writeFileAtomically("note.txt", {'x'}));
        EXPECT_EQ(readAll(expected / "note.txt"), "x");
        EXPECT_FALSE(fs::exists(expected / c.expected)) << "the folder was put in front twice";
        EXPECT_FALSE(fs::exists(root_ / "cwd" / "xdg"));
    }
}

TEST_F(WrittenFilesTest, ALaterVersionsSettingsAreKeptAsTheyStandInEverySave) {
    const fs::path data = root_ / "data";
    fs::create_directories(data);
    const std::string later =
        R"({"bools":{"a":true},"floats":{"volume":0.5},"ints":{"b":2},"version":3,"z":[1,{"k":null}]})";
    std::ofstream(data / "settings.json") << later;
    options.dataDir = data.string();
    start();
    EXPECT_TRUE(wf::Settings::getBool("a"));
    wf::Settings::setInt("b", 7);
    ASSERT_TRUE(wf::Settings::flush());
    wf::EngineHost::shutdown();
    start();
    wf::Settings::setBool("c", false);
    ASSERT_TRUE(wf::Settings::flush());
    EXPECT_EQ(readAll(data / "settings.json"),
              R"({"bools":{"a":true,"c":false},"floats":{"volume":0.5},"ints":{"b":7},"version":3,"z":[1,{"k":null}]})"
              "\n");
    EXPECT_FALSE(fs::exists(data / "settings.json.corrupt")) << "nothing was lost, so nothing is kept aside";
}

TEST_F(WrittenFilesTest, ASymlinkedSettingsFileStaysALinkAndItsFileIsReplaced) {
    struct Case {
        const char* name;
        fs::path link; // what settings.json points to
    };
    const fs::path data = root_ / "data", elsewhere = root_ / "elsewhere";
    const Case cases[] = {
        {"absolute link to another folder", elsewhere / "real.json"},
        {"relative link", "../elsewhere/real.json"},
        {"link to a link", "chain.json"},
        {"dangling link", elsewhere / "not-yet.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        wf::EngineHost::shutdown();
        fs::remove_all(data);
        fs::remove_all(elsewhere);
        fs::create_directories(data);
        fs::create_directories(elsewhere);
        std::ofstream(elsewhere / "real.json") << R"({"ints":{"b":1}})";
        fs::create_symlink(elsewhere / "real.json", data / "chain.json");
        fs::create_symlink(c.link, data / "settings.json");
        options.dataDir = data.string();
        start();
        wf::Settings::setInt("b", 5);
        ASSERT_TRUE(wf::Settings::flush());
        EXPECT_TRUE(fs::is_symlink(data / "settings.json"));
        EXPECT_EQ(fs::read_symlink(data / "settings.json"), c.link);
        EXPECT_EQ(readAll(data / "settings.json"), "{\"bools\":{},\"ints\":{\"b\":5}}\n");
        // No temporary in either folder.
        for (const fs::path& folder : {data, elsewhere})
            for (const auto& entry : fs::directory_iterator(folder))
                EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
    }
}

TEST_F(WrittenFilesTest, StartUpRemovesTheTemporariesOfWritesWhoseProcessIsGone) {
    const fs::path data = root_ / "data";
    fs::create_directories(data);
    const std::string gone = std::to_string(goneProcess());
    const std::string alive = std::to_string(::getppid());
    const char* const removed[] = {"settings.json.tmp", "Image_Save.png.tmp", "anything.tmp"};
    for (const char* name : removed) std::ofstream(data / (name + gone)) << "half";
    // Kept: a writer still at it, and names that are not a temporary of ours.
    const std::vector<std::string> kept = {"Image_Save.png.tmp" + alive, ".tmp" + gone, "notes.tmp",
                                           "notes.tmp" + gone + "x", "settings.json"};
    for (const std::string& name : kept) std::ofstream(data / name) << "{}";
    fs::create_directory(data / ("folder.tmp" + gone));
    options.dataDir = data.string();
    start();
    for (const char* name : removed) EXPECT_FALSE(fs::exists(data / (name + gone))) << name;
    for (const std::string& name : kept) EXPECT_TRUE(fs::exists(data / name)) << name;
    EXPECT_TRUE(fs::is_directory(data / ("folder.tmp" + gone)));
}

} // namespace
