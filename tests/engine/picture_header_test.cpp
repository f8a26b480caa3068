// A picture whose header declares a size beyond the limits (16384 a side) is
// refused from its header alone, before any memory is taken for its pixels: a
// 74-byte file declaring 60000 x 60000 must not cost 14 GB. It shows as the
// stand-in, logged once, as any picture that cannot be read.
#include <zlib.h>

#include <fstream>

#include "engine/canvas/png_encoder.h"
#include "engine/platform/files.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "engine/scene/sprite.h"
#include "tests/support/canvas.h"
#include "tests/support/engine_fixture.h"

namespace {

using Bytes = std::vector<uint8_t>;

void putBigEndian(uint8_t* p, uint32_t value) {
    for (int i = 0; i < 4; ++i) p[i] = uint8_t(value >> (24 - 8 * i));
}

// A real 8 x 8 PNG whose header then declares `width` x `height`, its checksum made right.
Bytes declaring(uint32_t width, uint32_t height) {
    Bytes png = wf::encodePng(wftest::gradient(8, 8));
    putBigEndian(&png[16], width);
    putBigEndian(&png[20], height);
    putBigEndian(&png[29], uint32_t(crc32(0L, &png[12], 17))); // the header chunk: type and 13 bytes
    return png;
}

class PictureHeaderTest : public wftest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        start();
        folder_ = resourceFolder("picture_header");
    }
    int logsNaming(const std::string& name) const {
        int count = 0;
        for (const auto& e : traceEvents("log"))
            count += e["text"].get<std::string>().find(name) != std::string::npos;
        return count;
    }
    std::string folder_;
};

TEST_F(PictureHeaderTest, ASizeBeyondTheLimitsIsRefusedFromTheHeaderAndShowsTheStandIn) {
    struct Case {
        const char* name;
        uint32_t width, height;
    };
    const Case cases[] = {
        {"huge.png", 60000, 60000},       {"wide.png", 16385, 8},    {"tall.png", 8, 16385},
        {"no_width.png", 0, 8},           {"largest.png", 0xFFFFFFFF, 0xFFFFFFFF},
        {"signed.png", 0x80000000u, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes png = declaring(c.width, c.height);
        std::ofstream(folder_ + c.name, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
        EXPECT_TRUE(wf::Image::decode(png).empty());
        clearTrace();
        wf::Sprite* sprite = wf::Sprite::create(c.name);
        EXPECT_EQ(sprite->getContentSize(), wf::Size(96, 96)) << "the stand-in";
        EXPECT_EQ(wf::TextureCache::getTextureForKey(c.name), nullptr);
        wf::Sprite::create(c.name);
        wf::TextureCache::prefetchImage(c.name);
        EXPECT_EQ(logsNaming(c.name), 1) << "logged once";
    }
    // The header's own picture, at its true size, still shows.
    const Bytes fine = declaring(8, 8);
    EXPECT_EQ(wf::Image::decode(fine).width, 8);
}

} // namespace
