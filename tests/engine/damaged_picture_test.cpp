// A damaged PNG. A file cut short or with a damaged chunk is found when it is
// looked up and shows the 96 x 96 stand-in, as a missing file does. One whose
// chunks are whole but whose pixel data will not decode keeps the size its header
// gives (the scene was laid out by it) and shows the stand-in over that size,
// logged once, on the main thread, when its pixels are first needed: the same
// frame whether a worker decoded it long before or nobody had begun.
#include <zlib.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>

#include "engine/canvas/png_encoder.h"
#include "engine/platform/files.h"
#include "engine/render/picture_decoder.h"
#include "engine/render/sdl_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/sprite.h"
#include "tests/support/canvas.h"
#include "tests/support/engine_fixture.h"

namespace {

using Bytes = std::vector<uint8_t>;

uint32_t bigEndian(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// Where the first IDAT chunk starts (its length field).
size_t idatAt(const Bytes& png) {
    for (size_t at = 8; at + 12 <= png.size(); at += bigEndian(&png[at]) + 12)
        if (std::memcmp(&png[at + 4], "IDAT", 4) == 0) return at;
    return 0;
}

// The IDAT's compressed data replaced by bytes no inflater takes, its checksum made right again.
void garble(Bytes& png) {
    const size_t at = idatAt(png), length = bigEndian(&png[at]);
    std::fill(png.begin() + std::ptrdiff_t(at + 8 + 2), png.begin() + std::ptrdiff_t(at + 8 + length), 0xff);
    const uint32_t crc = uint32_t(crc32(0L, &png[at + 4], uInt(length + 4)));
    for (int i = 0; i < 4; ++i) png[at + 8 + length + size_t(i)] = uint8_t(crc >> (24 - 8 * i));
}

class DamagedPictureTest : public wftest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        start();
        folder_ = resourceFolder("damaged_picture");
    }
    void TearDown() override {
        wf::PictureDecoder::setWorkers(-1);
        EngineFixture::TearDown();
    }
    // A 40 x 30 picture written as `name` with `damage` done to its bytes.
    void writeDamaged(const std::string& name, const std::function<void(Bytes&)>& damage) {
        const std::string path = folder_ + name;
        ASSERT_TRUE(wf::writePng(wftest::gradient(40, 30), path));
        Bytes png = *wf::Files::readBytes(path);
        ASSERT_NE(idatAt(png), 0u);
        damage(png);
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    }
    std::vector<std::string> logLines() const {
        std::vector<std::string> lines;
        for (const auto& e : traceEvents("log")) lines.push_back(e["text"].get<std::string>());
        return lines;
    }
    std::string folder_;
};

TEST_F(DamagedPictureTest, AFileCutShortOrWithADamagedChunkIsFoundAtLookup) {
    struct Case {
        const char* name;
        std::function<void(Bytes&)> damage;
    };
    const Case cases[] = {
        {"cut_short.png", [](Bytes& png) { png.resize(png.size() / 2); }},
        {"flipped_byte.png", [](Bytes& png) { png[idatAt(png) + 12] ^= 0x5a; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeDamaged(c.name, c.damage);
        clearTrace();
        wf::Sprite* sprite = wf::Sprite::create(c.name);
        EXPECT_EQ(sprite->getContentSize(), wf::Size(96, 96)) << "the stand-in, as for a missing file";
        EXPECT_EQ(sprite->getFileName(), c.name);
        EXPECT_EQ(wf::TextureCache::getTextureForKey(c.name), nullptr);
        EXPECT_EQ(logLines().size(), 1u) << "said at the lookup";
        wf::Sprite::create(c.name);
        EXPECT_EQ(logLines().size(), 1u) << "once";
    }
}

TEST_F(DamagedPictureTest, DataThatWillNotDecodeShowsTheStandInOverItsSizeLoggedOnceWhenFirstDrawn) {
    writeDamaged("garbled.png", garble);
    auto renderer = wf::SdlRenderer::createOffscreen(40, 30);
    ASSERT_TRUE(renderer);
    renderer->setDesignSize(40, 30);
    std::vector<int> loggedAt;
    for (int workers : {0, 3}) {
        SCOPED_TRACE(workers);
        wf::PictureDecoder::setWorkers(workers);
        wf::TextureCache::removeAllTextures();
        clearTrace();
        const int asked = int(std::lround(now() * 60));
        wf::RefPtr<wf::Sprite> sprite(wf::Sprite::create("garbled.png"));
        sprite->setPosition(20, 15);
        EXPECT_EQ(sprite->getContentSize(), wf::Size(40, 30)) << "the header's size";
        frames(10); // time enough for a worker to find the data bad
        EXPECT_TRUE(logLines().empty()) << "nothing said before the pixels are needed";

        renderer->beginFrame();
        sprite->visit(wf::DrawContext{renderer.get()});
        renderer->endFrame();
        const wf::Image shown = renderer->readPixels();
        const uint8_t* centre = shown.at(20, 15);
        EXPECT_EQ((std::vector<uint8_t>{centre[0], centre[1], centre[2]}), (std::vector<uint8_t>{255, 0, 200}));
        const uint8_t* corner = shown.at(0, 0);
        EXPECT_EQ((std::vector<uint8_t>{corner[0], corner[1], corner[2]}), (std::vector<uint8_t>{40, 40, 40}));
        frames(1);
        EXPECT_EQ(logLines(), std::vector<std::string>{"Image: cannot decode garbled.png"});
        if (!traceEvents("log").empty()) loggedAt.push_back(traceEvents("log").front()["frame"].get<int>() - asked);

        wf::RefPtr<wf::Sprite> again(wf::Sprite::create("garbled.png"));
        renderer->beginFrame();
        again->visit(wf::DrawContext{renderer.get()});
        renderer->endFrame();
        frames(1);
        EXPECT_EQ(logLines().size(), 1u) << "once per name";
    }
    ASSERT_EQ(loggedAt.size(), 2u);
    EXPECT_EQ(loggedAt[0], loggedAt[1]) << "the line's place in the trace does not depend on the workers";
}

} // namespace
