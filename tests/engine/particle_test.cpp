// Particle systems: a small burst run for a fixed time gives the same pixels
// on every run and sends its particles the way its angle says; duration ends
// the emission but the node stays; an embedded gzip'd picture serves as the
// texture; malformed lists give an empty system and a log line.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>
#include <zlib.h>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/ref.h"
#include "engine/base/trace.h"
#include "engine/canvas/png_encoder.h"
#include "engine/particles/particle_system.h"
#include "engine/platform/files.h"
#include "tests/support/canvas.h"
#include "tests/support/engine_fixture.h"

namespace {

// One folder per test process: ctest runs the cases of this suite side by side.
const std::string kFolder =
    wftest::EngineFixture::artefactDir() + "particle_fixture_" + std::to_string(::getpid()) + "/";

std::string gzipBase64(const std::vector<uint8_t>& bytes) {
    z_stream z{};
    deflateInit2(&z, 9, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY); // 16: gzip wrapper
    std::vector<uint8_t> packed(deflateBound(&z, uLong(bytes.size())) + 32);
    z.next_in = const_cast<Bytef*>(bytes.data());
    z.avail_in = uInt(bytes.size());
    z.next_out = packed.data();
    z.avail_out = uInt(packed.size());
    deflate(&z, Z_FINISH);
    packed.resize(z.total_out);
    deflateEnd(&z);
    static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < packed.size(); i += 3) {
        uint32_t n = uint32_t(packed[i]) << 16;
        if (i + 1 < packed.size()) n |= uint32_t(packed[i + 1]) << 8;
        if (i + 2 < packed.size()) n |= packed[i + 2];
        out += alphabet[(n >> 18) & 63];
        out += alphabet[(n >> 12) & 63];
        out += i + 1 < packed.size() ? alphabet[(n >> 6) & 63] : '=';
        out += i + 2 < packed.size() ? alphabet[n & 63] : '=';
    }
    return out;
}

// A burst upwards: 30 particles a second for 0.3 s, each living 1 s.
std::string burstList(const std::string& textureKeys) {
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>maxParticles</key><integer>30</integer>
<key>particleLifespan</key><real>1.0</real>
<key>duration</key><real>0.3</real>
<key>angle</key><real>90</real><key>angleVariance</key><real>20</real>
<key>speed</key><real>120</real><key>speedVariance</key><real>20</real>
<key>gravityx</key><real>0</real><key>gravityy</key><real>-40</real>
<key>sourcePositionVariancex</key><real>6</real><key>sourcePositionVariancey</key><real>0</real>
<key>startParticleSize</key><real>8</real><key>startParticleSizeVariance</key><real>2</real>
<key>finishParticleSize</key><real>-1</real>
<key>rotationStart</key><real>0</real><key>rotationStartVariance</key><real>180</real>
<key>startColorRed</key><real>1</real><key>startColorGreen</key><real>0.5</real><key>startColorBlue</key><real>0.2</real>
<key>startColorAlpha</key><real>1</real><key>startColorVarianceBlue</key><real>0.2</real>
<key>finishColorRed</key><real>1</real><key>finishColorAlpha</key><real>0.2</real>
<key>blendFuncSource</key><integer>770</integer><key>blendFuncDestination</key><integer>1</integer>
<key>emitterType</key><integer>0</integer>
)" + textureKeys +
        "</dict></plist>\n";
}

void writeText(const std::string& name, const std::string& text) { std::ofstream(kFolder + name) << text; }

class ParticleTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::filesystem::create_directories(kFolder);
        wf::Image dot;
        dot.width = dot.height = 8;
        dot.pixels.assign(8 * 8 * 4, 255);
        ASSERT_TRUE(wf::writePng(dot, kFolder + "test_dot.png"));
        writeText("burst.plist", burstList("<key>textureFileName</key><string>test_dot.png</string>\n"));
        writeText("embedded.plist",
                  burstList("<key>textureFileName</key><string>not_there.png</string>\n"
                            "<key>textureImageData</key><string>" +
                            gzipBase64(wf::encodePng(dot)) + "</string>\n"));
        writeText("array.plist", "<plist version=\"1.0\"><array><string>x</string></array></plist>");
        writeText("garbage.plist", "maxParticles = 30; <<<");
        wf::Files::addSearchPath(kFolder);
    }
    void SetUp() override { wf::setLogToStderr(false); }
    void TearDown() override {
        wf::AutoreleasePool::drain();
        wf::setLogToStderr(true);
    }

    // Runs a system at (64, 20) for `frames` frames of 1/60 s and draws it into a 128 x 128 canvas.
    static wf::Image run(const std::string& file, int frames, wf::ParticleSystem** out = nullptr) {
        wf::seedRandom(11);
        wf::ParticleSystem* system = wf::ParticleSystem::create(file);
        system->setPosition(64, 20);
        for (int i = 0; i < frames; ++i) system->updateParticles(1.0f / 60.0f);
        if (out) *out = system;
        return wftest::drawOnCanvas(system, 128);
    }
};

