// The SDL renderer. Textures get their renderer copy on first draw and again
// whenever their pixels changed (render textures). Blend functions map onto
// SDL's fixed modes where one matches, otherwise onto a composed custom mode;
// the software renderer has no custom modes, so there the nearest fixed mode
// is used.
#include "engine/render/sdl_renderer.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>

#include "engine/base/log.h"
#include "engine/render/drawn_scales.h"
#include "engine/render/texture.h"
#include "engine/render/window_renderer.h"

namespace wf {

namespace {

void destroySdlTexture(void* handle) { SDL_DestroyTexture(static_cast<SDL_Texture*>(handle)); }

uint8_t toByte(float channel) {
    if (!(channel > 0.0f)) return 0;
    if (channel >= 1.0f) return 255;
    return uint8_t(channel * 255.0f + 0.5f);
}

SDL_BlendFactor sdlFactor(BlendFactor factor) {
    switch (factor) {
    case BlendFactor::Zero: return SDL_BLENDFACTOR_ZERO;
    case BlendFactor::One: return SDL_BLENDFACTOR_ONE;
    case BlendFactor::SrcColor: return SDL_BLENDFACTOR_SRC_COLOR;
    case BlendFactor::OneMinusSrcColor: return SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR;
    case BlendFactor::SrcAlpha: return SDL_BLENDFACTOR_SRC_ALPHA;
    case BlendFactor::OneMinusSrcAlpha: return SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
    case BlendFactor::DstAlpha: return SDL_BLENDFACTOR_DST_ALPHA;
    case BlendFactor::OneMinusDstAlpha: return SDL_BLENDFACTOR_ONE_MINUS_DST_ALPHA;
    case BlendFactor::DstColor: return SDL_BLENDFACTOR_DST_COLOR;
    case BlendFactor::OneMinusDstColor: return SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR;
    }
    return SDL_BLENDFACTOR_ONE;
}

// The fixed SDL mode for a blend function, or SDL_BLENDMODE_INVALID when none matches.
SDL_BlendMode fixedMode(const BlendFunc& blend) {
    using F = BlendFactor;
    if (blend.src == F::SrcAlpha && blend.dst == F::OneMinusSrcAlpha) return SDL_BLENDMODE_BLEND;
    if (blend.src == F::SrcAlpha && blend.dst == F::One) return SDL_BLENDMODE_ADD;
    if ((blend.src == F::DstColor && blend.dst == F::Zero) || (blend.src == F::Zero && blend.dst == F::SrcColor))
        return SDL_BLENDMODE_MOD;
    if (blend.src == F::One && blend.dst == F::Zero) return SDL_BLENDMODE_NONE;
    return SDL_BLENDMODE_INVALID;
}

// What the software renderer falls back to for a mode it cannot do.
SDL_BlendMode nearestFixedMode(const BlendFunc& blend) {
    if (blend.dst == BlendFactor::One) return SDL_BLENDMODE_ADD;
    return SDL_BLENDMODE_BLEND;
}

// SDL's software triangle filler maps texels wrongly (and can read outside the
// texture) once one triangle spans more than about 600 texels across; full-screen
// pictures are 1024 wide. Triangles wider than this are cut at their edge midpoints
// until every piece is small enough; the mapping is affine, so the cut is exact.
constexpr float kMaxTexelSpan = 512.0f;

SDL_Vertex lerpVertex(const SDL_Vertex& a, const SDL_Vertex& b, float t) {
    auto mix = [t](float p, float q) { return p + (q - p) * t; };
    auto mixByte = [t](uint8_t p, uint8_t q) { return uint8_t(std::lround(float(p) + (float(q) - float(p)) * t)); };
    SDL_Vertex m;
    m.position = SDL_FPoint{mix(a.position.x, b.position.x), mix(a.position.y, b.position.y)};
    m.tex_coord = SDL_FPoint{mix(a.tex_coord.x, b.tex_coord.x), mix(a.tex_coord.y, b.tex_coord.y)};
    m.color = SDL_Color{mixByte(a.color.r, b.color.r), mixByte(a.color.g, b.color.g), mixByte(a.color.b, b.color.b),
                        mixByte(a.color.a, b.color.a)};
    return m;
}

bool tooWide(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, float width, float height) {
    auto span = [](float p, float q, float r) { return std::max({p, q, r}) - std::min({p, q, r}); };
    return span(a.tex_coord.x, b.tex_coord.x, c.tex_coord.x) * width > kMaxTexelSpan ||
        span(a.tex_coord.y, b.tex_coord.y, c.tex_coord.y) * height > kMaxTexelSpan;
}

void appendSplit(std::vector<SDL_Vertex>& out, const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c,
                 float width, float height, int depth) {
    if (depth >= 6 || !tooWide(a, b, c, width, height)) {
        out.push_back(a);
        out.push_back(b);
        out.push_back(c);
        return;
    }
    SDL_Vertex ab = lerpVertex(a, b, 0.5f), bc = lerpVertex(b, c, 0.5f), ca = lerpVertex(c, a, 0.5f);
    appendSplit(out, a, ab, ca, width, height, depth + 1);
    appendSplit(out, ab, b, bc, width, height, depth + 1);
    appendSplit(out, ca, bc, c, width, height, depth + 1);
    appendSplit(out, ab, bc, ca, width, height, depth + 1);
}

// A corner this close to the box's corner (in output pixels) counts as on it: a
// turn too small to see (the title's sway passes through 3e-6 degrees) is drawn
// as the plain copy it looks like.
constexpr float kCornerSnap = 1.0f / 256.0f;

// A copy of whole texels onto a rectangle of the output.
struct AxisAlignedCopy {
    SDL_Rect source;
    SDL_FRect target;
    bool flipX = false, flipY = false;
    SDL_Color color; // every corner's
};

// A sprite's quad that stays axis-aligned on screen (no rotation) is a plain
// scaled copy of a texture rectangle: SDL copies those with its blitter, which is
// both faster than its triangle filler and free of that filler's mapping faults.
// Returns false when the quad is not such a copy (rotated, sheared, fractional
// texels, corners of different colours); the caller then draws triangles.
bool findAxisAlignedCopy(const SDL_Vertex* v, const uint16_t* idx, float texWidth, float texHeight,
                         AxisAlignedCopy& out) {
    float minX = v[0].position.x, maxX = minX, minY = v[0].position.y, maxY = minY;
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, v[i].position.x);
        maxX = std::max(maxX, v[i].position.x);
        minY = std::min(minY, v[i].position.y);
        maxY = std::max(maxY, v[i].position.y);
    }
    if (!(maxX - minX > 2 * kCornerSnap) || !(maxY - minY > 2 * kCornerSnap)) return false;
    // Every corner on a corner of the box, texture coordinates following x and y alone.
    float uAtMinX = -1, uAtMaxX = -1, vAtMinY = -1, vAtMaxY = -1;
    for (int i = 0; i < 4; ++i) {
        const SDL_Vertex& c = v[i];
        bool left = c.position.x - minX <= kCornerSnap, right = maxX - c.position.x <= kCornerSnap;
        bool top = c.position.y - minY <= kCornerSnap, bottom = maxY - c.position.y <= kCornerSnap;
        if (left == right || top == bottom) return false;
        float& u = left ? uAtMinX : uAtMaxX;
        float& w = top ? vAtMinY : vAtMaxY;
        if ((u >= 0 && u != c.tex_coord.x) || (w >= 0 && w != c.tex_coord.y)) return false;
        u = c.tex_coord.x;
        w = c.tex_coord.y;
        const SDL_Color& k = v[0].color;
        if (c.color.r != k.r || c.color.g != k.g || c.color.b != k.b || c.color.a != k.a) return false;
    }
    // The two triangles must cover the whole box: a shared diagonal.
    bool used[4] = {false, false, false, false};
    for (int i = 0; i < 6; ++i) {
        if (idx[i] > 3) return false;
        used[idx[i]] = true;
    }
    if (!(used[0] && used[1] && used[2] && used[3])) return false;
    auto texel = [](float coordinate, float size, int& result) {
        float t = coordinate * size;
        result = int(std::lround(t));
        return std::fabs(t - float(result)) < 1e-3f;
    };
    int x0, x1, y0, y1;
    if (!texel(std::min(uAtMinX, uAtMaxX), texWidth, x0) || !texel(std::max(uAtMinX, uAtMaxX), texWidth, x1) ||
        !texel(std::min(vAtMinY, vAtMaxY), texHeight, y0) || !texel(std::max(vAtMinY, vAtMaxY), texHeight, y1))
        return false;
    if (x1 <= x0 || y1 <= y0) return false;
    out.source = SDL_Rect{x0, y0, x1 - x0, y1 - y0};
    out.target = SDL_FRect{minX, minY, maxX - minX, maxY - minY};
    out.flipX = uAtMinX > uAtMaxX;
    out.flipY = vAtMinY > vAtMaxY;
    out.color = v[0].color;
    return true;
}

