// Blend factors from the OpenGL enum values that particle files carry.
#include "engine/render/blend.h"

namespace wf {

// GL's values jump from 1 to 0x0300, so a cast to BlendFactor would not do: 0x0302 is SrcAlpha,
// which the enum counts as 4.
BlendFactor BlendFunc::factorFromGL(int glValue) {
    switch (glValue) {
    case 0: return BlendFactor::Zero;
    case 1: return BlendFactor::One;
    case 0x0300: return BlendFactor::SrcColor;
    case 0x0301: return BlendFactor::OneMinusSrcColor;
    case 0x0302: return BlendFactor::SrcAlpha;
    case 0x0303: return BlendFactor::OneMinusSrcAlpha;
    case 0x0304: return BlendFactor::DstAlpha;
    case 0x0305: return BlendFactor::OneMinusDstAlpha;
    case 0x0306: return BlendFactor::DstColor;
    case 0x0307: return BlendFactor::OneMinusDstColor;
    // GL_SRC_ALPHA_SATURATE (0x0308) has no BlendFactor and lands here too.
    default: return BlendFactor::One;
    }
}

} // namespace wf
