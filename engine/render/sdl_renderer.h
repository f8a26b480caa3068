// The renderer on SDL_Renderer: every node's textured triangles go through
// SDL_RenderGeometryRaw, with the design space stretched over the output
// (exact fit, independent x and y factors, y flipped so that design y points up).
// In a window it is the accelerated renderer with vsync, or SDL's software renderer
// where OpenGL has no graphics device (window_renderer.h); headless it is the
// software renderer on an offscreen surface, which needs no video driver.
#pragma once

#include <memory>
#include <vector>

#include "engine/render/draw_census.h"
#include "engine/render/output_renderer.h"
#include "engine/render/window_renderer.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;

namespace wf {

class SdlRenderer : public OutputRenderer {
public:
    // A resizable window of w x h pixels (or full screen) drawn with the renderer chosen.
    // nullptr (and a log line) when no display opens.
    static std::unique_ptr<SdlRenderer> createWindow(int width, int height, bool fullscreen, const char* title,
                                                     WindowRenderer choice = WindowRenderer::Auto);
    // An offscreen surface of w x h pixels with the software renderer.
    static std::unique_ptr<SdlRenderer> createOffscreen(int width, int height);
    ~SdlRenderer() override;

    void drawTriangles(Texture* texture, const Vertex* vertices, int vertexCount, const uint16_t* indices,
                       int indexCount, const BlendFunc& blend) override;

    void setDesignSize(float width, float height) override;
    void setPictureArea(const PixelRect& area) override;
    void beginFrame() override;
    // Offscreen it only finishes the drawing.
    void endFrame() override;
    Image readPixels() override;
    void uploadAhead(double budgetMs, int framesLeft = 0) override;
    // In a window drawn in software for want of a graphics device, a size past
    // kSoftwareWindowMaxPixels changes it to the accelerated renderer first.
    void refreshOutputSize() override;
    int outputWidth() const override { return outputWidth_; }
    int outputHeight() const override { return outputHeight_; }
    bool wantsPlacements() const override { return true; }
    // From now on every draw is added to `census` (null: none is), for a benchmark's look at a frame.
    void setCensus(DrawCensus* census) { census_ = census; }
    SDL_Window* window() const { return window_; }
    SDL_Renderer* sdlRenderer() const { return renderer_; }

private:
    SdlRenderer() = default;
    void* prepareTexture(Texture* texture, const BlendFunc& blend);
    // Copies the picture's rows from where its copy stopped down to row `rows` (the whole
    // height at most), making the copy first; once the last row is in, the copy is whole
    // and the CPU pixels may go. Null (and a log line) when no copy can be made.
    SDL_Texture* copyRows(Texture* texture, int rows);
    void applyBlend(void* sdlTexture, const BlendFunc& blend);
    void adoptRenderer(SDL_Renderer* renderer);
    void changeToAcceleratedRenderer();

    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    int outputWidth_ = 0, outputHeight_ = 0;
    PixelRect pictureArea_;   // where the design is drawn; SDL's viewport
    bool wholeOutput_ = true; // no area was set: it follows the output's size
    float designWidth_ = 1024.0f, designHeight_ = 768.0f;
    float toPixelX_ = 1.0f, toPixelY_ = 1.0f;
    bool customBlendWorks_ = true;
    std::vector<SDL_Vertex> scratch_; // reused every draw: no per-frame allocation
    bool software_ = false;           // SDL's software renderer (headless, without a device, or the fallback)
    bool softwareUntilLarge_ = false; // a window in software for want of a device, until it grows too large
    std::vector<SDL_Vertex> split_;   // the triangles drawn: clipped to the output, large ones cut into pieces
    std::vector<SDL_Vertex> clipped_; // one triangle's clipped part while it is being cut
    DrawCensus* census_ = nullptr;
    unsigned frame_ = 1; // counts frames begun, for where each picture was last drawn
    void countDraw(const Texture* texture, DrawCensus::Kind kind, const SDL_Vertex* vertices, int vertexCount);
};

} // namespace wf