// Narrows one axis of a copy to what lies inside [0, limit]: the visible part of the
// target, widened to whole texels, and the texels that it shows. False when nothing shows.
bool clipCopyAxis(float& targetStart, float& targetSize, int& sourceStart, int& sourceSize, bool flipped, float limit) {
    const float targetEnd = targetStart + targetSize;
    const float visibleStart = std::max(targetStart, 0.0f), visibleEnd = std::min(targetEnd, limit);
    if (!(visibleEnd > visibleStart)) return false;
    if (visibleStart == targetStart && visibleEnd == targetEnd) return true;
    const float texelsPerPixel = float(sourceSize) / targetSize;
    constexpr float kSlack = 1e-4f; // float noise must not widen the copy by a whole texel
    int first = int(std::floor((visibleStart - targetStart) * texelsPerPixel + kSlack));
    int last = int(std::ceil((visibleEnd - targetStart) * texelsPerPixel - kSlack));
    first = std::clamp(first, 0, sourceSize - 1);
    last = std::clamp(last, first + 1, sourceSize);
    targetStart += float(first) / texelsPerPixel;
    targetSize = float(last - first) / texelsPerPixel;
    // Texel offsets count from the target's start, which shows the last texel when flipped.
    sourceStart = flipped ? sourceStart + sourceSize - last : sourceStart + first;
    sourceSize = last - first;
    return true;
}

