// The renderer on OpenGL ES 2.0, for a host that owns the graphics context
// (the phone's activity makes it current before it calls the game). It draws
// what SdlRenderer draws: textured triangles with per-vertex colour, the design
// space stretched over the whole framebuffer (exact fit), linear filtering, and
// the same blend modes. Built only where the GLES 2 headers are found.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/output_renderer.h"

namespace wf {

class GlesRenderer : public OutputRenderer {
public:
    // A renderer for the context current on this thread, with a w x h framebuffer.
    // nullptr (and a log line) when the context cannot compile its shaders.
    static std::unique_ptr<GlesRenderer> createInCurrentContext(int width, int height);
    // Whether this thread has a current GLES context at all.
    static bool contextIsCurrent();
    ~GlesRenderer() override;

    void drawTriangles(Texture* texture, const Vertex* vertices, int vertexCount, const uint16_t* indices,
                       int indexCount, const BlendFunc& blend) override;
    void setDesignSize(float width, float height) override;
    void setPictureArea(const PixelRect& area) override;
    void beginFrame() override;
    void endFrame() override;
    Image readPixels() override;
    // The framebuffer keeps the size the host gave; the phone host calls
    // setOutputSize when its surface changes.
    void refreshOutputSize() override {}
    void setOutputSize(int width, int height);
    int outputWidth() const override { return outputWidth_; }
    int outputHeight() const override { return outputHeight_; }
    // The old context's objects are gone: make the program and the white texture
    // anew in the current one. Textures remake their copies on their next draw.
    void graphicsContextRecreated() override;

private:
    GlesRenderer() = default;
    bool makeContextObjects();
    unsigned prepareTexture(Texture* texture);
    void applyBlend(const BlendFunc& blend);

    unsigned program_ = 0;
    unsigned whiteTexture_ = 0;
    unsigned vertexBuffer_ = 0, indexBuffer_ = 0;
    int positionAttribute_ = -1, texCoordAttribute_ = -1, colorAttribute_ = -1;
    int designToClipUniform_ = -1, samplerUniform_ = -1;
    int outputWidth_ = 0, outputHeight_ = 0;
    PixelRect pictureArea_;   // where the design is drawn
    bool wholeOutput_ = true; // no area was set: it follows the output's size
    float designWidth_ = 1024.0f, designHeight_ = 768.0f;
    std::vector<float> scratch_; // interleaved x, y, u, v, r, g, b, a; reused every draw
};

} // namespace wf
