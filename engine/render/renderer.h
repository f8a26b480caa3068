// The drawing interface that nodes use: textured triangles in world (design)
// coordinates with per-vertex colour and a blend function. The window renderer
// maps the design space onto the window (exact fit); render textures implement
// the same interface on a CPU canvas.
#pragma once

#include <cstdint>

#include "engine/base/geometry.h"
#include "engine/render/blend.h"

namespace wf {

class Texture;

struct Vertex {
    Vec2 position; // world (design) coordinates
    Vec2 texCoord; // 0..1, origin top-left of the picture
    Color4F color; // multiplied with the texel; alpha includes the node's opacity
};

class Renderer {
public:
    virtual ~Renderer() = default;
    // Draws indexed triangles; texture may be null (plain colour).
    virtual void drawTriangles(Texture* texture, const Vertex* vertices, int vertexCount, const uint16_t* indices,
                               int indexCount, const BlendFunc& blend) = 0;
    // Helper: one quad from four corners (bottom-left, bottom-right, top-right, top-left).
    void drawQuad(Texture* texture, const Vertex corners[4], const BlendFunc& blend);
    // Until it is set again, only `area` (design coordinates) of the output can show what
    // is drawn: something opaque will cover the rest (a fade's overlay over its scenes).
    // A renderer may skip, and make no copy for, a draw wholly outside it. Null: the
    // whole output shows.
    void setVisibleArea(const Rect* area) {
        limited_ = area != nullptr;
        if (area) visibleArea_ = *area;
    }
    // True for a renderer that makes copies ahead and wants to know, before a fade's
    // middle, where the incoming scene's pictures will lie (setPlacingOnly).
    virtual bool wantsPlacements() const { return false; }
    // While on, draws are not drawn: they only tell the renderer where each picture
    // lies, so that one far outside the window waits for the scroll to bring it near.
    void setPlacingOnly(bool on) { placingOnly_ = on; }
    // While on, what is drawn belongs to a scene on its way out whose part that shows only
    // shrinks from now on (a round fade closing on it): a picture none of whose draws
    // shows this frame (all outside the output, or outside the visible area) will not
    // show again, and a renderer may drop its copy.
    void setLeaving(bool on) { leaving_ = on; }

protected:
    bool limited_ = false; // a visible area is set
    bool placingOnly_ = false;
    bool leaving_ = false;
    Rect visibleArea_;
};

} // namespace wf