// Triangles reaching this far (in output pixels) past the output's rim are cut to it.
constexpr float kClipMargin = 2.0f;

// Cuts a convex polygon by one side of the output (Sutherland-Hodgman): keeps the part
// whose x (or y) is at most (or at least) `limit`.
void clipPolygon(std::vector<SDL_Vertex>& polygon, std::vector<SDL_Vertex>& kept, bool alongX, float limit,
                 bool keepBelow) {
    auto value = [alongX](const SDL_Vertex& v) { return alongX ? v.position.x : v.position.y; };
    auto inside = [&](const SDL_Vertex& v) { return keepBelow ? value(v) <= limit : value(v) >= limit; };
    kept.clear();
    for (size_t i = 0; i < polygon.size(); ++i) {
        const SDL_Vertex& p = polygon[i];
        const SDL_Vertex& q = polygon[(i + 1) % polygon.size()];
        const bool pIn = inside(p), qIn = inside(q);
        if (pIn) kept.push_back(p);
        if (pIn != qIn) kept.push_back(lerpVertex(p, q, (limit - value(p)) / (value(q) - value(p))));
    }
    polygon.swap(kept);
}

// A triangle as the triangles of its part inside the output (with a small margin),
// appended to `out`; a triangle already inside is appended as it is.
void appendClipped(std::vector<SDL_Vertex>& out, const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c,
                   float width, float height) {
    const float lo = -kClipMargin, hiX = width + kClipMargin, hiY = height + kClipMargin;
    const float minX = std::min({a.position.x, b.position.x, c.position.x});
    const float maxX = std::max({a.position.x, b.position.x, c.position.x});
    const float minY = std::min({a.position.y, b.position.y, c.position.y});
    const float maxY = std::max({a.position.y, b.position.y, c.position.y});
    if (minX >= lo && maxX <= hiX && minY >= lo && maxY <= hiY) {
        out.push_back(a);
        out.push_back(b);
        out.push_back(c);
        return;
    }
    if (maxX < lo || minX > hiX || maxY < lo || minY > hiY) return; // wholly outside
    static std::vector<SDL_Vertex> polygon, kept;                   // the main thread draws; no allocation per frame
    polygon.assign({a, b, c});
    struct Side {
        bool alongX;
        float limit;
        bool keepBelow;
    };
    const Side sides[4] = {{true, lo, false}, {true, hiX, true}, {false, lo, false}, {false, hiY, true}};
    for (const Side& side : sides) {
        clipPolygon(polygon, kept, side.alongX, side.limit, side.keepBelow);
        if (polygon.size() < 3) return;
    }
    for (size_t i = 1; i + 1 < polygon.size(); ++i) {
        out.push_back(polygon[0]);
        out.push_back(polygon[i]);
        out.push_back(polygon[i + 1]);
    }
}

// True when every vertex lies beyond the same side of the rectangle from (x0, y0) to
// (x1, y1) (output pixels, with the clipping margin).
bool outsideRect(const SDL_Vertex* v, int count, float x0, float y0, float x1, float y1) {
    bool left = true, right = true, above = true, below = true;
    for (int i = 0; i < count; ++i) {
        left = left && v[i].position.x < x0 - kClipMargin;
        right = right && v[i].position.x > x1 + kClipMargin;
        above = above && v[i].position.y < y0 - kClipMargin;
        below = below && v[i].position.y > y1 + kClipMargin;
    }
    return left || right || above || below;
}

