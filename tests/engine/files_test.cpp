// File lookup through the search folders, refused names, and atomic writes
// into the writable folder with their `file` trace event.
#include "engine/platform/files.h"

#include <filesystem>
#include <fstream>

#include "tests/support/engine_fixture.h"

namespace fs = std::filesystem;

namespace {

// Each test gets a fresh tree in the temporary folder: two search folders, tried in the order
// first, second, and a separate data folder for writes. The process id in the name keeps runs at
// the same time apart.
class FilesTest : public wftest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        root_ = fs::temp_directory_path() / ("wf-files-" + std::to_string(::getpid()));
        // Files left by an earlier process with the same id would change what the lookups find.
        fs::remove_all(root_);
        for (const char* folder : {"first", "second", "data"}) fs::create_directories(root_ / folder);
        // a.txt is in both folders and b.txt only in the second, so one shows which folder wins
        // and the other that the search goes on.
        put("first/a.txt", "first a");
        put("second/a.txt", "second a");
        put("second/b.txt", "second b");
        options.resourceDirs = {(root_ / "first").string(), (root_ / "second").string()};
        options.dataDir = (root_ / "data").string();
        // The folders are passed in through the options, so these must be filled in before the
        // start.
        start();
        // Tests count trace events, so those from the start are dropped.
        clearTrace();
    }
    void TearDown() override {
        // The base is torn down while the folders still exist.
        EngineFixture::TearDown();
        fs::remove_all(root_);
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before any
    // lookup. The folder must already exist, as a stream does not create it.
    void put(const std::string& name, const std::string& text) { std::ofstream(root_ / name) << text; }
    fs::path root_;
};

TEST_F(FilesTest, SearchFoldersAreTriedInOrder) {
    EXPECT_EQ(wf::Files::readText("a.txt").value_or(""), "first a");
    EXPECT_EQ(wf::Files::readText("b.txt").value_or(""), "second b");
    EXPECT_EQ(wf::Files::fullPathFor("b.txt"), (root_ / "second/b.txt").string());
    EXPECT_EQ(wf::Files::fullPathFor("missing.txt"), "");
    EXPECT_FALSE(wf::Files::readBytes("missing.txt").has_value());
    EXPECT_FALSE(wf::Files::exists(""));
    // A folder is not a file.
    fs::create_directories(root_ / "first/folder.png");
    EXPECT_FALSE(wf::Files::exists("folder.png"));
}

TEST_F(FilesTest, AbsolutePathsAreUsedAsTheyAre) {
    std::string absolute = (root_ / "second/a.txt").string();
    // The first folder has an a.txt too, but an absolute path skips the search order.
    EXPECT_EQ(wf::Files::fullPathFor(absolute), absolute);
    EXPECT_EQ(wf::Files::readText(absolute).value_or(""), "second a");
    EXPECT_EQ(wf::Files::fullPathFor("/no/such/file.png"), "");
}

TEST_F(FilesTest, NamesThatClimbOutAreRefusedWithALogLine) {
    // The file really exists one level above the search folders, where the first two names lead,
    // so an empty result means refused rather than not found.
    put("secret.txt", "secret");
    for (const char* name : {"../secret.txt", "x/../../secret.txt", ".."}) {
        SCOPED_TRACE(name);
        clearTrace();
        EXPECT_EQ(wf::Files::fullPathFor(name), "");
        EXPECT_EQ(traceEvents("log").size(), 1u);
    }
    // A name that only contains dots is fine.
    put("first/a..b.txt", "dots");
    // Only a whole path part of two dots climbs; two dots inside a name do not.
    EXPECT_EQ(wf::Files::readText("a..b.txt").value_or(""), "dots");
}

TEST_F(FilesTest, AtomicWriteLandsInTheWritableFolderAndIsTraced) {
    EXPECT_EQ(wf::Files::writablePath(), (root_ / "data").string() + "/");
    ASSERT_TRUE(wf::Files::writeFileAtomically("Image_Save.png", {1, 2, 3}));
    // The absolute form names the same file. Two bytes replace three, so the read below also shows
    // that nothing of the old content is left.
    ASSERT_TRUE(wf::Files::writeFileAtomically(wf::Files::writablePath() + "Image_Save.png", {4, 5}));
    auto bytes = wf::Files::readBytes((root_ / "data/Image_Save.png").string());
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(*bytes, (std::vector<uint8_t>{4, 5}));
    auto events = traceEvents("file");
    ASSERT_EQ(events.size(), 2u);
    // Relative to the writable folder, so traces do not depend on where the data lives.
    EXPECT_EQ(events[0]["path"], "Image_Save.png");
    EXPECT_EQ(events[1]["path"], "Image_Save.png");
    EXPECT_FALSE(wf::Files::writeFileAtomically((root_ / "no/such/folder/x.png").string(), {1}));
    // The failed write adds no event.
    EXPECT_EQ(traceEvents("file").size(), 2u);
}

TEST_F(FilesTest, WritableFolderIsCreatedOnDemand) {
    fs::path nested = root_ / "new/deeper";
    wf::Files::setWritablePath(nested.string());
    // The trailing slash lets a file name be appended directly, as the write test does.
    EXPECT_EQ(wf::Files::writablePath(), nested.string() + "/");
    EXPECT_TRUE(fs::is_directory(nested));
}

} // namespace