TEST_F(ParticleTest, BurstGivesTheSamePixelsEveryRunAndFliesItsAngle) {
    const wf::Image first = run("burst.plist", 30);
    const wf::Image second = run("burst.plist", 30);
    EXPECT_EQ(first.pixels, second.pixels);

    int inked = 0, lowestRow = 0;
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x)
            if (first.at(x, y)[3] > 0) {
                ++inked;
                lowestRow = std::max(lowestRow, y);
            }
    EXPECT_GT(inked, 100);
    // Angle 90 is straight up: nothing drawn below the emitter (world y 20 is row 108) but the particles' own size.
    EXPECT_LT(lowestRow, 108 + 8);
    EXPECT_NE(first.pixels, run("burst.plist", 31).pixels);
}

TEST_F(ParticleTest, OneParticleMovesAsWorkedOutByHand) {
    // Ten a second for 0.12 s: exactly one particle, born in the third step of 0.05 s and
    // moved in that step too, so after 21 steps it has moved for 0.95 s.
    struct Case {
        const char* name;
        const char* keys;
        float dx, dy; // from the emitter
    };
    const Case cases[] = {
        {"gravity: straight along angle 0", "<key>speed</key><real>100</real>", 95.0f, 0.0f},
        // Velocity first, then position, each step: y = -100 x 0.05^2 x (1 + 2 + ... + 19).
        {"gravity: falling", "<key>gravityy</key><real>-100</real>", 0.0f, -47.5f},
        // Radius 100 at angle 0 + 90 deg/s x 0.95 s = 85.5 deg, placed at (-cos, -sin) x radius.
        {"radius: turning",
         "<key>emitterType</key><integer>1</integer><key>maxRadius</key><real>100</real>"
         "<key>minRadius</key><real>100</real><key>rotatePerSecond</key><real>90</real>",
         -7.846f, -99.692f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeText("single.plist",
                  std::string(R"(<plist version="1.0"><dict>
<key>maxParticles</key><integer>10</integer><key>particleLifespan</key><real>1</real>
<key>duration</key><real>0.12</real><key>startParticleSize</key><real>4</real>
<key>startColorRed</key><real>1</real><key>startColorGreen</key><real>1</real><key>startColorBlue</key><real>1</real>
<key>startColorAlpha</key><real>1</real><key>finishColorAlpha</key><real>1</real>
<key>textureFileName</key><string>test_dot.png</string>)") +
                      c.keys + "</dict></plist>");
        wf::ParticleSystem* system = wf::ParticleSystem::create("single.plist");
        system->setPosition(128, 128);
        for (int i = 0; i < 21; ++i) system->updateParticles(0.05f);
        ASSERT_EQ(system->getParticleCount(), 1);
        const wf::Image canvas = wftest::drawOnCanvas(system, 256);
        double sx = 0, sy = 0, n = 0;
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x)
                if (canvas.at(x, y)[3]) sx += x + 0.5, sy += 256 - (y + 0.5), n += 1;
        ASSERT_GT(n, 0);
        EXPECT_NEAR(sx / n - 128, c.dx, 0.6);
        EXPECT_NEAR(sy / n - 128, c.dy, 0.6);
    }
}

TEST_F(ParticleTest, DurationEndsEmissionAndTheNodeStays) {
    wf::ParticleSystem* system = nullptr;
    run("burst.plist", 12, &system);
    EXPECT_TRUE(system->isLoaded());
    EXPECT_TRUE(system->isActive());
    const int early = system->getParticleCount();
    EXPECT_GT(early, 0);
    for (int i = 0; i < 12; ++i) system->updateParticles(1.0f / 60.0f);
    EXPECT_GT(system->getParticleCount(), early);
    for (int i = 0; i < 120; ++i) system->updateParticles(1.0f / 60.0f);
    EXPECT_FALSE(system->isActive()); // 0.3 s of emission, then every particle has lived its second
    EXPECT_EQ(system->getParticleCount(), 0);

    system->resetSystem(); // plays again
    EXPECT_TRUE(system->isActive());
    for (int i = 0; i < 12; ++i) system->updateParticles(1.0f / 60.0f);
    EXPECT_EQ(system->getParticleCount(), early);
    system->stopSystem();
    for (int i = 0; i < 12; ++i) system->updateParticles(1.0f / 60.0f);
    EXPECT_EQ(system->getParticleCount(), early); // no new ones; the living ones go on
}

TEST_F(ParticleTest, EmbeddedGzipPictureServesAsTexture) {
    EXPECT_EQ(run("embedded.plist", 30).pixels, run("burst.plist", 30).pixels);
}

TEST_F(ParticleTest, MalformedListsGiveAnEmptySystemAndALogLine) {
    std::vector<std::string> lines;
    wf::Trace::addSink([&](const std::string& line) { lines.push_back(line); });
    for (const char* file : {"array.plist", "garbage.plist", "missing.plist"}) {
        SCOPED_TRACE(file);
        lines.clear();
        wf::ParticleSystem* system = nullptr;
        const wf::Image canvas = run(file, 30, &system);
        ASSERT_TRUE(system);
        EXPECT_FALSE(system->isLoaded());
        EXPECT_EQ(system->getParticleCount(), 0);
        EXPECT_TRUE(std::all_of(canvas.pixels.begin(), canvas.pixels.end(), [](uint8_t v) { return v == 0; }));
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find(std::string("ParticleSystem: cannot load ") + file) != std::string::npos;
        }));
    }
    wf::Trace::clearSinks();
}

} // namespace