// The rectangle (output pixels) around `count` vertices.
struct Bounds {
    float minX, maxX, minY, maxY;
};
Bounds boundsOf(const SDL_Vertex* v, int count) {
    Bounds b{v[0].position.x, v[0].position.x, v[0].position.y, v[0].position.y};
    for (int i = 1; i < count; ++i) {
        b.minX = std::min(b.minX, v[i].position.x);
        b.maxX = std::max(b.maxX, v[i].position.x);
        b.minY = std::min(b.minY, v[i].position.y);
        b.maxY = std::max(b.maxY, v[i].position.y);
    }
    return b;
}

// How far (pixels) the vertices' bounds lie outside the output of w x h pixels; 0 when they overlap it.
float distanceOutside(const SDL_Vertex* v, int count, float w, float h) {
    const Bounds b = boundsOf(v, count);
    return std::max({0.0f, b.minX - w, -b.maxX, b.minY - h, -b.maxY});
}

// Draws a copy of `picture` under the blend `mode`, clipped to the output of outW x outH pixels.
void drawCopy(SDL_Renderer* renderer, SDL_Texture* texture, const Texture& picture, SDL_BlendMode mode,
              AxisAlignedCopy copy, float outW, float outH) {
    // Only what the output shows is copied: at scale 17 the round fade's overlay
    // would otherwise be scaled in full, 17408 x 13056 pixels.
    if (!clipCopyAxis(copy.target.x, copy.target.w, copy.source.x, copy.source.w, copy.flipX, outW) ||
        !clipCopyAxis(copy.target.y, copy.target.h, copy.source.y, copy.source.h, copy.flipY, outH))
        return;
    // Scaling nothing over the whole window costs as much as scaling something: the
    // overlay's hole, while it is larger than the window, is skipped (under these
    // blends a fully transparent texel leaves the output as it was).
    const bool clearShowsNothing = mode == SDL_BLENDMODE_BLEND || mode == SDL_BLENDMODE_ADD;
    if (clearShowsNothing && picture.isClearInTexels(copy.source.x, copy.source.y, copy.source.w, copy.source.h))
        return;
    int flip = SDL_FLIP_NONE;
    if (copy.flipX) flip |= SDL_FLIP_HORIZONTAL;
    if (copy.flipY) flip |= SDL_FLIP_VERTICAL;
    const SDL_Color& k = copy.color;
    SDL_SetTextureColorMod(texture, k.r, k.g, k.b);
    SDL_SetTextureAlphaMod(texture, k.a);
    // A wholly opaque picture at full colour, blended, is just itself over what lies
    // below: a plain copy gives the same pixels, and on the software renderer it skips
    // the blend and, when scaled, the scaled copy it would blend from.
    const bool plain =
        mode == SDL_BLENDMODE_BLEND && picture.isOpaque() && k.r == 255 && k.g == 255 && k.b == 255 && k.a == 255;
    if (plain) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    if (flip == SDL_FLIP_NONE) SDL_RenderCopyF(renderer, texture, &copy.source, &copy.target);
    else SDL_RenderCopyExF(renderer, texture, &copy.source, &copy.target, 0.0, nullptr, SDL_RendererFlip(flip));
    if (plain) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
}

SDL_Renderer* makeAcceleratedRenderer(SDL_Window* window) {
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer) return renderer;
    log("Renderer: no accelerated renderer (%s); using the software one", SDL_GetError());
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

