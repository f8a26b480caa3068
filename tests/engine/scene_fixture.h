// A small harness for the scene-graph tests: drives the director directly
// (no host, no window) at 1/60 s frames, with a running scene and layer,
// a renderer that keeps what it was asked to draw, the trace in memory, and
// pictures written to a folder of their own on the resource search path.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/base/ref.h"
#include "engine/base/trace.h"
#include "engine/platform/files.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"

namespace wftest {

constexpr float kFrame = 1.0f / 60.0f;

// Keeps every draw call: its texture and its vertices.
class RecordingRenderer : public wf::Renderer {
public:
    struct Call {
        wf::Texture* texture;
        std::vector<wf::Vertex> vertices;
        std::vector<uint16_t> indices;
    };
    void drawTriangles(wf::Texture* texture, const wf::Vertex* vertices, int vertexCount, const uint16_t* indices,
                       int indexCount, const wf::BlendFunc&) override {
        calls.push_back({texture, {vertices, vertices + vertexCount}, {indices, indices + indexCount}});
    }
    std::vector<Call> calls;
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        wf::setLogToStderr(false);
        wf::Director::destroyInstance();
        wf::AutoreleasePool::drain();
        wf::Trace::clearSinks();
        wf::Trace::addSink([this](const std::string& line) { trace.push_back(nlohmann::json::parse(line)); });
        director = wf::Director::getInstance();
        scene = wf::Scene::create();
        layer = wf::Layer::create();
        scene->addChild(layer);
        director->runWithScene(scene);
        frames(1);
    }
    void TearDown() override {
        wf::Director::destroyInstance();
        wf::AutoreleasePool::drain();
        wf::Trace::clearSinks();
        wf::TextureCache::removeAllTextures();
        if (!pictureFolder.empty()) {
            wf::Files::setSearchPaths(savedSearchPaths);
            std::error_code ec;
            std::filesystem::remove_all(pictureFolder, ec);
        }
        wf::setLogToStderr(true);
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) director->mainLoop(kFrame);
    }
    uint64_t frame() const { return director->getTotalFrames(); }

    // Trace events of one kind, in order.
    std::vector<nlohmann::json> events(const std::string& name) const {
        std::vector<nlohmann::json> out;
        for (const auto& e : trace)
            if (e.value("event", "") == name) out.push_back(e);
        return out;
    }

    // Writes a w x h picture of one colour under `name` where the texture cache looks.
    void writePicture(const std::string& name, int w, int h, uint8_t red = 200) {
        if (pictureFolder.empty()) {
            pictureFolder = (std::filesystem::temp_directory_path() /
                             ("wf-core-" + std::to_string(::getpid()) + "-" +
                              ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                                .string();
            std::filesystem::create_directories(pictureFolder);
            savedSearchPaths = wf::Files::searchPaths();
            auto paths = savedSearchPaths;
            paths.insert(paths.begin(), pictureFolder);
            wf::Files::setSearchPaths(paths);
        }
        wf::Image image;
        image.width = w;
        image.height = h;
        image.pixels.assign(size_t(w) * size_t(h) * 4, 255);
        for (size_t i = 0; i < image.pixels.size(); i += 4) image.pixels[i] = red;
        ASSERT_TRUE(image.savePng(pictureFolder + "/" + name));
    }

    wf::Director* director = nullptr;
    wf::Scene* scene = nullptr;
    wf::Layer* layer = nullptr;
    std::vector<nlohmann::json> trace;
    std::string pictureFolder;
    std::vector<std::string> savedSearchPaths;
};

// A picture of w x h made in memory (no file, no cache).
inline wf::Texture* makeTexture(int w, int h, const std::string& name = "") {
    wf::Image image;
    image.width = w;
    image.height = h;
    image.pixels.assign(size_t(w) * size_t(h) * 4, 255);
    return wf::Texture::create(std::move(image), name);
}

} // namespace wftest
