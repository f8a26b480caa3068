// What a frame drew, call by call: each draw's picture, how the renderer drew it
// and how much of the output it covered. A benchmark turns it on for a frame to
// find the draws that cost much and show little (a fill over the whole window
// that changes nothing visible).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace wf {

struct DrawCensus {
    enum class Kind {
        Copy,      // a textured quad drawn as a plain (scaled) copy
        Triangles, // textured triangles
        Fill,      // plain colour
    };
    struct Draw {
        std::string picture; // the texture's name ("" for a fill or an unnamed texture)
        Kind kind;
        double pixels; // output pixels inside the draw's bounding box, clipped to the output
        uint8_t alpha; // the first vertex's opacity, 0..255
    };
    std::vector<Draw> draws;
};

// The census kind's name as printed ("copy", "triangles", "fill").
inline const char* drawKindName(DrawCensus::Kind kind) {
    switch (kind) {
    case DrawCensus::Kind::Copy: return "copy";
    case DrawCensus::Kind::Triangles: return "triangles";
    case DrawCensus::Kind::Fill: return "fill";
    }
    return "?";
}

} // namespace wf