SDL_Renderer* makeSoftwareRenderer(SDL_Window* window) {
    // Straight into the window's own pixels: otherwise SDL would show them through an
    // OpenGL texture, and load OpenGL for that alone.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

long windowPixels(SDL_Window* window) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    return long(std::max(0, w)) * std::max(0, h);
}

} // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::createWindow(int width, int height, bool fullscreen, const char* title,
                                                       WindowRenderer choice) {
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log("Renderer: no display: %s", SDL_GetError());
        return nullptr;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window) {
        log("Renderer: cannot open a window: %s", SDL_GetError());
        return nullptr;
    }
    // A renderer named in SDL's own variable (SDL_RENDER_DRIVER) is the one SDL makes.
    bool softwareUntilLarge = false;
    if (choice == WindowRenderer::Auto && !SDL_GetHint(SDL_HINT_RENDER_DRIVER) && !hasGraphicsDevice()) {
        softwareUntilLarge = windowPixels(window) <= kSoftwareWindowMaxPixels;
        log(softwareUntilLarge ? "Renderer: OpenGL here has no graphics device; the window draws with the software "
                                 "renderer while it is no larger than %ld pixels"
                               : "Renderer: OpenGL here has no graphics device; a window of more than %ld pixels "
                                 "draws with it all the same",
            kSoftwareWindowMaxPixels);
    }
    SDL_Renderer* renderer = nullptr;
    if (choice == WindowRenderer::Software || softwareUntilLarge) {
        renderer = makeSoftwareRenderer(window);
        // Some video drivers show a window's own pixels only through OpenGL.
        if (!renderer) {
            log("Renderer: no software renderer for the window (%s); using the accelerated one", SDL_GetError());
            SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
            softwareUntilLarge = false;
        }
    }
    if (!renderer) renderer = makeAcceleratedRenderer(window);
    if (!renderer) {
        log("Renderer: cannot create a renderer: %s", SDL_GetError());
        SDL_DestroyWindow(window);
        return nullptr;
    }
    std::unique_ptr<SdlRenderer> result(new SdlRenderer());
    result->window_ = window;
    result->softwareUntilLarge_ = softwareUntilLarge;
    result->adoptRenderer(renderer);
    result->refreshOutputSize();
    return result;
}

void SdlRenderer::adoptRenderer(SDL_Renderer* renderer) {
    renderer_ = renderer;
    SDL_RendererInfo info;
    software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    customBlendWorks_ = true;
}

void SdlRenderer::changeToAcceleratedRenderer() {
    softwareUntilLarge_ = false;
    log("Renderer: the window has grown past %ld pixels; it draws with the accelerated renderer from now on",
        kSoftwareWindowMaxPixels);
    // Every copy belongs to the renderer that goes: each picture is copied again on its next draw.
    TextureCache::invalidateRendererCopies();
    SDL_Rect place{};
    SDL_GetWindowPosition(window_, &place.x, &place.y);
    SDL_GetWindowSize(window_, &place.w, &place.h);
    SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    if (SDL_Renderer* renderer = makeAcceleratedRenderer(window_)) adoptRenderer(renderer); // or the software one
    else log("Renderer: the window has no renderer any more: %s", SDL_GetError());
    // OpenGL needs a window of its own kind, so SDL made the window again; without a
    // window manager the new one would not be where the old one was.
    SDL_SetWindowPosition(window_, place.x, place.y);
    SDL_SetWindowSize(window_, place.w, place.h);
}

std::unique_ptr<SdlRenderer> SdlRenderer::createOffscreen(int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        log("Renderer: cannot make an offscreen surface of %dx%d: %s", width, height, SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        log("Renderer: cannot create the software renderer: %s", SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    std::unique_ptr<SdlRenderer> result(new SdlRenderer());
    result->surface_ = surface;
    result->renderer_ = renderer;
    result->software_ = true;
    result->refreshOutputSize();
    return result;
}

SdlRenderer::~SdlRenderer() {
    // Renderer copies die with their SDL renderer: drop them first.
    TextureCache::invalidateRendererCopies();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
}

void SdlRenderer::refreshOutputSize() {
    if (softwareUntilLarge_ && windowPixels(window_) > kSoftwareWindowMaxPixels) changeToAcceleratedRenderer();
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) {
        w = surface_ ? surface_->w : 1;
        h = surface_ ? surface_->h : 1;
    }
    outputWidth_ = w;
    outputHeight_ = h;
    if (wholeOutput_) pictureArea_ = PixelRect{0, 0, w, h};
    setDesignSize(designWidth_, designHeight_);
}

void SdlRenderer::setPictureArea(const PixelRect& area) {
    wholeOutput_ = false;
    pictureArea_ = area;
    setDesignSize(designWidth_, designHeight_);
}

void SdlRenderer::setDesignSize(float width, float height) {
    if (width > 0 && height > 0) {
        designWidth_ = width;
        designHeight_ = height;
    }
    // Drawing is relative to the viewport, which SDL also clips to.
    const bool whole = pictureArea_ == PixelRect{0, 0, outputWidth_, outputHeight_};
    const SDL_Rect viewport{pictureArea_.x, pictureArea_.y, pictureArea_.width, pictureArea_.height};
    SDL_RenderSetViewport(renderer_, whole ? nullptr : &viewport);
    toPixelX_ = float(pictureArea_.width) / designWidth_;
    toPixelY_ = float(pictureArea_.height) / designHeight_;
}

void SdlRenderer::beginFrame() {
    ++frame_;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
}

void SdlRenderer::endFrame() {
    if (window_) {
        SDL_RenderPresent(renderer_);
    } else {
        SDL_RenderFlush(renderer_);
    }
}

Image SdlRenderer::readPixels() {
    Image image;
    image.width = outputWidth_;
    image.height = outputHeight_;
    image.pixels.resize(size_t(image.width) * image.height * 4);
    // The whole output, bars included: SDL reads no further than the viewport.
    SDL_RenderSetViewport(renderer_, nullptr);
    const int read =
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels.data(), image.width * 4);
    setDesignSize(designWidth_, designHeight_); // the viewport again
    if (read != 0) {
        log("Renderer: cannot read the frame: %s", SDL_GetError());
        return {};
    }
    return image;
}

