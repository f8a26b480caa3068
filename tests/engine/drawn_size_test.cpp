// Pictures rendered at the size they are drawn: a PNG's design-size chunk gives the
// size the game lays the picture out at, its pixels stay fewer; content sizes and
// taps go by the design size, the renderer samples the pixels over it. And the
// census of drawn scales measures a draw in the picture's design units.
#include <cmath>
#include <fstream>

#include <zlib.h>

#include "engine/render/drawn_scales.h"
#include "engine/render/picture_decoder.h"
#include "engine/render/sdl_renderer.h"
#include "engine/scene/sprite.h"
#include "tests/engine/scene_fixture.h"

namespace {

using wftest::SceneTest;

void putBigEndian(std::vector<uint8_t>& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(uint8_t(v >> s));
}

// The PNG at `path` with a design-size chunk of `text` after its header, as render.py writes it.
void addDesignSize(const std::string& path, const std::string& text) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<uint8_t> chunk;
    const std::string data = std::string(wf::kDesignSizeKeyword) + '\0' + text;
    putBigEndian(chunk, uint32_t(data.size()));
    const std::string typed = "tEXt" + data;
    chunk.insert(chunk.end(), typed.begin(), typed.end());
    putBigEndian(chunk, uint32_t(crc32(0L, reinterpret_cast<const Bytef*>(typed.data()), uInt(typed.size()))));
    png.insert(png.begin() + 33, chunk.begin(), chunk.end()); // after signature and header chunk
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
}

class DrawnSizeTest : public SceneTest {
protected:
    // A w x h picture whose left half is clear, its right half opaque red.
    void writeHalfClear(const std::string& name, int w = 32, int h = 16) {
        writePicture(name, w, h);
        wf::Image image;
        image.width = w;
        image.height = h;
        image.pixels.assign(size_t(w * h) * 4, 255);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint8_t* p = &image.pixels[size_t(y * w + x) * 4];
                p[1] = p[2] = 0;
                if (x < w / 2) p[3] = 0;
            }
        ASSERT_TRUE(image.savePng(pictureFolder + "/" + name));
    }
};

TEST_F(DrawnSizeTest, TheDesignSizeChunkGivesTheLayoutSizeAndADamagedOneThePixelSize) {
    struct Case {
        const char* text; // null: no chunk
        int width, height;
    } cases[] = {
        {"64 32", 64, 32},    // rendered at half size
        {nullptr, 32, 16},    // a picture at its own size
        {"64x32", 32, 16},    // damaged: the pixel size, and a log line
        {"64 32 1", 32, 16},  // trailing words
        {"0 32", 32, 16},     // no size a picture has
        {"99999 32", 32, 16}, // larger than any picture
        {"", 32, 16},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string name = "case" + std::to_string(n++) + ".png";
        writeHalfClear(name);
        if (c.text) addDesignSize(pictureFolder + "/" + name, c.text);
        wf::Sprite* sprite = wf::Sprite::create(name);
        const wf::Texture* texture = sprite->getTexture();
        SCOPED_TRACE(c.text ? c.text : "(none)");
        EXPECT_EQ(texture->getWidth(), c.width);
        EXPECT_EQ(texture->getHeight(), c.height);
        EXPECT_EQ(texture->getPixelWidth(), 32);
        EXPECT_EQ(texture->getPixelHeight(), 16);
        EXPECT_EQ(sprite->getContentSize().width, float(c.width));
        EXPECT_EQ(sprite->getContentSize().height, float(c.height));
        EXPECT_EQ(texture->getImage().width, 32) << "the pixels are the file's";
    }
}

TEST_F(DrawnSizeTest, ClearAreasAndSeeThroughBoundsAreInDesignUnits) {
    writeHalfClear("half.png", 128, 64); // the alpha map's tiles are 32 texels a side
    addDesignSize(pictureFolder + "/half.png", "256 128");
    wf::Texture* texture = wf::TextureCache::addImage("half.png");
    texture->getImage(); // decoded, its alpha map made
    EXPECT_TRUE(texture->isClearIn(0, 0, 128, 128)) << "the clear left half, in design units";
    EXPECT_FALSE(texture->isClearIn(128, 0, 128, 128));
    EXPECT_FALSE(texture->isClearIn(120, 10, 16, 16)) << "a rectangle over the edge";
    EXPECT_TRUE(texture->isClearInTexels(0, 0, 64, 64));
    int x = 0, y = 0, w = 0, h = 0;
    ASSERT_TRUE(texture->seeThroughBounds(x, y, w, h));
    EXPECT_EQ(x, 0);
    EXPECT_EQ(x + w, 128) << "the clear half, in design units";
    EXPECT_EQ(h, 128);
}

TEST_F(DrawnSizeTest, APictureRenderedAtHalfSizeDrawnAtItsDesignSizeShowsAsItsPixelsDoAtOne) {
    auto renderer = wf::SdlRenderer::createOffscreen(1024, 768);
    ASSERT_TRUE(renderer);
    director->setRenderer(renderer.get());
    writeHalfClear("small.png");
    writeHalfClear("plain.png");
    addDesignSize(pictureFolder + "/small.png", "64 32");
    auto shot = [&](const std::string& name, float scale) {
        layer->removeAllChildren();
        wf::Sprite* sprite = wf::Sprite::create(name);
        sprite->setPosition(100, 100);
        sprite->setScale(scale);
        layer->addChild(sprite);
        renderer->beginFrame();
        frames(1);
        renderer->endFrame();
        return renderer->readPixels();
    };
    // Both cover 32 x 16 units of a window drawn 1:1, each texel to one output pixel.
    const wf::Image plain = shot("plain.png", 1.0f);
    const wf::Image small = shot("small.png", 0.5f);
    EXPECT_EQ(plain.pixels, small.pixels);
    director->setRenderer(nullptr);
}

TEST_F(DrawnSizeTest, ADrawsScaleIsTheLargerOfThePicturesTwoAxesInDesignUnits) {
    wf::RefPtr<wf::Texture> texture(wf::Texture::create(wf::Image::standIn(200, 100), "p"));
    struct Case {
        float sx, sy, turn; // the picture's scale along its axes, and its rotation in radians
        double expected;
    } cases[] = {
        {1.0f, 1.0f, 0.0f, 1.0}, {0.5f, 0.5f, 0.0f, 0.5}, {0.5f, 0.25f, 0.0f, 0.5},
        {0.3f, 0.7f, 0.0f, 0.7}, {0.6f, 0.6f, 0.7f, 0.6}, {-0.4f, 0.4f, 0.0f, 0.4}, // flipped
    };
    for (const Case& c : cases) {
        wf::Vertex v[4];
        const float u[4] = {0, 1, 1, 0}, t[4] = {1, 1, 0, 0};
        for (int i = 0; i < 4; ++i) {
            const float x = u[i] * 200 * c.sx, y = (1 - t[i]) * 100 * c.sy;
            v[i].position = {300 + x * std::cos(c.turn) - y * std::sin(c.turn),
                             200 + x * std::sin(c.turn) + y * std::cos(c.turn)};
            v[i].texCoord = {u[i], t[i]};
        }
        const uint16_t quad[6] = {0, 1, 2, 0, 2, 3};
        EXPECT_NEAR(wf::DrawnScales::scaleOf(*texture, v, 4, quad, 6), c.expected, 1e-4)
            << c.sx << " x " << c.sy << " turned " << c.turn;
    }
}

} // namespace