namespace {
// A large picture is copied ahead in bands of about this many bytes (half a
// millisecond or so on a software rasterizer), so that no frame's share of the
// copying runs far past its budget: a 1024 x 2048 background at once took 4 ms.
constexpr int kBandBytes = 512 * 1024;
// The largest picture (bytes of pixels) decoded ahead on the main thread: a millisecond
// or two of decoding (the map's book rack and its living room's window are 300 x 380
// and 300 x 240, and show through the fade's hole on the way back).
constexpr size_t kMostBytesDecodedHere = 512 * 1024;
// Farther than this many output heights outside the output a picture not yet copied
// lets its pixels go until it comes nearer. Half a window leaves a fast drag of the
// map (60 pixels a frame) six frames to decode and copy a picture coming in.
constexpr float kFarFromOutput = 0.5f;
// Farther than this many output heights outside the output a picture already copied
// gives its copy and pixels back (the map's storeys scrolled away), to be copied ahead
// again once nearer than kFarFromOutput: the gap between the two keeps a picture that
// a drag leaves at the edge from being read and dropped frame after frame.
constexpr float kCopyGoesFromOutput = 0.6f;
} // namespace

void SdlRenderer::uploadAhead(double budgetMs, int framesLeft) {
    const Uint64 start = SDL_GetPerformanceCounter();
    const double ticksPerMs = double(SDL_GetPerformanceFrequency()) / 1000.0;
    auto timeLeft = [&] { return double(SDL_GetPerformanceCounter() - start) < budgetMs * ticksPerMs; };
    // A copy that this frame's draws left far outside the output goes (made again ahead
    // when the picture comes near); one that a scene on its way out will not show again
    // goes for good, unless something draws it after all.
    const float copyGoesPixels = kCopyGoesFromOutput * float(outputHeight_);
    for (Texture* t : TextureCache::texturesCopied()) {
        if (t->placedIn() != frame_) continue;
        if (t->unseenForGood()) t->dropCopyUntilDrawn();
        else if (t->awayBy() > copyGoesPixels) t->letCopyGoWhileAway();
    }
    // A copy begun is finished first: until then the picture is held twice over.
    std::vector<Texture*> waiting = TextureCache::texturesAwaitingCopy();
    // A picture never copied that this frame drew (or placed) far outside the output
    // waits, without its pixels, for the scroll to bring it near: the map's storeys
    // above and below the window are a third of its pictures, and each screen change
    // to the map would hold them all. Near again, its pixels are decoded on the pool.
    const float farPixels = kFarFromOutput * float(outputHeight_);
    waiting.erase(std::remove_if(waiting.begin(), waiting.end(),
                                 [&](Texture* t) {
                                     const bool far = t->placedIn() == frame_ && t->awayBy() > farPixels;
                                     if (far && t->copiedRows() == 0) t->letPixelsGoWhileAway();
                                     else if (!t->holdsPixels()) t->decodeAgainAhead();
                                     return (far && t->copiedRows() == 0) || !t->pixelsReady();
                                 }),
                  waiting.end());
    std::stable_partition(waiting.begin(), waiting.end(), [](Texture* t) { return t->copiedRows() > 0; });
    // This frame's share of what is needed by a deadline, in bytes.
    double owed = 0.0;
    if (framesLeft > 0) {
        for (const Texture* t : waiting) owed += double(t->getPixelHeight() - t->copiedRows()) * t->getPixelWidth() * 4;
        owed /= framesLeft;
    }
    if (!(budgetMs > 0.0) && !(owed > 0.0)) return;
    // One band at least: a budget spent before the first band would make no copy at all.
    for (Texture* texture : waiting) {
        const int band = std::max(1, kBandBytes / std::max(1, texture->getPixelWidth() * 4));
        do {
            const int from = texture->copiedRows();
            if (!copyRows(texture, from + band)) break; // logged; the draw tries again
            owed -= double(std::min(band, texture->getPixelHeight() - from)) * texture->getPixelWidth() * 4;
            if (!timeLeft() && !(owed > 0.0)) return;
        } while (texture->isDirty());
    }
    // Copies needed soon whose pixels have not come: with time to spare this thread decodes
    // some that no worker has begun, small ones only (a decoding cannot be cut short),
    // which the workers, taking them in the order they were asked for, come to last. One
    // worker alone does not decode the map's ninety pictures before a fade's middle.
    if (framesLeft <= 0) return;
    for (Texture* texture : TextureCache::texturesAwaitingPixels(kMostBytesDecodedHere)) {
        if (!timeLeft()) return;
        texture->decodeHereIfQueued();
    }
}

void SdlRenderer::applyBlend(void* handle, const BlendFunc& blend) {
    SDL_BlendMode mode = fixedMode(blend);
    if (mode == SDL_BLENDMODE_INVALID && customBlendWorks_) {
        mode = SDL_ComposeCustomBlendMode(sdlFactor(blend.src), sdlFactor(blend.dst), SDL_BLENDOPERATION_ADD,
                                          SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                          SDL_BLENDOPERATION_ADD);
        int failed = handle ? SDL_SetTextureBlendMode(static_cast<SDL_Texture*>(handle), mode)
                            : SDL_SetRenderDrawBlendMode(renderer_, mode);
        if (failed == 0) return;
        customBlendWorks_ = false;
    }
    if (mode == SDL_BLENDMODE_INVALID) mode = nearestFixedMode(blend);
    if (handle) SDL_SetTextureBlendMode(static_cast<SDL_Texture*>(handle), mode);
    else SDL_SetRenderDrawBlendMode(renderer_, mode);
}

void* SdlRenderer::prepareTexture(Texture* texture, const BlendFunc& blend) {
    if (!texture) {
        applyBlend(nullptr, blend);
        return nullptr;
    }
    auto* handle = static_cast<SDL_Texture*>(texture->getRendererHandle());
    // The rest of the copy (all of it, or what the bands ahead left) before it is drawn.
    if (!handle || texture->isDirty()) handle = copyRows(texture, texture->getPixelHeight());
    if (!handle) return nullptr;
    applyBlend(handle, blend);
    return handle;
}

SDL_Texture* SdlRenderer::copyRows(Texture* texture, int rows) {
    // Only here are the pixels needed: waited for, or read again after a lost copy.
    const Image& image = texture->imageForCopy();
    if (image.empty()) return nullptr;
    auto* handle = static_cast<SDL_Texture*>(texture->getRendererHandle());
    if (!handle) {
        handle =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
        if (!handle) {
            log("Renderer: cannot upload %s (%dx%d): %s", texture->getName().c_str(), image.width, image.height,
                SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureScaleMode(handle, SDL_ScaleModeLinear);
        texture->setRendererHandle(handle, destroySdlTexture); // from the first row
    }
    const int from = texture->copiedRows(), to = std::min(rows, image.height);
    if (to > from) {
        const SDL_Rect band{0, from, image.width, to - from};
        SDL_UpdateTexture(handle, &band, image.at(0, from), image.width * 4);
    }
    if (to < image.height) {
        texture->setCopiedRows(to);
        texture->letCopiedRowsGo();
        return handle;
    }
    texture->setCopiedRows(0);
    texture->clearDirty();
    texture->releasePixelsAfterUpload();
    return handle;
}

void SdlRenderer::drawTriangles(Texture* texture, const Vertex* vertices, int vertexCount, const uint16_t* indices,
                                int indexCount, const BlendFunc& blend) {
    if (!vertices || vertexCount <= 0) return;
    if (texture && (texture->getWidth() <= 0 || texture->getHeight() <= 0)) return; // an empty sprite shows nothing

    if (scratch_.size() < size_t(vertexCount)) scratch_.resize(size_t(vertexCount));
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        SDL_Vertex& out = scratch_[size_t(i)];
        out.position.x = v.position.x * toPixelX_;
        out.position.y = (designHeight_ - v.position.y) * toPixelY_;
        out.tex_coord.x = v.texCoord.x;
        out.tex_coord.y = v.texCoord.y;
        out.color = SDL_Color{toByte(v.color.r), toByte(v.color.g), toByte(v.color.b), toByte(v.color.a)};
    }
    const SDL_Vertex* first = scratch_.data();
    // A draw wholly outside the output shows nothing and needs no copy yet: the map's
    // storeys above and below the window are copied ahead, or when they scroll in.
    const bool outside = outsideRect(first, vertexCount, 0.0f, 0.0f, float(outputWidth_), float(outputHeight_));
    // Nor does one wholly under what will cover it: at a fade's middle only its overlay's
    // hole shows the new scene, whose pictures then need no copy until the hole reaches them.
    const bool underCover = !outside && limited_ &&
        outsideRect(first, vertexCount, visibleArea_.getMinX() * toPixelX_,
                    (designHeight_ - visibleArea_.getMaxY()) * toPixelY_, visibleArea_.getMaxX() * toPixelX_,
                    (designHeight_ - visibleArea_.getMinY()) * toPixelY_);
    if (texture)
        texture->notePlacement(frame_, distanceOutside(first, vertexCount, float(outputWidth_), float(outputHeight_)),
                               leaving_ && !placingOnly_ && (outside || underCover));
    if (placingOnly_) return;
    if (texture && DrawnScales::recording()) DrawnScales::note(texture, vertices, vertexCount, indices, indexCount);
    if (outside || underCover) return;
    void* handle = prepareTexture(texture, blend);
    if (texture && !handle) return;
    if (texture && vertexCount == 4 && indices && indexCount == 6) {
        AxisAlignedCopy copy;
        if (findAxisAlignedCopy(first, indices, float(texture->getPixelWidth()), float(texture->getPixelHeight()),
                                copy)) {
            if (census_) countDraw(texture, DrawCensus::Kind::Copy, first, vertexCount);
            drawCopy(renderer_, static_cast<SDL_Texture*>(handle), *texture, fixedMode(blend), copy,
                     float(outputWidth_), float(outputHeight_));
            return;
        }
    }
    if (census_) countDraw(texture, texture ? DrawCensus::Kind::Triangles : DrawCensus::Kind::Fill, first, vertexCount);
    const int triangles = indices ? indexCount / 3 : vertexCount / 3;
    auto corner = [&](int t, int k) -> const SDL_Vertex& {
        int i = indices ? indices[t * 3 + k] : t * 3 + k;
        return scratch_[size_t(i < vertexCount ? i : 0)];
    };
    const float outW = float(outputWidth_), outH = float(outputHeight_);
    const float texW = texture ? float(texture->getPixelWidth()) : 0.0f,
                texH = texture ? float(texture->getPixelHeight()) : 0.0f;
    split_.clear();
    for (int t = 0; t < triangles; ++t) {
        const size_t before = split_.size();
        appendClipped(split_, corner(t, 0), corner(t, 1), corner(t, 2), outW, outH);
        if (!texture) continue;
        // Cut what is too wide for the triangle filler; `clipped_` holds the pieces meanwhile.
        bool wide = false;
        for (size_t i = before; i < split_.size() && !wide; i += 3)
            wide = tooWide(split_[i], split_[i + 1], split_[i + 2], texW, texH);
        if (!wide) continue;
        clipped_.assign(split_.begin() + std::ptrdiff_t(before), split_.end());
        split_.resize(before);
        for (size_t i = 0; i < clipped_.size(); i += 3)
            appendSplit(split_, clipped_[i], clipped_[i + 1], clipped_[i + 2], texW, texH, 0);
    }
    if (split_.empty()) return;
    auto* sdlTexture = static_cast<SDL_Texture*>(handle);
    if (!software_) {
        SDL_RenderGeometry(renderer_, sdlTexture, split_.data(), int(split_.size()), nullptr, 0);
        return;
    }
    // SDL's software renderer takes two triangles in a row that share an edge for a
    // rectangle on a partial test and then draws the wrong part of a slightly turned
    // picture: one triangle per call leaves it nothing to pair.
    for (size_t i = 0; i < split_.size(); i += 3) SDL_RenderGeometry(renderer_, sdlTexture, &split_[i], 3, nullptr, 0);
}

void SdlRenderer::countDraw(const Texture* texture, DrawCensus::Kind kind, const SDL_Vertex* vertices,
                            int vertexCount) {
    const Bounds b = boundsOf(vertices, vertexCount);
    const double w = std::max(0.0f, std::min(b.maxX, float(outputWidth_)) - std::max(b.minX, 0.0f));
    const double h = std::max(0.0f, std::min(b.maxY, float(outputHeight_)) - std::max(b.minY, 0.0f));
    census_->draws.push_back({texture ? texture->getName() : std::string(), kind, w * h, vertices[0].color.a});
}

} // namespace wf
